#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct SinkTable {
    std::mutex mutex;
    std::map<int, LogSink> sinks;
    int nextId = 1;
    bool console = true;
};

SinkTable& table() {
    static SinkTable t;
    return t;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        line.resize(static_cast<std::size_t>(length));
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
    va_end(args);
    LogSinks::write(line);
}

int LogSinks::add(LogSink sink) {
    SinkTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    int id = t.nextId++;
    t.sinks.emplace(id, std::move(sink));
    return id;
}

void LogSinks::remove(int id) {
    SinkTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.sinks.erase(id);
}

void LogSinks::setConsoleEnabled(bool enabled) {
    SinkTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.console = enabled;
}

void LogSinks::write(const std::string& line) {
    SinkTable& t = table();
    std::vector<LogSink> sinks;
    bool console;
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        console = t.console;
        for (auto& entry : t.sinks) sinks.push_back(entry.second);
    }
    if (console) std::fprintf(stderr, "%s\n", line.c_str());
    for (auto& sink : sinks) sink(line);
}

}  // namespace engine
