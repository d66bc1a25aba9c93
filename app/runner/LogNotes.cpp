/*
 * Collects lines under one mutex and sorts them later, so the logging thread pays only for a copy.
 * The getters return copies, which stay valid while other threads keep logging.
 */
#include "app/runner/LogNotes.h"

#include <utility>

#include "engine/base/ErrorLine.h"

void LogNotes::keep(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    kept_.push_back(line);
}

void LogNotes::sortLines() {
    std::lock_guard<std::mutex> lock(mutex_);
    sortLinesLocked();
}

// The caller must hold mutex_, which cannot be locked twice by one thread. A line matching both
// tests counts as an error only.
void LogNotes::sortLinesLocked() {
    for (std::string& line : kept_) {
        if (engine::isErrorLine(line)) {
            errors_.push_back(std::move(line));
        } else if (line.find(" granted: ") != std::string::npos) {
            grants_.push_back(std::move(line));
        }
    }
    kept_.clear();
}

std::vector<std::string> LogNotes::errors() {
    std::lock_guard<std::mutex> lock(mutex_);
    sortLinesLocked();
    return errors_;
}

std::vector<std::string> LogNotes::grants() {
    std::lock_guard<std::mutex> lock(mutex_);
    sortLinesLocked();
    return grants_;
}
