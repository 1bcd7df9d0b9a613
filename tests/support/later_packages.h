#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/main_loop.h"
#include "platform/io/resource_packages.h"

namespace testing_support {

// Packages that arrive when the test says so, as the browser's do: the paths given are not
// ready until answered, every fetch is recorded, and the answers run at the end of the next
// frame. The files themselves are in the fixture's tree from the start.
class LaterPackages final : public platform::ResourcePackages {
public:
    LaterPackages(platform::MainLoop& loop, std::set<std::string> later) : loop_(loop), later_(std::move(later)) {}

    bool ready(std::string_view path) const override { return later_.count(std::string(path)) == 0; }
    void fetch(std::string_view path, std::function<void(bool)> done) override {
        const std::string key(path);
        fetched_.push_back(key);
        if (ready(key)) {
            if (done) done(true);
            return;
        }
        waiting_[key].push_back(std::move(done));
    }

    // Ends the fetches of `path`: its package arrived (`fetched`) or could not be had.
    void answer(const std::string& path, bool fetched) {
        if (fetched) later_.erase(path);
        auto waiting = std::move(waiting_[path]);
        waiting_.erase(path);
        for (auto& done : waiting) {
            if (done) loop_.call_deferred([done = std::move(done), fetched] { done(fetched); });
        }
    }
    // Every path asked for, in order.
    const std::vector<std::string>& fetched() const { return fetched_; }
    bool waiting_for(const std::string& path) const { return waiting_.count(path) != 0; }

private:
    platform::MainLoop& loop_;
    std::set<std::string> later_;
    std::vector<std::string> fetched_;
    std::map<std::string, std::vector<std::function<void(bool)>>> waiting_;
};

}  // namespace testing_support
