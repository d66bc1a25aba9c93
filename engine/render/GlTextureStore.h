#pragma once

#include <GLES2/gl2.h>

#include <string>
#include <unordered_map>

namespace engine {

// GL textures by picture file. A picture is decoded in full (the cache may
// have read only its size) and uploaded the first time it is drawn, then
// reused. A file that cannot be decoded is logged once and remembered as
// missing, so it is not read again every frame.
class GlTextureStore {
public:
    struct Entry {
        GLuint id = 0;  // 0: missing
        int width = 0;
        int height = 0;
    };

    GlTextureStore() = default;
    ~GlTextureStore();
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;

    // By resolved full path.
    const Entry& get(const std::string& path);
    int uploads() const { return uploads_; }
    std::size_t size() const { return entries_.size(); }
    // Drops every texture (the context is about to go).
    void clear();

private:
    std::unordered_map<std::string, Entry> entries_;
    int uploads_ = 0;
};

}  // namespace engine
