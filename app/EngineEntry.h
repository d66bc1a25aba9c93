#pragma once

// The engine's own entry points for a host (the Java side through its natives,
// or the headless runner). Call them from one thread, the host's game thread;
// locations are design points with y up.

extern "C" {

// Touch phases of engineTouch.
enum EngineTouchAction {
    ENGINE_TOUCH_BEGAN = 0,
    ENGINE_TOUCH_MOVED = 1,
    ENGINE_TOUCH_ENDED = 2,
    ENGINE_TOUCH_CANCELLED = 3,
};

// Sets the device frame (pixels), runs the start hook once and the launch of
// the application. A second call while running is logged and ignored.
void engineStart(int width, int height);
// Runs whole frames.
void engineStep(int frames);
// The app goes to the background / comes back to the foreground. The pause
// returns once every stored setting is on disk.
void enginePause();
void engineResume();
void engineTouch(int action, int id, float x, float y);
// The back key, pressed and released.
void engineBack();
// True once the game asked to end (its quit button); then every stored
// setting is on disk before it returns.
int engineIsEndRequested();
// Drops every scene and the application object; returns once every stored
// setting is on disk.
void engineStop();

}  // extern "C"
