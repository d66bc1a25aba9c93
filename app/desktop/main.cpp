// bubble-desktop: the game in a window, with sound. SDL2 gives the window,
// an OpenGL ES 2 context (a desktop GL one where ES is missing), the mouse as
// one finger, the keyboard's back key and the audio device; the engine runs
// in fixed 1/60 s frames paced by the real clock.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/EngineEntry.h"
#include "app/desktop/DesktopOptions.h"
#include "app/desktop/FramePacer.h"
#include "app/runner/RunSummary.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/PixelFrame.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"
#include "shell/ServiceUrls.h"
#include "tools/webstub/WebStub.h"

namespace {

constexpr int DESIGN_WIDTH = 480;
constexpr int DESIGN_HEIGHT = 800;

// A window of 480 x 800 points, scaled down to fit the screen.
SDL_Window* openWindow(SDL_GLContext* context, std::string* error) {
    // On a usable area of 1366 x 728 the height decides: (728 - 40) / 800 is 0.86, so the window
    // becomes 413 x 688. The scale never exceeds 1, and the floor of 0.25 keeps a tiny or oddly
    // reported screen from giving a zero or negative size.
    float scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        scale = std::min({1.0f, (usable.h - 40.0f) / DESIGN_HEIGHT,
                          static_cast<float>(usable.w) / DESIGN_WIDTH});
        scale = std::max(scale, 0.25f);
    }
    const int width = static_cast<int>(std::lround(DESIGN_WIDTH * scale));
    const int height = static_cast<int>(std::lround(DESIGN_HEIGHT * scale));
    // OpenGL ES 2 first, as a phone has it; else whatever GL the system has.
    for (bool es : {true, false}) {
        // Attributes persist between windows, so without the reset the second pass would still ask
        // for the ES profile of the first.
        SDL_GL_ResetAttributes();
        if (es) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        }
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_Window* window =
            SDL_CreateWindow("Bubble", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            *error = SDL_GetError();
            continue;
        }
        *context = SDL_GL_CreateContext(window);
        if (*context) return window;
        *error = SDL_GetError();
        // The attributes take effect when a window is created, so the next pass needs a new window
        // and not just a new context. *error is overwritten by each failure and ends up describing
        // the last one.
        SDL_DestroyWindow(window);
    }
    return nullptr;
}

// Window pixels to design points (y up) and back.
struct Mapping {
    // The size is in window units, the ones SDL reports the mouse in, not in drawable pixels,
    // which can be more numerous on a dense screen. main refreshes it on every pass of its loop.
    int windowWidth = DESIGN_WIDTH, windowHeight = DESIGN_HEIGHT;
    float toDesignX(int x) const { return x * static_cast<float>(DESIGN_WIDTH) / windowWidth; }
    // SDL counts y down from the top, the design space up from the bottom. In a window 400 high, y
    // = 100 gives (400 - 100) * 800 / 400 = 600.
    float toDesignY(int y) const {
        return (windowHeight - y) * static_cast<float>(DESIGN_HEIGHT) / windowHeight;
    }
    int toWindowX(float x) const { return static_cast<int>(x * windowWidth / DESIGN_WIDTH); }
    int toWindowY(float y) const {
        return static_cast<int>(windowHeight - y * windowHeight / DESIGN_HEIGHT);
    }
};

// The click enters SDL's own queue, so it takes the same path through the event loop as a real
// mouse button, including the conversion back to design points. The trip through whole window
// units can shift it by a fraction of a unit.
void pushClick(const Mapping& map, const DesktopOptions::Click& click, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = map.toWindowX(click.x);
    event.button.y = map.toWindowY(click.y);
    SDL_PushEvent(&event);
}

// Expects four bytes a pixel and ignores the fourth. The three colour bytes are joined by OR, not
// added: 10, 5, 0 gives 15 and is dark, while 16, 1, 0 gives 17 and is lit.
std::size_t litPixels(const engine::PixelFrame& frame) {
    std::size_t lit = 0;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
        lit += (frame.rgba[i] | frame.rgba[i + 1] | frame.rgba[i + 2]) > 16 ? 1 : 0;
    }
    return lit;
}

}  // namespace

