#include "engine/render/GlTextureStore.h"

#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/textures/Image.h"

namespace engine {

namespace {

bool readFile(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

GlTextureStore::~GlTextureStore() { clear(); }

const GlTextureStore::Entry& GlTextureStore::get(const std::string& path) {
    auto found = entries_.find(path);
    if (found != entries_.end()) return found->second;
    Entry& entry = entries_[path];
    std::string bytes;
    std::string error;
    Image image;
    if (path.empty() || !readFile(path, &bytes)) {
        error = "file not found";
    } else if (!image.initWithImageData(bytes, &error)) {
        // error set by the decoder
    } else {
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGenTextures(1, &entry.id);
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.getWidth(), image.getHeight(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.getData().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
        entry.width = image.getWidth();
        entry.height = image.getHeight();
        ++uploads_;
        return entry;
    }
    log("Renderer: cannot draw picture %s (%s); a magenta box stands in", path.c_str(),
        error.c_str());
    return entry;
}

void GlTextureStore::clear() {
    for (auto& [path, entry] : entries_) {
        if (entry.id) glDeleteTextures(1, &entry.id);
    }
    entries_.clear();
}

}  // namespace engine
