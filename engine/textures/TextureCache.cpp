#include "engine/textures/TextureCache.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/Texture2D.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

TextureCache::TextureCache() {
    // Made first so that they outlive the cache and its loader thread at exit.
    MainThreadQueue::instance();
    FileUtils::getInstance();
}

TextureCache::~TextureCache() {
    loader_.shutdown();
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}

Texture2D* TextureCache::addImage(const std::string& name) {
    std::string resolved;
    if (Texture2D* cached = findCached(name, &resolved)) return cached;
    // Read already by the loader thread, its report still on the way: the
    // same file is not read twice.
    PictureInfo info;
    if (resolved.empty() || !loader_.findUndelivered(name, decodesPixels_, &info) || !info.ok ||
        info.path != resolved) {
        // Loaded by the path just resolved, so the disk is searched once.
        info = TextureLoader::load(resolved.empty() ? name : resolved, decodesPixels_);
    }
    if (!info.ok) {
        log("TextureCache: cannot load %s: %s", name.c_str(), info.error.c_str());
        return nullptr;
    }
    Texture2D* texture = insert(name, info);
    // Resolved just now, under the current search paths.
    if (texture) {
        resolved_[name] = {FileUtils::getInstance()->getSearchPathGeneration(), texture};
    }
    return texture;
}

void TextureCache::addImageAsync(const std::string& name, LoadCallback callback, Ref* target) {
    if (Texture2D* cached = getTextureForKey(name)) {
        if (callback) callback(cached);
        return;
    }
    AsyncRequest request{name, std::move(callback), target != nullptr, WeakPtr<Ref>(target),
                         FileUtils::getInstance()->getSearchPathGeneration()};
    ++pendingAsync_;
    loader_.enqueue(name, decodesPixels_,
                    [this, request = std::move(request)](const PictureInfo& info) {
                        completeAsync(request, info);
                    });
}

void TextureCache::runInBackground(std::function<void()> work, std::function<void()> done) {
    ++pendingAsync_;
    loader_.enqueueTask(std::move(work), [this, done = std::move(done)] {
        --pendingAsync_;
        if (done) done();
    });
}

void TextureCache::runInBackgroundWithPictures(std::function<std::vector<std::string>()> work,
                                               std::function<void()> done) {
    auto cached = std::make_shared<std::unordered_set<std::string>>();
    for (const auto& entry : textures_) cached->insert(entry.first);
    const std::uint64_t generation = FileUtils::getInstance()->getSearchPathGeneration();
    ++pendingAsync_;
    loader_.enqueuePictureTask(
        std::move(work), decodesPixels_, std::move(cached),
        [this, generation, done = std::move(done)](const std::vector<LoadedPicture>& pictures) {
            --pendingAsync_;
            for (const LoadedPicture& picture : pictures) {
                if (picture.info.ok) cacheLoaded(picture.name, picture.info, generation);
            }
            if (done) done();
        });
}

void TextureCache::completeAsync(const AsyncRequest& request, const PictureInfo& info) {
    --pendingAsync_;
    Texture2D* texture = nullptr;
    if (!info.ok) {
        log("TextureCache: cannot load %s: %s", request.name.c_str(), info.error.c_str());
    } else {
        texture = cacheLoaded(request.name, info, request.generation);
    }
    if (request.hasTarget && !request.target) return;
    if (request.callback) request.callback(texture);
}

Texture2D* TextureCache::cacheLoaded(const std::string& name, const PictureInfo& info,
                                     std::uint64_t generation) {
    // An earlier request or a synchronous load may have cached it meanwhile.
    Texture2D* texture = insert(name, info);
    // The loader resolved the name under these search paths if they did not
    // change from the request to now.
    if (texture && generation == FileUtils::getInstance()->getSearchPathGeneration()) {
        resolved_[name] = {generation, texture};
    }
    return texture;
}

Texture2D* TextureCache::insert(const std::string& name, const PictureInfo& info) {
    auto [slot, fresh] = textures_.try_emplace(info.path, nullptr);
    if (fresh) {
        auto* texture = new Texture2D();
        if (!texture->initWithSize(info.width, info.height, info.path, info.hasAlpha)) {
            texture->release();
            textures_.erase(slot);
            return nullptr;
        }
        slot->second = texture;
    }
    aliases_[name] = info.path;
    return slot->second;
}

Texture2D* TextureCache::findCached(const std::string& key, std::string* resolvedPath) const {
    if (key.empty()) return nullptr;
    // A name resolved under the current search paths needs no new look at
    // the disk, nor at the long full paths: the board asks for its bubble
    // pictures thousands of times a frame.
    const std::uint64_t generation = FileUtils::getInstance()->getSearchPathGeneration();
    auto resolved = resolved_.find(key);
    if (resolved != resolved_.end() && resolved->second.generation == generation) {
        return resolved->second.texture;
    }
    if (auto exact = textures_.find(key); exact != textures_.end()) return exact->second;
    // The name as the search paths resolve it now; the remembered name only
    // when it no longer resolves (the file went away).
    std::string path = FileUtils::getInstance()->fullPathForFilename(key);
    if (resolvedPath) *resolvedPath = path;
    if (path.empty()) {
        auto alias = aliases_.find(key);
        if (alias == aliases_.end()) return nullptr;
        path = alias->second;
    } else if (auto found = textures_.find(path); found != textures_.end()) {
        resolved_[key] = {generation, found->second};
        return found->second;
    }
    auto found = textures_.find(path);
    return found != textures_.end() ? found->second : nullptr;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const { return findCached(key); }

// A loading screen drops a hundred pictures at a time: their names go in
// one pass.
void TextureCache::removeUnusedTextures() {
    std::unordered_set<std::string> paths;
    std::unordered_set<const Texture2D*> dropped;
    std::vector<Texture2D*> unused;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            paths.insert(it->first);
            dropped.insert(it->second);
            unused.push_back(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    if (unused.empty()) return;
    forget(paths, dropped);
    for (Texture2D* texture : unused) texture->release();
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second != texture) continue;
        std::string path = it->first;
        textures_.erase(it);
        forget({path}, {texture});
        texture->release();
        return;
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    removeTexture(getTextureForKey(key));
}

void TextureCache::removeAllTextures() {
    std::unordered_map<std::string, Texture2D*> dropped;
    dropped.swap(textures_);
    aliases_.clear();
    resolved_.clear();
    for (auto& entry : dropped) entry.second->release();
}

void TextureCache::forget(const std::unordered_set<std::string>& paths,
                          const std::unordered_set<const Texture2D*>& textures) {
    std::erase_if(aliases_, [&](const auto& alias) { return paths.count(alias.second) != 0; });
    std::erase_if(resolved_,
                  [&](const auto& name) { return textures.count(name.second.texture) != 0; });
}

void TextureCache::waitForLoaderIdleForTests() { loader_.waitUntilIdle(); }

}  // namespace engine
