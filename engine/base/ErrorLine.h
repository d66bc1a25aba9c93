#pragma once

#include <string_view>

namespace engine {

// Whether a free-text log line reports a failure: a load that failed, an
// assertion, input refused or skipped. The log has no levels (its lines are
// the program's own texts, byte for byte), so the words decide; tests and the
// runner use this to catch errors nobody expected.
bool isErrorLine(std::string_view line);

}  // namespace engine
