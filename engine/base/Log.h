#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style log line. Outside text must be passed as an argument, never as
// the format. Lines go to every sink; the console sink is on by default.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;

class LogSinks {
public:
    static int add(LogSink sink);
    // Once remove() returns the sink runs no more, on any thread. A sink may
    // log and may remove itself (then its own call finishes after the return).
    static void remove(int id);
    static void setConsoleEnabled(bool enabled);
    static void write(const std::string& line);
};

}  // namespace engine
