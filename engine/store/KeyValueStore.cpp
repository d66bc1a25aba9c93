/*
 * Keeps settings in memory behind one mutex and saves them through a background thread. The first
 * access loads the file, and a set only marks the state dirty when something really changed. flush
 * turns the entries into bytes under the lock and leaves them in pending_, where runWriter picks
 * them up and writes them with the lock released. Methods ending in Locked expect the caller to
 * hold mutex_. memoryOnly_ blocks every flush, which protects a file that could be neither read
 * nor moved aside.
 */
#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/store/StoreFormat.h"

namespace engine {
namespace {

// Malformed: read (or looked at) and found not to be a store; moved aside.
// Unavailable: could not be read for a reason that may pass; left alone.
enum class ReadResult { Missing, Read, Malformed, Unavailable };

std::string tooLarge(long long bytes) { return "too large, " + std::to_string(bytes) + " bytes"; }

// The file's kind and size are checked before it is opened, and it is opened
// without blocking, so a FIFO or a huge file never stalls the game.
ReadResult readStoreFile(const std::string& path, std::string* out, std::string* reason) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Only a path that does not exist counts as a fresh start; other errors, such as denied
        // permission, must not lead to the file being replaced.
        if (errno == ENOENT) return ReadResult::Missing;
        *reason = std::strerror(errno);
        return ReadResult::Unavailable;
    }
    if (!S_ISREG(info.st_mode)) {
        *reason = "not a regular file";
        return ReadResult::Malformed;
    }
    if (info.st_size > KeyValueStore::MAX_FILE_BYTES) {
        *reason = tooLarge(static_cast<long long>(info.st_size));
        return ReadResult::Malformed;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The file can vanish between the check and the open, which is the same as never having
        // been there.
        if (errno == ENOENT) return ReadResult::Missing;
        *reason = std::strerror(errno);
        return ReadResult::Unavailable;
    }
    // The name may have been given to something else since the check.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *reason = "not a regular file";
        ::close(fd);
        return ReadResult::Malformed;
    }
    std::string bytes;
    char buffer[16 * 1024];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            *reason = std::strerror(errno);
            ::close(fd);
            return ReadResult::Unavailable;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        // The file may have grown since its size was checked. Testing after each read keeps the
        // memory used to the limit plus at most one 16 KiB buffer.
        if (static_cast<std::int64_t>(bytes.size()) > KeyValueStore::MAX_FILE_BYTES) {
            *reason = tooLarge(static_cast<long long>(bytes.size())) + " and growing";
            ::close(fd);
            return ReadResult::Malformed;
        }
    }
    ::close(fd);
    out->swap(bytes);
    return ReadResult::Read;
}

// write may take fewer bytes than asked: if 4096 of 10000 go out, the next round starts at byte
// 4096 with 5904 left. A return of 0 counts as failure, so the loop cannot spin without progress.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        written += static_cast<std::size_t>(put);
    }
    return true;
}

// A rename is an entry in the folder, and on POSIX systems syncing the file alone does not make
// that entry durable.
bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Temp file, sync, rename over the store, sync the folder. The writer
// thread's only work; logs its failures.
bool writeStoreFile(const std::string& folder, const std::string& bytes) {
    if (!FileUtils::createDirectories(folder)) {
        log("KeyValueStore: flush failed, cannot create folder %s", folder.c_str());
        return false;
    }
    std::string temp = FileUtils::joinPath(folder, KeyValueStore::TEMP_FILE_NAME);
    std::string target = FileUtils::joinPath(folder, KeyValueStore::FILE_NAME);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("KeyValueStore: flush failed, cannot open %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    // The data has to reach the disk before the rename below; otherwise a crash could leave the
    // store's name on incomplete contents.
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close may overwrite errno, so the cause of a failed write or sync is kept for the log.
    int savedErrno = errno;
    bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        log("KeyValueStore: flush failed, cannot write %s: %s", temp.c_str(),
            std::strerror(written ? errno : savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        log("KeyValueStore: flush failed, cannot replace %s: %s", target.c_str(),
            std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The new store is already in place by now, so a failed folder sync is logged but does not
    // make the write count as failed.
    if (!syncFolder(folder)) {
        log("KeyValueStore: could not sync folder %s after writing the store", folder.c_str());
    }
    return true;
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    // The log is made first so that it outlives the writer thread at exit.
    static KeyValueStore* instance = [] {
        LogSinks::remove(0);
        static KeyValueStore store;
        return &store;
    }();
    return instance;
}

// Only states already handed over by flush are written here; changes made after the last flush are
// lost. Setting stopping_ under the mutex keeps the writer from missing the wake-up between
// testing its condition and going to sleep.
KeyValueStore::~KeyValueStore() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();  // the writer finishes what waits first
}

int KeyValueStore::getIntegerForKey(const char* key, int defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The entry is read while the lock is held, as another thread could change or clear entries_
    // right after.
    const StoreEntry* entry = findLocked(key);
    return entry ? entry->value : defaultValue;
}

void KeyValueStore::setIntegerForKey(const char* key, int value) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, {StoreEntry::Kind::Integer, value});
}

bool KeyValueStore::getBoolForKey(const char* key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const StoreEntry* entry = findLocked(key);
    return entry ? entry->value != 0 : defaultValue;
}

void KeyValueStore::setBoolForKey(const char* key, bool value) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, {StoreEntry::Kind::Boolean, value ? 1 : 0});
}

