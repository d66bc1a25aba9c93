#pragma once

#include <string>
#include <string_view>

namespace engine {

// `url` with the user information ("user:password@") of its authority left
// out, for log lines: "http://user:secret@host/a" -> "http://host/a".
// Anything else is kept as it is.
std::string urlWithoutUserInfo(std::string_view url);

}  // namespace engine
