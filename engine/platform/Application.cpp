#include "engine/platform/Application.h"

namespace engine {
namespace {

Application* current = nullptr;

}  // namespace

Application::Application() { current = this; }

// A newer application may have replaced this one; only clear our own entry.
Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

}  // namespace engine
