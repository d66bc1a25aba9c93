#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// GL textures by picture file. A picture is decoded in full (the cache may
// have read only its size) and uploaded the first time it is drawn, then
// reused. Pictures up to MAX_PACKED on a side share atlas pages, so sprites
// of different pictures still batch; each keeps a one-pixel copy of its edge
// around it, so filtering never reaches a neighbour. A file that cannot be
// decoded is logged once and remembered as missing, so it is not read again
// every frame.
class GlTextureStore {
public:
    static constexpr int PAGE_SIDE = 2048;
    static constexpr int MAX_PACKED = 256;

    struct Entry {
        GLuint id = 0;  // 0: missing
        int width = 0;
        int height = 0;
        // The picture's corners in the texture: (u0, v0) its top left.
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };

    GlTextureStore() = default;
    ~GlTextureStore();
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;

    // By resolved full path.
    const Entry& get(const std::string& path);
    int uploads() const { return uploads_; }
    std::size_t pages() const { return pages_.size(); }
    std::size_t size() const { return entries_.size(); }
    // Drops every texture (the context is about to go).
    void clear();

private:
    struct Page {
        GLuint id = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    // Places a picture with its border on a page; false when it is too big.
    bool pack(Entry& entry, const std::uint8_t* rgba, int width, int height);

    std::unordered_map<std::string, Entry> entries_;
    std::vector<Page> pages_;
    int uploads_ = 0;
};

}  // namespace engine
