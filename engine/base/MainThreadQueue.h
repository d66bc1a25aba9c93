#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Hand-over from worker threads to the main thread. Tasks posted from any
// thread run on the main thread in arrival order when the frame drains the
// queue; tasks posted while draining wait for the next frame.
class MainThreadQueue {
public:
    static MainThreadQueue& instance();

    void post(std::function<void()> task);
    void drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
