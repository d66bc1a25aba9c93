/*
 * Turns picture files into GL textures the first time they are asked for and answers later
 * requests from a map keyed by path. A decoded picture goes either onto a shared page, filled in
 * rows called shelves, or, when it is too big, into a texture of its own. Either way the entry
 * holds the texture id and the picture's corners in it, so callers treat both kinds alike. Loading
 * and clearing both need the GL context to be current.
 */
#include "engine/render/GlTextureStore.h"

#include <algorithm>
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

bool GlTextureStore::pack(Entry& entry, const std::uint8_t* rgba, int width, int height) {
    // Nothing has been touched yet at this point, so the caller can fall back to a separate
    // texture, where the entry's default corners 0 to 1 cover the whole picture.
    if (width > MAX_PACKED || height > MAX_PACKED) return false;
    const int w = width + 2, h = height + 2;
    // A picture fits either at the end of the current shelf, which may grow taller for it, or on a
    // new shelf below. Only the last page is tested; earlier pages are not revisited.
    auto fits = [&](const Page& page) {
        const bool onShelf = page.shelfX + w <= PAGE_SIDE &&
                             page.shelfY + std::max(page.shelfHeight, h) <= PAGE_SIDE;
        return onShelf || page.shelfY + page.shelfHeight + h <= PAGE_SIDE;
    };
    if (pages_.empty() || !fits(pages_.back())) {
        Page page;
        glGenTextures(1, &page.id);
        glBindTexture(GL_TEXTURE_2D, page.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, PAGE_SIDE, PAGE_SIDE, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        pages_.push_back(page);
    }
    Page& page = pages_.back();
    // Checking the width is enough here: if the picture fits across but the shelf is too low on
    // the page, a new shelf would be lower still, so the page was already refused above.
    if (page.shelfX + w > PAGE_SIDE) {
        page.shelfX = 0;
        page.shelfY += page.shelfHeight;
        page.shelfHeight = 0;
    }
    // The picture with a copy of its outermost pixels around it.
    std::vector<std::uint8_t> bordered(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Clamping repeats the edge: for a height of 32, rows 0 and 33 of the bordered copy take
        // picture rows 0 and 31.
        const int sy = std::clamp(y - 1, 0, height - 1);
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - 1, 0, width - 1);
            std::copy_n(&rgba[(static_cast<std::size_t>(sy) * width + sx) * 4], 4,
                        &bordered[(static_cast<std::size_t>(y) * w + x) * 4]);
        }
    }
    glBindTexture(GL_TEXTURE_2D, page.id);
    glTexSubImage2D(GL_TEXTURE_2D, 0, page.shelfX, page.shelfY, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                    bordered.data());
    const float side = PAGE_SIDE;
    entry.id = page.id;
    // The corners skip the border. A 64 by 32 picture placed at shelfX 0 takes 66 by 34 pixels,
    // gets u0 = 1/2048 and u1 = 65/2048, and the next one starts at 66.
    entry.u0 = static_cast<float>(page.shelfX + 1) / side;
    entry.v0 = static_cast<float>(page.shelfY + 1) / side;
    entry.u1 = static_cast<float>(page.shelfX + 1 + width) / side;
    entry.v1 = static_cast<float>(page.shelfY + 1 + height) / side;
    page.shelfX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
}

const GlTextureStore::Entry& GlTextureStore::get(const std::string& path) {
    auto found = entries_.find(path);
    if (found != entries_.end()) return found->second;
    // The entry is stored before loading, so a failure leaves it with id 0 and later calls return
    // it at once. References to unordered_map elements survive later insertions, so the result
    // stays valid until clear().
    Entry& entry = entries_[path];
    std::string bytes;
    std::string error;
    Image image;
    if (path.empty() || !readFile(path, &bytes)) {
        error = "file not found";
    } else if (!image.initWithImageData(bytes, &error)) {
        // error set by the decoder
    } else {
        // A load can happen in the middle of drawing, so the texture bound before it is put back
        // afterwards.
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (!pack(entry, image.getData().data(), image.getWidth(), image.getHeight())) {
            glGenTextures(1, &entry.id);
            glBindTexture(GL_TEXTURE_2D, entry.id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.getWidth(), image.getHeight(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, image.getData().data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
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
    for (auto& item : entries_) {
        GLuint& id = item.second.id;
        // Packed entries share their page's id, so they are skipped here and each page is deleted
        // once below.
        const bool packed = std::any_of(pages_.begin(), pages_.end(),
                                        [&](const Page& page) { return page.id == id; });
        if (id && !packed) glDeleteTextures(1, &id);
    }
    for (Page& page : pages_) glDeleteTextures(1, &page.id);
    entries_.clear();
    pages_.clear();
}

}  // namespace engine
