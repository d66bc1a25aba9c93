/*
 * Reads pictures and runs tasks on one background thread, in the order queued, and posts each
 * report to the main-thread queue. The first job starts the thread. mutex_ guards the queue, the
 * flags and the undelivered_ tables, and is released while a job works. A finished picture stays
 * in undelivered_ until its report runs, so findUndelivered can hand it out early. recent_ belongs
 * to the loader thread alone.
 */
#include "engine/textures/TextureLoader.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/Image.h"

namespace engine {

TextureLoader::~TextureLoader() { shutdown(); }

// Touches no loader state, so the cache can also call it directly on the main thread.
PictureInfo TextureLoader::load(const std::string& name, bool decodePixels) {
    PictureInfo info;
    FileUtils* files = FileUtils::getInstance();
    info.path = files->fullPathForFilename(name);
    if (info.path.empty()) {
        info.error = "file not found";
        return info;
    }
    std::string bytes;
    if (!files->getContents(info.path, &bytes)) {
        info.error = "cannot read file";
        return info;
    }
    Image image;
    // The pixels go away with the local image, but decoding them finds damage that a header read
    // does not see.
    const bool read = decodePixels ? image.initWithImageData(bytes, &info.error)
                                   : image.initWithImageHeader(bytes, &info.error);
    if (!read) return info;
    info.ok = true;
    info.width = image.getWidth();
    info.height = image.getHeight();
    info.hasAlpha = image.hasAlpha();
    return info;
}

void TextureLoader::enqueue(const std::string& name, bool decodePixels, Completion done) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A job that comes after shutdown is dropped, and its report never runs.
    if (stopping_) return;
    jobs_.push_back(Job{name, decodePixels, std::move(done), {}, {}});
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_one();
}

void TextureLoader::enqueueTask(Task work, Task done) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    Job job;
    job.work = std::move(work);
    job.workDone = std::move(done);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_one();
}

void TextureLoader::enqueuePictureTask(PictureTask work, bool decodePixels, PathSet skip,
                                       PicturesDone done) {
    // Shared by both lambdas without a lock: the second is posted only after the first has
    // returned.
    auto loaded = std::make_shared<std::vector<LoadedPicture>>();
    enqueueTask(
        [this, work = std::move(work), decodePixels, skip = std::move(skip), loaded] {
            FileUtils* files = FileUtils::getInstance();
            for (std::string& name : work()) {
                // skip holds full paths, so the name must be resolved before the lookup.
                if (skip && skip->count(files->fullPathForFilename(name))) continue;
                PictureInfo info = loadRemembered(name, decodePixels);
                // Recorded picture by picture, so each can be found while the task is still
                // loading the rest. Must come before the moves below.
                undelivered(name, decodePixels, info);
                loaded->push_back(LoadedPicture{std::move(name), std::move(info)});
            }
        },
        [this, decodePixels, loaded, done = std::move(done)] {
            for (const LoadedPicture& picture : *loaded) delivered(picture.name, decodePixels);
            if (done) done(*loaded);
        });
}

void TextureLoader::undelivered(const std::string& name, bool decodePixels,
                                const PictureInfo& info) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Header-only and decoded results are kept in separate tables, picked by the flag as index 0
    // or 1.
    Undelivered& entry = undelivered_[decodePixels][name];
    entry.info = info;
    ++entry.reports;
}

void TextureLoader::delivered(const std::string& name, bool decodePixels) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto& table = undelivered_[decodePixels];
    auto entry = table.find(name);
    // One name can have several reports on the way. With two, the first delivery lowers the count
    // to 1 and keeps the entry; the second removes it.
    if (entry != table.end() && --entry->second.reports <= 0) table.erase(entry);
}

bool TextureLoader::findUndelivered(const std::string& name, bool decodePixels, PictureInfo* out) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto& table = undelivered_[decodePixels];
    auto entry = table.find(name);
    if (entry == table.end()) return false;
    *out = entry->second.info;
    return true;
}

void TextureLoader::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough, as the last job may still be running; busy_ covers that gap.
    // Stopping also ends the wait.
    idle_.wait(lock, [this] { return (jobs_.empty() && !busy_) || stopping_; });
}

// Can be called again, as the destructor does after an explicit call: the thread is then no longer
// joinable and the queue is empty.
void TextureLoader::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined without holding the mutex, which run needs in order to leave its loop.
    if (thread_.joinable()) thread_.join();
    // Declared outside the locked block so that the callbacks left in the queue are destroyed
    // after the mutex is released. They are not run.
    std::deque<Job> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(jobs_);
    }
    idle_.notify_all();
}

void TextureLoader::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping wins over jobs still queued.
        if (stopping_) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so waitUntilIdle cannot see an empty queue and an
        // idle thread in between.
        busy_ = true;
        lock.unlock();

        if (job.work) {
            job.work();
            MainThreadQueue::instance().post([done = std::move(job.workDone)] {
                if (done) done();
            });
        } else {
            PictureInfo info = loadRemembered(job.name, job.decodePixels);
            // Must precede the post: the main thread could otherwise run delivered first, find no
            // entry, and leave this one behind for good.
            undelivered(job.name, job.decodePixels, info);
            // Captures this, so the loader must still exist when the queue runs the report.
            MainThreadQueue::instance().post([this, name = std::move(job.name),
                                              decodePixels = job.decodePixels,
                                              done = std::move(job.done), info = std::move(info)] {
                delivered(name, decodePixels);
                done(info);
            });
        }

        lock.lock();
        busy_ = false;
        // Remembered results last only while jobs keep following each other; after a pause a file
        // is read afresh.
        if (jobs_.empty()) {
            recent_.clear();
            idle_.notify_all();
        }
    }
    busy_ = false;
    idle_.notify_all();
}

PictureInfo TextureLoader::loadRemembered(const std::string& name, bool decodePixels) {
    // Keeps a header-only result from answering a request for pixels: the same path is stored
    // under two different keys.
    const char* way = decodePixels ? "pixels:" : "header:";
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (!path.empty()) {
        auto found = recent_.find(way + path);
        if (found != recent_.end()) return found->second;
    }
    PictureInfo info = load(name, decodePixels);
    // Failed reads are remembered too, provided the name resolved to a path.
    if (!info.path.empty()) recent_[way + info.path] = info;
    return info;
}

}  // namespace engine