// Exits with 2 for a bad command line, 1 when a needed part cannot be set up and 0 after a normal
// run or the help text. The setup goes from window to renderer, folders, web stub, sound and
// engine, and the end of the function takes them down in an order that lets each user go before
// what it uses.
int main(int argc, char** argv) {
    DesktopOptions options;
    std::string error;
    if (!options.parse(argc, argv, &error)) {
        std::fprintf(stderr, "bubble-desktop: %s\n%s", error.c_str(), DesktopOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(DesktopOptions::usage(), stdout);
        return 0;
    }
    // Audio is not requested here, so a machine with no sound device still gets its window; the
    // mixer is opened further down and may fail.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bubble-desktop: no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GLContext context = nullptr;
    SDL_Window* window = openWindow(&context, &error);
    if (!window) {
        std::fprintf(stderr, "bubble-desktop: no OpenGL window: %s\n", error.c_str());
        SDL_Quit();
        return 1;
    }
    // The result is not checked, because the game's speed does not depend on it: FramePacer
    // measures real time whether or not the swap waits for the display.
    SDL_GL_SetSwapInterval(1);
    // Held by pointer so that the teardown can destroy it at a chosen point, ahead of the GL
    // context, instead of at the end of the scope.
    auto owned = std::make_unique<engine::GlRenderer>();
    engine::GlRenderer& renderer = *owned;
    if (!renderer.init(&error)) {
        std::fprintf(stderr, "bubble-desktop: cannot draw: %s\n", error.c_str());
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    if (!engine::FileUtils::createDirectories(options.dataFolder)) {
        std::fprintf(stderr, "bubble-desktop: cannot use the data folder %s\n",
                     options.dataFolder.c_str());
        return 1;
    }
    // The folder and the service addresses are set before engineStart, since the launch already
    // runs game code that may read settings or contact a server.
    engine::FileUtils::getInstance()->setWritablePath(options.dataFolder);
    engine::KeyValueStore::setDirectory(options.dataFolder);
    WebStub stub;
    if (!stub.start()) {
        std::fprintf(stderr, "bubble-desktop: cannot start the local web stand-in\n");
        return 1;
    }
    ServiceUrls::setRankServerUrl(stub.rankBaseUrl());
    ServiceUrls::setDataServerUrl(stub.rankBaseUrl());
    ServiceUrls::setArgvServerUrl(stub.argvBaseUrl());

    engine::SdlMixerBackend sound;
    // A failure here is reported but not fatal; no backend is set and the game runs on silently.
    if (sound.open(&error)) {
        engine::AudioPlayer::getInstance()->setBackend(sound.backend());
    } else {
        std::fprintf(stderr, "bubble-desktop: playing without sound (%s)\n", error.c_str());
    }

    // The engine gets the design size, not the real window size. Shrinking the window therefore
    // leaves the game's coordinates alone; just Mapping and the framebuffer size follow it.
    engineStart(DESIGN_WIDTH, DESIGN_HEIGHT);
    engine::Director::getInstance()->setRenderer(&renderer);

    Mapping map;
    FramePacer pacer;
    std::size_t nextClick = 0;
    bool releasePending = false, reported = false, fingerDown = false, hidden = false;
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    while (running && !engineIsEndRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double sinceStart = static_cast<double>(now - start) / ticksPerSecond;
        const double elapsed = static_cast<double>(now - last) / ticksPerSecond;
        last = now;
        if (options.quitAfter > 0 && sinceStart >= options.quitAfter) break;
        // The release follows one pass after its press, so the game can run frames between the
        // two. nextClick was already advanced by the press, hence the - 1. Clicks are taken in
        // command line order without sorting: after one set for 5 s, one set for 2 s waits until
        // the first is released.
        if (releasePending) {
            pushClick(map, options.clicks[nextClick - 1], false);
            releasePending = false;
        } else if (nextClick < options.clicks.size() &&
                   sinceStart >= options.clicks[nextClick].at) {
            pushClick(map, options.clicks[nextClick++], true);
            releasePending = true;
        }
        // Read before the events are handled, so that they are converted with the current size
        // after a resize.
        SDL_GetWindowSize(window, &map.windowWidth, &map.windowHeight);

        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                fingerDown = true;
                engineTouch(ENGINE_TOUCH_BEGAN, 0, map.toDesignX(event.button.x),
                            map.toDesignY(event.button.y));
                break;
            case SDL_MOUSEMOTION:
                // Moves without a pressed button are dropped, because a finger, unlike a mouse,
                // reports nothing while it is lifted.
                if (!fingerDown) break;
                engineTouch(ENGINE_TOUCH_MOVED, 0, map.toDesignX(event.motion.x),
                            map.toDesignY(event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // A release after the touch was cancelled at the window's edge is ignored here;
                // otherwise the game would see an end for a touch it no longer has.
                if (event.button.button != SDL_BUTTON_LEFT || !fingerDown) break;
                fingerDown = false;
                engineTouch(ENGINE_TOUCH_ENDED, 0, map.toDesignX(event.button.x),
                            map.toDesignY(event.button.y));
                break;
            case SDL_KEYDOWN:
                // Holding the key down makes SDL repeat the event; the test on repeat turns that
                // into a single back press.
                if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE ||
                                          event.key.keysym.sym == SDLK_BACKSPACE)) {
                    engineBack();
                }
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_LEAVE && fingerDown) {
                    // The finger left the screen's edge: the touch is cancelled.
                    fingerDown = false;
                    engineTouch(ENGINE_TOUCH_CANCELLED, 0, 0, 0);
                } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !hidden) {
                    // The flag pairs each pause with one resume. SDL also sends the restored event
                    // when a maximised window shrinks back, and that must not resume a game that
                    // was never paused.
                    hidden = true;
                    enginePause();
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && hidden) {
                    hidden = false;
                    engineResume();
                }
                break;
            default:
                break;
            }
        }

        const int frames = pacer.framesFor(elapsed);
        if (frames > 0) {
            // Asked in pixels, as the window allows high density: a window 480 wide may have a
            // drawable 960 wide, and the viewport has to cover all of it.
            int drawableWidth = 0, drawableHeight = 0;
            SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
            renderer.setFramebufferSize(drawableWidth, drawableHeight);
            // Only the last frame of a tick needs drawing.
            engine::Director* director = engine::Director::getInstance();
            // With 3 frames due, two run with no renderer attached and the third is drawn. The
            // game logic advances by all three, and a slow machine is spared two drawings that
            // nobody would see.
            director->setRenderer(nullptr);
            if (frames > 1) engineStep(frames - 1);
            director->setRenderer(&renderer);
            engineStep(1);
            // Done between drawing and swapping, because the contents of the back buffer are
            // undefined after a swap. The report therefore waits for the first pass at or after
            // its time that has a frame to draw.
            if (!reported && options.reportAt >= 0 && sinceStart >= options.reportAt) {
                reported = true;
                engine::PixelFrame frame = engine::PixelFrame::read(drawableWidth, drawableHeight);
                std::printf("desktop: %.1f s: %zu of %zu pixels lit, scene %s\n", sinceStart,
                            litPixels(frame), frame.rgba.size() / 4,
                            RunSummary::sceneName().c_str());
                std::fflush(stdout);
            }
            SDL_GL_SwapWindow(window);
        } else {
            // Sleeps about a millisecond short of the next frame, since SDL_Delay can oversleep.
            // With nothing owed that is 16.67 - 1, cut to 15 ms; the lower bound of 1 keeps the
            // loop from spinning on a busy core.
            SDL_Delay(static_cast<Uint32>(std::max(1.0, pacer.untilNextFrame() * 1000 - 1)));
        }
    }

    std::printf("desktop: scene %s\n", RunSummary::sceneName().c_str());
    std::fflush(stdout);
    // The renderer is detached before the engine stops, so the Director is not left with a pointer
    // to an object about to be destroyed. The scenes still go while the GL context exists, in case
    // they hold GL resources.
    engine::Director::getInstance()->setRenderer(nullptr);
    engineStop();
    // The player lets go of the backend before the mixer closes, and the HTTP client shuts down
    // before the local server that answers it.
    engine::AudioPlayer::getInstance()->setBackend(nullptr);
    sound.close();
    engine::HttpClient::getInstance()->shutdown();
    stub.stop();
    owned.reset();  // its GL objects go while the context lives
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
