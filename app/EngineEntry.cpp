/*
 * Forwards a host's plain C calls to the engine's singletons and keeps one flag, started, that
 * says whether a game is running. engineStart prepares memory, search paths and the frame size,
 * runs the start hook and launches the application; engineStep and the input calls then work until
 * engineStop clears the flag. Steps and input outside that span are dropped without a log line.
 * Calls that may come just before the process goes away wait for the key-value store, so no
 * setting is lost with it.
 */
#include "app/EngineEntry.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/BubbleMain.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventKeyboard.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeapReserve.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"

namespace {

// Room for a tall level's scene (about 400 bubbles) and the windows around it.
constexpr std::size_t HEAP_RESERVE_BYTES = 4 << 20;

// Set by engineStart before the launch and cleared by engineStop, so a start made from within the
// launch is refused too. It has no lock and relies on the host calling from one thread.
bool started = false;

// Resources are found through the search paths the host set; a host that set
// none gets $BUBBLE_RESOURCE_PATHS (colon-separated) or the build's folders.
void ensureSearchPaths() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->getSearchPaths().empty()) return;
    std::vector<std::string> paths;
    if (const char* fromEnvironment = std::getenv("BUBBLE_RESOURCE_PATHS")) {
        std::string list = fromEnvironment;
        std::size_t begin = 0;
        // Empty entries are skipped. For "a::b" the pass at 0 stores "a", the pass at 2 finds a
        // colon at once and stores nothing, and the pass at 3 stores "b"; begin is then 5, past
        // the size of 4, and the loop ends.
        while (begin <= list.size()) {
            std::size_t end = list.find(':', begin);
            if (end == std::string::npos) end = list.size();
            if (end > begin) paths.push_back(list.substr(begin, end - begin));
            begin = end + 1;
        }
    }
#if defined(BUBBLE_RESOURCES_DIR) && defined(BUBBLE_GENERATED_RESOURCES)
    if (paths.empty()) paths = {BUBBLE_RESOURCES_DIR, BUBBLE_GENERATED_RESOURCES};
#endif
    files->setSearchPaths(paths);
}

engine::Director* director() { return engine::Director::getInstance(); }

// The store is written behind the frames; a host about to background, end or
// unload the game must find every setting on disk when these calls return.
void waitForTheStore() { engine::KeyValueStore::getInstance()->waitForWrites(); }

}  // namespace

extern "C" {

void engineStart(int width, int height) {
    if (started) {
        engine::log("engineStart: %s", "the engine is already running; ignored");
        return;
    }
    if (width <= 0 || height <= 0) {
        engine::log("engineStart: bad frame %d x %d; using 480 x 800", width, height);
        width = 480;
        height = 800;
    }
    started = true;
    engine::HeapReserve::reserve(HEAP_RESERVE_BYTES);
    ensureSearchPaths();
    director()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // The application object is looked up after this hook. When there is still none, the flag
    // stays set, so engineStop has to run before another start is accepted.
    bubble_main();
    engine::Application* application = engine::Application::getInstance();
    if (!application) {
        engine::log("engineStart: %s", "no application object after the start hook");
        return;
    }
    application->applicationDidFinishLaunching();
}

void engineStep(int frames) {
    if (!started || frames <= 0) return;
    director()->stepFrames(frames);
}

void enginePause() {
    // No test of the flag here: a missing application object is what makes the call harmless
    // before a start, and the wait for the store runs either way.
    if (engine::Application* application = engine::Application::getInstance()) {
        application->applicationDidEnterBackground();
    }
    waitForTheStore();
}

void engineResume() {
    if (engine::Application* application = engine::Application::getInstance()) {
        application->applicationWillEnterForeground();
    }
}

void engineTouch(int action, int id, float x, float y) {
    if (!started) return;
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    engine::Vec2 location(x, y);
    switch (action) {
    case ENGINE_TOUCH_BEGAN:
        dispatcher->touchBegan(id, location);
        break;
    case ENGINE_TOUCH_MOVED:
        dispatcher->touchMoved(id, location);
        break;
    case ENGINE_TOUCH_ENDED:
        dispatcher->touchEnded(id, location);
        break;
    case ENGINE_TOUCH_CANCELLED:
        dispatcher->touchCancelled(id, location);
        break;
    default:
        engine::log("engineTouch: unknown action %d; ignored", action);
        break;
    }
}

void engineBack() {
    if (!started) return;
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    dispatcher->keyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
    dispatcher->keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
}

// The wait is made only when an end was requested, so a host can poll this every frame without
// stalling on the disk.
int engineIsEndRequested() {
    if (!director()->isEndRequested()) return 0;
    waitForTheStore();
    return 1;
}

void engineStop() {
    if (started) {
        // The scenes go first, then the objects waiting in the autorelease pool, and the
        // application last, so nothing released on the way outlives it.
        director()->reset();
        engine::AutoreleasePool::instance().drain();
        bubble_destroyApplication();
        started = false;
    }
    // Outside the test, so a stop with no game running still returns with the writes finished.
    waitForTheStore();
}

}  // extern "C"
