#pragma once

#include <string>
#include <string_view>

namespace game {

// Letter case for ASCII and the Latin-1 letters of UTF-8 (ä, Ö, é …); other bytes stay.
std::string lower_case(std::string_view text);
std::string upper_case(std::string_view text);

// A folder name as people read it: underscores become spaces, a capital after a lower-case
// letter starts a new word, each word starts upper case, the rest is lower case, and spaces
// at either end go ("welt_wissen" → "Welt Wissen", "TierWelt" → "Tier Welt").
std::string capitalised_form(std::string_view name);

// The key under which a theme is selected: the lower-case capitalised form ("TierWelt" →
// "tier welt", "tiere" → "tiere").
std::string theme_key(std::string_view folder_name);

}  // namespace game
