#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

// Collects every log line written while it lives, byte for byte.
//
// It also keeps every error line (engine::isErrorLine) for the fixture's
// final check: an error line is expected when the test declared it with
// expect(), or looked for it with contains(), containsSubstring() or count().
// clear() forgets the lines, not the errors.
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

    // Declares that error lines containing `text` may appear.
    void expect(const std::string& text);
    // From now on error lines are not kept for the check (a tear-down that
    // cuts off work nobody waits for any more).
    void stopCheckingErrors();
    // The error lines that nothing declared or looked for.
    std::vector<std::string> unexpectedErrors() const;

private:
    int sinkId_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
    bool checkingErrors_ = true;
    mutable std::vector<std::string> expectedLines_;
    mutable std::vector<std::string> expectedTexts_;
};

}  // namespace testsupport
