#pragma once

#include <string>

#include "platform/io/json.h"

namespace game {

// What the learning memory knows a question by: its theme folder, "/", then "id:" and its
// "id", or "text:" and a hash of its text when it has none. Stable across runs and across
// reorderings of the question file.
std::string question_key(const platform::Json& question);

}  // namespace game
