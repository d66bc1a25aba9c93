#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Records every completed web request (through the HTTP client's completion
// observer) for the run's summary.
class RequestRecorder {
public:
    struct Entry {
        std::string method;
        std::string url;
        std::string tag;
        long status = 0;
        bool succeeded = false;
        std::string error;
        std::size_t bytes = 0;
        bool afterLastFrame = false;
    };

    RequestRecorder();
    ~RequestRecorder();
    RequestRecorder(const RequestRecorder&) = delete;
    RequestRecorder& operator=(const RequestRecorder&) = delete;

    // Completions from now on count as arriving after the frames.
    void markFramesDone() { framesDone_ = true; }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    bool framesDone_ = false;
};
