#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The languages the theme tools (checker, importer) speak.
enum class Language { English, German };

// A message of the theme tools that reads in either language. It is written as its English
// pattern, in which "{1}" to "{9}" stand for its parts; the tools' message catalogue holds the
// German pattern and a short hint for each. Parts are messages too, or values shown as they
// are in every language (file names, answers, numbers).
class CheckText final {
public:
    CheckText() = default;
    CheckText(const char* pattern, std::vector<CheckText> parts = {});
    CheckText(std::string_view pattern, std::vector<CheckText> parts = {});

    // A value shown as it stands.
    static CheckText value(std::string text);
    static CheckText value(std::size_t number) { return value(std::to_string(number)); }

    // The message in `language`; a pattern missing from the catalogue reads in English.
    std::string in(Language language) const;
    // What to do about it, from the catalogue; "" when the entry has no hint.
    std::string hint(Language language) const;
    // Whether the pattern and the patterns of all parts are in the catalogue.
    bool in_catalogue() const;
    const std::string& pattern() const { return pattern_; }
    bool empty() const { return pattern_.empty(); }

    // German when the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not empty
    // begins with "de", English otherwise; `variable` reads one (nullptr when unset), so the
    // locale need not exist on the machine.
    static Language language_of(const std::function<const char*(const char*)>& variable);
    // The same, from the process's environment.
    static Language language_of_environment();

private:
    std::string pattern_;
    std::vector<CheckText> parts_;
    bool is_value_ = false;
};

}  // namespace game
