#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace engine {

// What a read on the loader thread brought back for a name, kept for the
// next use of that name on the main thread. The loader thread hands each
// reading in as soon as it has it, so a use in the same frame finds it. A use
// while the read is still under way goes to the disk and drops the read, so a
// late one never stands in for a later use; a reading made under other
// search paths is not used.
template <typename T>
class ReadAheadStore {
public:
    void started(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        underway_.insert(name);
    }

    // Keeps `value` for the next take of `name` when the read is still wanted.
    void finished(const std::string& name, std::uint64_t generation, T value) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (underway_.erase(name) == 0) return;
        held_.insert_or_assign(name, Held{generation, std::move(value)});
    }
    // A read that came back with nothing to keep.
    void failed(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        underway_.erase(name);
    }

    // The reading of `name` if one is held under search-path `generation`;
    // either way the name is done with.
    std::optional<T> take(const std::string& name, std::uint64_t generation) {
        std::lock_guard<std::mutex> lock(mutex_);
        underway_.erase(name);
        auto held = held_.find(name);
        if (held == held_.end()) return std::nullopt;
        Held taken = std::move(held->second);
        held_.erase(held);
        if (taken.generation != generation) return std::nullopt;
        return std::move(taken.value);
    }

    bool holds(const std::string& name) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return held_.count(name) != 0;
    }

private:
    struct Held {
        std::uint64_t generation;
        T value;
    };
    std::unordered_map<std::string, Held> held_;
    std::unordered_set<std::string> underway_;
    mutable std::mutex mutex_;
};

}  // namespace engine