void KeyValueStore::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    // In memory-only mode dirty_ stays set and nothing is queued, so the file on disk is not
    // touched.
    if (!dirty_ || memoryOnly_) return;
    // A state still waiting is replaced whole: the writer never sees a mix.
    pending_ = Pending{folderLocked(), StoreFormat::serialize(entries_), epoch_};
    hasPending_ = true;
    // Cleared at the hand-over, not after the write, so a set made during the write marks the
    // state dirty again. runWriter restores the flag if the write fails.
    dirty_ = false;
    // The thread starts with the first flush that has something to write. It needs mutex_ to
    // begin, so it waits until this method returns.
    if (!writer_.joinable()) writer_ = std::thread([this] { runWriter(); });
    wake_.notify_one();
}

void KeyValueStore::waitForWrites() {
    std::unique_lock<std::mutex> lock(mutex_);
    waitForWritesLocked(lock);
}

// Waiting releases the mutex so the writer can finish, and other threads may change the store
// meanwhile; callers must not rely on anything they read before.
void KeyValueStore::waitForWritesLocked(std::unique_lock<std::mutex>& lock) {
    written_.wait(lock, [this] { return !hasPending_ && !writing_; });
}

void KeyValueStore::runWriter() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return hasPending_ || stopping_; });
        // Reached with nothing pending only when stopping, so a state queued before shutdown is
        // still written.
        if (!hasPending_) break;
        Pending job = std::move(pending_);
        hasPending_ = false;
        // Set under the same lock that clears hasPending_, so a waiter never sees both flags false
        // while a job is in hand.
        writing_ = true;
        std::function<void(const std::string&)> hook = beforeWrite_;
        // Disk work runs unlocked so gets and sets do not wait for it; the job and the hook are
        // local to this thread.
        lock.unlock();
        if (hook) hook(job.bytes);
        bool ok = writeStoreFile(job.folder, job.bytes);
        lock.lock();
        writing_ = false;
        // A newer state waiting is written next anyway; otherwise the next
        // flush tries again, unless the state was dropped meanwhile.
        if (!ok && !hasPending_ && job.epoch == epoch_) dirty_ = true;
        written_.notify_all();
    }
}

void KeyValueStore::setDirectory(const std::string& folder) {
    KeyValueStore* store = getInstance();
    std::unique_lock<std::mutex> lock(store->mutex_);
    if (store->folder_ == folder) return;
    // Without this wait, switching from one folder to another and back could read the first
    // folder's file before its last write had landed.
    store->waitForWritesLocked(lock);
    store->folder_ = folder;
    store->loaded_ = false;
    store->dirty_ = false;
    store->memoryOnly_ = false;
    store->entries_.clear();
    ++store->epoch_;
}

std::string KeyValueStore::getDirectory() {
    KeyValueStore* store = getInstance();
    std::lock_guard<std::mutex> lock(store->mutex_);
    return store->folderLocked();
}

