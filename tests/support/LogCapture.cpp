/*
 * Collects the lines logged while the object lives and keeps error lines in a second list, which
 * the fixture checks at tear-down. Expectations are gathered separately and matched only when
 * unexpectedErrors() runs, so an error may be declared before or after it is logged. A mutex
 * guards the lists.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

#include "engine/base/ErrorLine.h"
#include "engine/base/Log.h"

namespace testsupport {

LogCapture::LogCapture() {
    sinkId_ = engine::LogSinks::add([this](const std::string& line) {
        bool error = engine::isErrorLine(line);
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
        if (error && checkingErrors_) errors_.push_back(line);
    });
}

// The sink captures this object, so it must be gone before the members are destroyed.
LogCapture::~LogCapture() { engine::LogSinks::remove(sinkId_); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

bool LogCapture::contains(const std::string& line) const { return count(line) > 0; }

bool LogCapture::containsSubstring(const std::string& text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Asking for a text also declares it as expected, whether or not it is found.
    expectedTexts_.push_back(text);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

std::size_t LogCapture::count(const std::string& line) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Whole lines are matched here, and asking declares them too. contains() relies on this and
    // takes no lock itself, as the mutex is not recursive.
    expectedLines_.push_back(line);
    return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded errors stay, so clearing does not excuse them.
    lines_.clear();
}

void LogCapture::expect(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    expectedTexts_.push_back(text);
}

void LogCapture::stopCheckingErrors() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Errors recorded before this call still count.
    checkingErrors_ = false;
}

std::vector<std::string> LogCapture::unexpectedErrors() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> unexpected;
    for (const std::string& error : errors_) {
        bool declared =
            std::find(expectedLines_.begin(), expectedLines_.end(), error) !=
                expectedLines_.end() ||
            std::any_of(expectedTexts_.begin(), expectedTexts_.end(),
                        [&](const std::string& t) { return error.find(t) != std::string::npos; });
        if (!declared) unexpected.push_back(error);
    }
    return unexpected;
}

}  // namespace testsupport
