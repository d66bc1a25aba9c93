#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/webstub/WebStub.h"

// The command line of bubble-webstub.
class WebStubOptions {
public:
    int rankPort = 8080;
    int argvPort = 8090;
    // (path, mode) in the order given; an empty path sets every path.
    std::vector<std::pair<std::string, WebStub::Mode>> modes;
    WebStub::Config config;
    bool help = false;

    // False with `error` set when the arguments cannot be used. Numbers are
    // whole decimal numbers and nothing else (no sign for a port, no spaces).
    bool parse(int argc, char** argv, std::string* error);
    static const char* usage();
};
