/*
 * Holds the single application object between the start hook and its destruction; a repeated start
 * is logged and leaves the existing object in place.
 */
#include "app/BubbleMain.h"

#include <memory>

#include "engine/base/Log.h"
#include "shell/GameApplication.h"

namespace {

std::unique_ptr<GameApplication> application;

}  // namespace

extern "C" void bubble_main() {
    if (application) {
        engine::log("main: %s", "bubble_main called again; the application already exists");
        return;
    }
    engine::log("main: %s", "bubble_main: creating the application");
    application = std::make_unique<GameApplication>();
}

// Resetting an empty pointer does nothing, so this may be called before bubble_main or twice.
void bubble_destroyApplication() { application.reset(); }
