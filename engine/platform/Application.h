#pragma once

namespace engine {

// The app's lifecycle hooks. The object made last is the application; the
// director drives the frames.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool applicationDidFinishLaunching() { return true; }
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static Application* getInstance();
};

}  // namespace engine
