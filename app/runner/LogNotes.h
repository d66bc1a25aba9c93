#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

// The log lines the runner reports: every error-class line, every grant. A
// line is only kept as it comes (from any thread); which kind it is is sorted
// out between frames (sortLines), so a frame's time holds the game's logging
// but not the runner's reading of it.
class LogNotes {
public:
    // The log sink's part.
    void keep(const std::string& line);
    // Sorts the lines kept so far into errors and grants, dropping the rest.
    void sortLines();

    // Each sorts the lines kept so far first.
    std::vector<std::string> errors();
    std::vector<std::string> grants();

private:
    void sortLinesLocked();

    std::mutex mutex_;
    std::vector<std::string> kept_;
    std::vector<std::string> errors_;
    std::vector<std::string> grants_;
};
