#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

// Collects every log line written while it lives, byte for byte.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(const std::string& line) const;
    bool containsSubstring(const std::string& text) const;
    std::size_t count(const std::string& line) const;
    void clear();

private:
    int sinkId_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace testsupport
