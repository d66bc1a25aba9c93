#pragma once

#include <string>
#include <vector>

namespace engine {

// The outcome of a transfer, as the worker hands it to the main thread.
struct HttpResult {
    long responseCode = 0;
    bool succeeded = false;
    std::string error;
    std::vector<char> body;
};

}  // namespace engine
