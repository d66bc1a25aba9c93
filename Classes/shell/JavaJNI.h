#pragma once

#include "engine/scene/Node.h"

// The game's side of the bridge to the Java host: calls the host class's
// static methods through the engine's host bridge. It holds no state, so the
// calls work through the shared object or directly. Main thread only.
class JavaJNI : public engine::Node {
public:
    // The current bridge object, made when there is none. It is autoreleased:
    // it forgets itself when destroyed and a later call makes a new one.
    static JavaJNI* shareJavaJNI();
    static JavaJNI* createJavaJNI();
    ~JavaJNI() override;

    // The host class the calls go to (a build setting).
    static const char* hostClassPath();

    // True only when the host has jniCheckIsNetwork and it answers exactly 1.
    static bool checkIsNetwork();
    // Hands the link to the host's jniUpdataGame.
    static void updataGame(const char* url);
    // Asks the host to close the game (jniGameExit).
    static void exitGame();

private:
    JavaJNI() = default;

    static JavaJNI* s_sharedJavaJNI;
};
