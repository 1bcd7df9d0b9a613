#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
struct SlotBase {
    bool connected = true;
};
}  // namespace detail

// A handle on one connection; it does not keep the connection alive, it only ends it.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}

    // Ends the connection; safe when the signal is gone or the handler is running.
    void disconnect() {
        if (auto slot = slot_.lock()) slot->connected = false;
        slot_.reset();
    }
    bool connected() const {
        auto slot = slot_.lock();
        return slot && slot->connected;
    }

private:
    std::weak_ptr<detail::SlotBase> slot_;
};

// Something that ends its connections when it goes away (every element is one).
class ConnectionOwner {
public:
    ConnectionOwner() = default;
    ConnectionOwner(const ConnectionOwner&) = delete;
    ConnectionOwner& operator=(const ConnectionOwner&) = delete;
    virtual ~ConnectionOwner() { disconnect_all(); }

    // Keeps `c` so that it ends with this owner.
    void keep_connection(Connection c) {
        std::erase_if(kept_, [](const Connection& k) { return !k.connected(); });
        kept_.push_back(std::move(c));
    }
    // Ends every connection this owner keeps.
    void disconnect_all() {
        for (auto& c : kept_) c.disconnect();
        kept_.clear();
    }

private:
    std::vector<Connection> kept_;
};

// A synchronous signal: emit() runs the handlers in connection order before it returns.
// Handlers may connect, disconnect or free elements meanwhile: a handler connected during an
// emit first runs at the next emit, one disconnected during an emit no longer runs in it.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { disconnect_all(); }

    // Connects a handler that lives until disconnected or until the signal goes.
    Connection connect(Handler handler) {
        prune();
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        slots_.push_back(slot);
        return Connection(slot);
    }

    // Connects a handler whose connection ends when `receiver` goes.
    Connection connect(ConnectionOwner& receiver, Handler handler) {
        Connection c = connect(std::move(handler));
        receiver.keep_connection(c);
        return c;
    }

    void emit(Args... args) {
        // A snapshot keeps the emit stable while handlers change the connection list.
        const auto snapshot = slots_;
        for (const auto& slot : snapshot) {
            if (slot->connected) slot->handler(args...);
        }
    }

    std::size_t connection_count() const {
        std::size_t n = 0;
        for (const auto& s : slots_) n += s->connected ? 1 : 0;
        return n;
    }
    void disconnect_all() {
        for (auto& s : slots_) s->connected = false;
        slots_.clear();
    }

private:
    struct Slot : detail::SlotBase {
        Handler handler;
    };
    void prune() {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->connected; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace platform
