/*
 * Puts the engine's process-wide singletons into a known state before each test and clears them
 * afterwards, because tests in one process share them. Set-up wipes old state first and configures
 * second. Tear-down lets work in flight finish before it drops textures, pooled objects and the
 * data folder, and judges the captured error lines last, so errors logged during tear-down count
 * too. The input helpers call the dispatcher directly and run no frame.
 */
#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventKeyboard.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/InProcessHost.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/textures/TextureCache.h"

namespace testsupport {
namespace {

// An unset variable gives an empty string, so callers treat unset and empty alike; a null must not
// reach the string constructor.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy of the pattern.
// The result is empty when no folder could be made.
std::string makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bubble-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return std::string();
    return std::string(buffer.data());
}

}  // namespace

// The environment wins. Otherwise three steps up from this file's compiled path drop the file
// name, "support" and "tests"; a relative compiled path gives a relative result.
std::string EngineFixture::sourceFolder() {
    std::string fromEnvironment = environment("BUBBLE_SOURCE_DIR");
    if (!fromEnvironment.empty()) return fromEnvironment;
    // This file sits at <source>/tests/support/.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}

engine::Director* EngineFixture::director() { return engine::Director::getInstance(); }

engine::EventDispatcher* EngineFixture::dispatcher() { return director()->getEventDispatcher(); }

void EngineFixture::SetUp() {
    director()->reset();
    // Drained after the reset, so that objects the reset leaves to the pool do not live on into
    // this test.
    engine::AutoreleasePool::instance().drain();
    director()->setFrameSize(480, 800);

    dataFolder_ = makeTemporaryFolder();
    // A failure returns from here, so the writable path and the store are never pointed at an
    // empty folder name.
    ASSERT_FALSE(dataFolder_.empty()) << "cannot make a temporary data folder";
    engine::FileUtils::getInstance()->setWritablePath(dataFolder_);
    engine::KeyValueStore::setDirectory(dataFolder_);

    engine::Random::seed(1);
    engine::Clock::setFixed(FIXED_CLOCK_MS);

    std::string source = sourceFolder();
    std::string generated = environment("BUBBLE_GENERATED_RESOURCES");
    // A folder named outright comes before one derived from the build folder: with only
    // BUBBLE_BUILD_DIR=/b, the path is /b/Resources. With neither set, the search uses just the
    // two source folders.
    if (generated.empty() && !environment("BUBBLE_BUILD_DIR").empty()) {
        generated = environment("BUBBLE_BUILD_DIR") + "/Resources";
    }
    std::vector<std::string> paths = {source + "/tests/fixtures", source + "/Resources"};
    if (!generated.empty()) paths.push_back(generated);
    engine::FileUtils::getInstance()->setSearchPaths(paths);

    engine::AudioPlayer::getInstance()->resetForTests();
    engine::InProcessHost::getInstance()->clearIntAnswers();
    engine::InProcessHost::getInstance()->clearCalls();
    engine::InProcessHost::getInstance()->clearMissingMethods();
}

void EngineFixture::TearDown() {
    director()->reset();
    // Background loads finish and report into the torn-down engine, where
    // their receivers are gone; nothing of this test reaches the next one.
    engine::TextureCache::getInstance()->waitForLoaderIdleForTests();
    // The loader has to be idle before this, or a completion posted after the drain would wait in
    // the queue for the next test.
    engine::MainThreadQueue::instance().drain();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::instance().drain();

    engine::KeyValueStore::setDirectory("");
    if (!dataFolder_.empty()) {
        // With an error code remove_all does not throw for file system errors, so a folder that
        // cannot be deleted does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
    }
    engine::Clock::useSystem();

    for (const std::string& line : log.unexpectedErrors()) {
        // ADD_FAILURE does not stop the loop, so every undeclared line is reported.
        ADD_FAILURE() << "unexpected error line (declare it with expectLog): " << line;
    }
}

void EngineFixture::setTallScreen() { director()->setFrameSize(480, 1040); }

void EngineFixture::step(int frames) { director()->stepFrames(frames); }

void EngineFixture::runScene(engine::Scene* scene) {
    if (!director()->getRunningScene()) {
        director()->runWithScene(scene);
        return;
    }
    director()->replaceScene(scene);
    step(1);
}

void EngineFixture::tap(const engine::Vec2& location, int id) {
    touchDown(id, location);
    touchUp(id, location);
}

void EngineFixture::touchDown(int id, const engine::Vec2& location) {
    dispatcher()->touchBegan(id, location);
}

void EngineFixture::touchMove(int id, const engine::Vec2& location) {
    dispatcher()->touchMoved(id, location);
}

void EngineFixture::touchUp(int id, const engine::Vec2& location) {
    dispatcher()->touchEnded(id, location);
}

void EngineFixture::touchCancel(int id, const engine::Vec2& location) {
    dispatcher()->touchCancelled(id, location);
}

void EngineFixture::pressBack() {
    dispatcher()->keyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
    dispatcher()->keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
}

}  // namespace testsupport