void KeyValueStore::reloadForTests() {
    KeyValueStore* store = getInstance();
    std::unique_lock<std::mutex> lock(store->mutex_);
    store->waitForWritesLocked(lock);
    store->loaded_ = false;
    // dirty_ and memoryOnly_ are cleared before loading because loadLocked may set memoryOnly_ but
    // never clears it.
    store->dirty_ = false;
    store->memoryOnly_ = false;
    store->entries_.clear();
    ++store->epoch_;
    store->ensureLoadedLocked();
}

void KeyValueStore::setBeforeWriteHookForTests(std::function<void(const std::string&)> hook) {
    KeyValueStore* store = getInstance();
    std::lock_guard<std::mutex> lock(store->mutex_);
    store->beforeWrite_ = std::move(hook);
}

bool KeyValueStore::parse(const std::string& bytes, Entries* out) {
    return StoreFormat::parse(bytes, out);
}

std::string KeyValueStore::folderLocked() const {
    return folder_.empty() ? FileUtils::getInstance()->getWritablePath() : folder_;
}

void KeyValueStore::ensureLoadedLocked() {
    if (loaded_) return;
    // Set whatever the load finds, so a missing or unreadable file is not tried again on each
    // access.
    loaded_ = true;
    loadLocked();
}

void KeyValueStore::loadLocked() {
    entries_.clear();
    std::string path = FileUtils::joinPath(folderLocked(), FILE_NAME);
    std::string bytes;
    std::string reason;
    switch (readStoreFile(path, &bytes, &reason)) {
    case ReadResult::Missing:
        // The store stays empty but writable, and the first flush with changes creates the file.
        return;
    case ReadResult::Unavailable:
        memoryOnly_ = true;
        log("KeyValueStore: cannot read store file %s (%s); using defaults in memory for this "
            "run and leaving the file as it is",
            path.c_str(), reason.c_str());
        return;
    case ReadResult::Malformed:
        moveAsideLocked(path, reason);
        return;
    case ReadResult::Read:
        break;
    }
    // Parsed into a separate map, so entries_ takes on a complete store or stays empty.
    Entries parsed;
    if (!StoreFormat::parse(bytes, &parsed)) {
        moveAsideLocked(path, "damaged or truncated");
        return;
    }
    entries_.swap(parsed);
}

// Tries the names ending in 1 to 999 and makes one rename, to the first free one: with 1 and 2
// taken, the file becomes number 3. After a successful move memoryOnly_ stays false, so the next
// flush may write a new store.
void KeyValueStore::moveAsideLocked(const std::string& path, const std::string& reason) {
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        struct stat info {};
        // rename would silently replace an existing file, hence the check. lstat does not follow
        // links, so a dangling link also counts as a taken name.
        if (::lstat(aside.c_str(), &info) == 0) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) {
            log("KeyValueStore: store file %s is unreadable (%s); moved it to %s and using "
                "defaults",
                path.c_str(), reason.c_str(), aside.c_str());
        } else {
            // Writing over it would lose it: this run keeps to memory.
            memoryOnly_ = true;
            log("KeyValueStore: store file %s is unreadable (%s) and could not be moved aside "
                "(%s); using defaults",
                path.c_str(), reason.c_str(), std::strerror(errno));
        }
        return;
    }
    memoryOnly_ = true;
    log("KeyValueStore: store file %s is unreadable (%s); no free name to move it aside, using "
        "defaults",
        path.c_str(), reason.c_str());
}

// The returned pointer leads into entries_ and holds only as long as the caller keeps the lock.
const StoreEntry* KeyValueStore::findLocked(const char* key) {
    ensureLoadedLocked();
    if (!key) {
        log("KeyValueStore: read with a null key");
        return nullptr;
    }
    auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

void KeyValueStore::setLocked(const char* key, StoreEntry entry) {
    ensureLoadedLocked();
    if (!key) {
        log("KeyValueStore: write with a null key ignored");
        return;
    }
    // try_emplace leaves an existing entry alone and returns its position, so one lookup serves
    // both cases. Storing an equal entry keeps dirty_ as it is and costs no write, but integer 1
    // over boolean true is a change, since the kinds differ.
    auto [position, inserted] = entries_.try_emplace(key, entry);
    if (inserted) {
        dirty_ = true;
    } else if (!(position->second == entry)) {
        position->second = entry;
        dirty_ = true;
    }
}

}  // namespace engine
