#pragma once

#include <algorithm>
#include <cstddef>

#include <rapidjson/document.h>

namespace engine {

// A rapidjson document whose pool is sized to the text it will parse.
// rapidjson's own pool takes 64 KB at the first value, and freeing that much
// makes the allocator merge its free lists: tens of microseconds for each
// small answer or layout read in a frame. Neither copied nor moved (the
// document points at the pool).
class JsonDocument {
public:
    explicit JsonDocument(std::size_t textBytes)
        : pool_(std::max<std::size_t>(MIN_POOL_BYTES, textBytes * 2)), document_(&pool_) {}
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    rapidjson::Document& get() { return document_; }
    const rapidjson::Document& get() const { return document_; }

private:
    static constexpr std::size_t MIN_POOL_BYTES = 1024;
    rapidjson::MemoryPoolAllocator<> pool_;
    rapidjson::Document document_;
};

}  // namespace engine
