#include "engine/base/Log.h"

#include <algorithm>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Sinks run outside the table's lock, so a sink may log or remove itself.
// Each entry lists the threads of the calls that took it for a line; remove()
// waits until none is left on another thread (a call not yet started is
// skipped), so the sink's owner may be destroyed as soon as remove() returns.
struct SinkEntry {
    LogSink sink;
    // Guarded by SinkTable::mutex.
    bool removed = false;
    std::vector<std::thread::id> runningOn;
};

struct SinkTable {
    std::mutex mutex;
    std::condition_variable finished;
    std::map<int, std::shared_ptr<SinkEntry>> sinks;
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
    // Most lines fit the buffer and are formatted once; a longer one again
    // at its length.
    char buffer[256];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer) {
        line.assign(buffer, static_cast<std::size_t>(length));
    } else if (length > 0) {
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
    auto entry = std::make_shared<SinkEntry>();
    entry->sink = std::move(sink);
    t.sinks.emplace(id, std::move(entry));
    return id;
}

void LogSinks::remove(int id) {
    SinkTable& t = table();
    std::unique_lock<std::mutex> lock(t.mutex);
    auto found = t.sinks.find(id);
    if (found == t.sinks.end()) return;
    std::shared_ptr<SinkEntry> entry = found->second;
    t.sinks.erase(found);
    entry->removed = true;
    // Calls on this thread (a sink removing itself) cannot finish before this
    // returns; only the other threads' calls are waited for.
    const std::thread::id self = std::this_thread::get_id();
    t.finished.wait(lock, [&] {
        auto own = std::count(entry->runningOn.begin(), entry->runningOn.end(), self);
        return entry->runningOn.size() == static_cast<std::size_t>(own);
    });
}

void LogSinks::setConsoleEnabled(bool enabled) {
    SinkTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.console = enabled;
}

void LogSinks::write(const std::string& line) {
    SinkTable& t = table();
    const std::thread::id self = std::this_thread::get_id();
    std::vector<std::shared_ptr<SinkEntry>> entries;
    bool console;
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        console = t.console;
        for (auto& [id, entry] : t.sinks) {
            entry->runningOn.push_back(self);
            entries.push_back(entry);
        }
    }
    if (console) std::fprintf(stderr, "%s\n", line.c_str());
    for (auto& entry : entries) {
        bool removed;
        {
            std::lock_guard<std::mutex> lock(t.mutex);
            removed = entry->removed;
        }
        if (!removed) entry->sink(line);
        std::lock_guard<std::mutex> lock(t.mutex);
        entry->runningOn.erase(std::find(entry->runningOn.begin(), entry->runningOn.end(), self));
        t.finished.notify_all();
    }
}

}  // namespace engine
