#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// What a load found out; no pixels travel, only what a Texture2D keeps.
struct PictureInfo {
    bool ok = false;
    std::string path;  // resolved full path; empty when the name was not found
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::string error;  // why it failed
};

struct LoadedPicture {
    std::string name;  // as asked for
    PictureInfo info;
};

// Reads and decodes pictures on one loader thread, first in first out, and
// hands each result to the main thread through MainThreadQueue. It never logs
// from the loader thread: the completion does, so log order is deterministic.
class TextureLoader {
public:
    using Completion = std::function<void(const PictureInfo& info)>;
    using Task = std::function<void()>;
    using PictureTask = std::function<std::vector<std::string>()>;
    using PicturesDone = std::function<void(const std::vector<LoadedPicture>& pictures)>;
    // Full paths of pictures that need no load.
    using PathSet = std::shared_ptr<const std::unordered_set<std::string>>;

    TextureLoader() = default;
    ~TextureLoader();
    TextureLoader(const TextureLoader&) = delete;
    TextureLoader& operator=(const TextureLoader&) = delete;

    // Resolves, reads and decodes on the calling thread. Without
    // `decodePixels` only the header is read: the size is all that is kept.
    static PictureInfo load(const std::string& name, bool decodePixels);

    // `done` runs on the main thread (and is destroyed there), exactly once,
    // unless the loader is shut down first.
    void enqueue(const std::string& name, bool decodePixels, Completion done);
    // Runs `work` on the loader thread in queue order with the pictures,
    // then `done` on the main thread, under the same terms as a picture's.
    // `work` must not log: the log's order is the main thread's.
    void enqueueTask(Task work, Task done);
    // As enqueueTask, for work that finds pictures to load: the names `work`
    // returns are loaded on the loader thread right after it (a name whose
    // full path is in `skip` is left out), and `done` gets them, loaded or
    // not, on the main thread.
    void enqueuePictureTask(PictureTask work, bool decodePixels, PathSet skip, PicturesDone done);
    // A picture read here whose report has not run on the main thread yet
    // (it waits in MainThreadQueue for the frame's turn), so that a load of
    // the same name meanwhile need not read the file again.
    bool findUndelivered(const std::string& name, bool decodePixels, PictureInfo* out);
    // Returns once every queued load has been posted to MainThreadQueue.
    void waitUntilIdle();
    // Finishes the load in progress, drops the rest, joins the thread.
    void shutdown();

private:
    struct Job {
        std::string name;
        bool decodePixels = false;
        Completion done;
        Task work;  // set for a task instead of a picture
        Task workDone;
    };

    void run();
    PictureInfo loadRemembered(const std::string& name, bool decodePixels);
    // Keeps a read picture for findUndelivered until its report runs (main
    // thread), which calls delivered.
    void undelivered(const std::string& name, bool decodePixels, const PictureInfo& info);
    void delivered(const std::string& name, bool decodePixels);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
    // Loader thread only: results of the current run of work, so a picture
    // asked for twice in one batch is decoded once (per way of decoding).
    std::unordered_map<std::string, PictureInfo> recent_;
    struct Undelivered {
        PictureInfo info;
        int reports = 0;  // reports of it still to run
    };
    // Under mutex_; by name, one table for header reads and one for decodes.
    std::unordered_map<std::string, Undelivered> undelivered_[2];
};

}  // namespace engine
