#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ref.h"
#include "engine/textures/TextureLoader.h"

namespace engine {

class Texture2D;

// The picture cache. Pictures are keyed by their resolved full path and can
// be found by the name they were asked for as well. The cache holds one
// reference per picture. Used from the main thread only; decoding for
// addImageAsync runs on the loader thread. Pixels are decoded only while
// something will draw them (the Director turns it on with a renderer);
// otherwise a load reads the PNG header for the size.
class TextureCache {
public:
    using LoadCallback = std::function<void(Texture2D* texture)>;

    static TextureCache* getInstance();

    // Loads synchronously; null and one log line when the picture is missing
    // or cannot be decoded.
    Texture2D* addImage(const std::string& name);
    // Reports exactly once: at once, inside this call, when the picture is
    // cached; otherwise from the main-thread queue after the loader thread
    // has decoded it, with null on failure. With a target, the report is
    // skipped when the target has been released by then.
    void addImageAsync(const std::string& name, LoadCallback callback, Ref* target = nullptr);

    // By name or full path; null when not cached. Never loads.
    Texture2D* getTextureForKey(const std::string& key) const;
    // Drops the pictures that only the cache holds.
    void removeUnusedTextures();
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

    void setDecodesPixels(bool decode) { decodesPixels_ = decode; }
    bool decodesPixels() const { return decodesPixels_; }

    // Runs `work` on the loader thread after the pictures asked for before
    // it, then `done` on the main thread; counted with the pictures below.
    // `work` must not log (the log's order is the main thread's) nor touch
    // the scene.
    void runInBackground(std::function<void()> work, std::function<void()> done);
    // As runInBackground, for work that finds the pictures it will need: the
    // names `work` returns are loaded on the loader thread right after it
    // (but for those cached when this is called) and cached before `done`
    // runs. One that cannot be loaded is left out without a log line: the
    // synchronous load that asks for it later reports why.
    void runInBackgroundWithPictures(std::function<std::vector<std::string>()> work,
                                     std::function<void()> done);

    // Async requests that have not reported yet (queued, decoding, or waiting
    // in the main-thread queue), tasks included.
    std::size_t pendingAsyncCount() const { return pendingAsync_; }
    // Blocks until every queued decode has been posted to the main-thread
    // queue; draining that queue then delivers the reports.
    void waitForLoaderIdleForTests();

private:
    struct AsyncRequest {
        std::string name;
        LoadCallback callback;
        bool hasTarget = false;
        WeakPtr<Ref> target;
        std::uint64_t generation = 0;  // of the search paths when asked
    };

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cached picture for a name or path, or null; where the search paths
    // had to be asked, their answer goes to resolvedPath.
    Texture2D* findCached(const std::string& key, std::string* resolvedPath = nullptr) const;

    struct Resolution {
        std::uint64_t generation;
        Texture2D* texture;
    };
    // Names already resolved to a cached picture, per search-path generation;
    // a picture leaving the cache takes its names with it.
    mutable std::unordered_map<std::string, Resolution> resolved_;
    // The picture at info.path, made from `info` unless cached already;
    // `name` leads to it from now on.
    Texture2D* insert(const std::string& name, const PictureInfo& info);
    void completeAsync(const AsyncRequest& request, const PictureInfo& info);
    // Caches what the loader read for `name` (asked for under search-path
    // `generation`); a picture cached meanwhile by its path is kept.
    Texture2D* cacheLoaded(const std::string& name, const PictureInfo& info,
                           std::uint64_t generation);
    // Drops the names that lead to pictures leaving the cache.
    void forget(const std::unordered_set<std::string>& paths,
                const std::unordered_set<const Texture2D*>& textures);

    std::unordered_map<std::string, Texture2D*> textures_;  // full path -> picture
    std::unordered_map<std::string, std::string> aliases_;  // requested name -> full path
    std::size_t pendingAsync_ = 0;
    bool decodesPixels_ = false;
    TextureLoader loader_;
};

}  // namespace engine
