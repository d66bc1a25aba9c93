/*
 * Binds the methods of a Java host class to C++ functions through the table kNatives. Most of the
 * functions are thin: the setters convert a string and pass it to HostNatives, and the engine
 * calls pass their numbers straight to EngineEntry. The two test functions gather state from
 * several singletons into lines of text and return it as a Java string. registerAll walks the
 * table once and has to run before the host calls any of these methods.
 */
#if ENGINE_HAVE_JNI

#include "app/jni/JniNatives.h"

#include <cstdio>
#include <string>

#include "app/EngineEntry.h"
#include "app/jni/JniStrings.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "shell/GameData.h"
#include "shell/HostNatives.h"
#include "shell/JavaJNI.h"
#include "shell/Music.h"

namespace {

// --- identity values and options: any thread -----------------------------

template <void (*store)(const std::string&)>
void JNICALL storeText(JNIEnv* env, jclass, jstring text) {
    // The target is a template argument, so every setter is a function of its own with a plain
    // address that fits the table. A null Java string arrives at the target as empty text.
    store(JniStrings::toUtf8(env, text));
}

// --- engine entry points: the host's game thread ---------------------------

void JNICALL nativeStart(JNIEnv*, jclass, jint width, jint height) { engineStart(width, height); }

void JNICALL nativeStep(JNIEnv*, jclass, jint frames) { engineStep(frames); }

void JNICALL nativePause(JNIEnv*, jclass) { enginePause(); }

void JNICALL nativeResume(JNIEnv*, jclass) { engineResume(); }

void JNICALL nativeTouch(JNIEnv*, jclass, jint action, jint id, jfloat x, jfloat y) {
    engineTouch(action, id, x, y);
}

void JNICALL nativeBack(JNIEnv*, jclass) { engineBack(); }

jboolean JNICALL nativeIsEndRequested(JNIEnv*, jclass) {
    // Maps the C int to the two values JNI defines for a boolean, so the Java side never receives
    // another number.
    return engineIsEndRequested() ? JNI_TRUE : JNI_FALSE;
}

void JNICALL nativeStop(JNIEnv*, jclass) { engineStop(); }

// --- the host's own test: the game thread ------------------------------------

// Runs the game's three calls into the host and reports what the game holds.
jstring JNICALL nativeSelfTest(JNIEnv* env, jclass, jstring link) {
    const std::string url = JniStrings::toUtf8(env, link);
    JavaJNI* bridge = JavaJNI::shareJavaJNI();
    // Without a bridge the report says network=0, the same as for a host that answers that it is
    // offline, and the other two calls are left out.
    const bool network = bridge && bridge->checkIsNetwork();
    if (bridge) {
        bridge->updataGame(url.c_str());
        bridge->exitGame();
    }
    // Read after the calls into the host, so the report shows the values as they stand once the
    // host has handled them.
    GameData* data = GameData::shareGameData();
    // One "key=value" a line: the values may hold any other character.
    const std::string report =
        "network=" + std::to_string(network ? 1 : 0) +
        "\nmusic=" + std::to_string(data->getGameMusic() ? 1 : 0) +
        "\ngameID=" + data->getGameID() + "\ngameVerson=" + data->getGameVerson() +
        "\nchannel=" + data->getChannel() + "\nimei=" + data->getImei() +
        "\nphoneType=" + data->getPhoneType() + "\nsimType=" + std::to_string(data->getSimType());
    return JniStrings::toJava(env, report);
}

jstring JNICALL nativeState(JNIEnv* env, jclass) {
    engine::Director* director = engine::Director::getInstance();
    // The longest possible line fits: with a frame count of 20 digits the text has 69 characters
    // plus the closing NUL. A new field has to stay within the 160, as snprintf would cut the text
    // short without an error.
    char line[160];
    std::snprintf(
        line, sizeof line, "frames=%llu\npaused=%d\nscene=%d\nmusicOn=%d\nmusicPlaying=%d",
        static_cast<unsigned long long>(director->getTotalFrames()), director->isPaused() ? 1 : 0,
        director->getRunningScene() ? 1 : 0, Music::sharedMusic()->musicOn ? 1 : 0,
        engine::AudioPlayer::getInstance()->isBackgroundMusicPlaying() ? 1 : 0);
    return JniStrings::toJava(env, line);
}

// The const_cast is there because some JNI headers declare name and signature as char* and others
// as const char*. The cast of the function pointer hides its type from the compiler, so nothing
// checks it against the signature text.
#define BUBBLE_NATIVE(name, signature, function) \
    { const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function) }

// Each signature must match its function's parameters after JNIEnv* and jclass: "(IIFF)V" stands
// for two jint, two jfloat and no result, as nativeTouch has them. The jclass parameter means that
// the Java side declares these methods static.
const JNINativeMethod kNatives[] = {
    BUBBLE_NATIVE("setGameMusic", "(Ljava/lang/String;)V", storeText<HostNatives::setGameMusic>),
    BUBBLE_NATIVE("setGameID", "(Ljava/lang/String;)V", storeText<HostNatives::setGameID>),
    BUBBLE_NATIVE("setGameVerson", "(Ljava/lang/String;)V", storeText<HostNatives::setGameVerson>),
    BUBBLE_NATIVE("setChannel", "(Ljava/lang/String;)V", storeText<HostNatives::setChannel>),
    BUBBLE_NATIVE("setIMEI", "(Ljava/lang/String;)V", storeText<HostNatives::setIMEI>),
    BUBBLE_NATIVE("setPhoneType", "(Ljava/lang/String;)V", storeText<HostNatives::setPhoneType>),
    BUBBLE_NATIVE("setSimType", "(Ljava/lang/String;)V", storeText<HostNatives::setSimType>),
    BUBBLE_NATIVE("nativeStart", "(II)V", nativeStart),
    BUBBLE_NATIVE("nativeStep", "(I)V", nativeStep),
    BUBBLE_NATIVE("nativePause", "()V", nativePause),
    BUBBLE_NATIVE("nativeResume", "()V", nativeResume),
    BUBBLE_NATIVE("nativeTouch", "(IIFF)V", nativeTouch),
    BUBBLE_NATIVE("nativeBack", "()V", nativeBack),
    BUBBLE_NATIVE("nativeIsEndRequested", "()Z", nativeIsEndRequested),
    BUBBLE_NATIVE("nativeStop", "()V", nativeStop),
    BUBBLE_NATIVE("nativeSelfTest", "(Ljava/lang/String;)Ljava/lang/String;", nativeSelfTest),
    BUBBLE_NATIVE("nativeState", "()Ljava/lang/String;", nativeState),
};

#undef BUBBLE_NATIVE

}  // namespace

bool JniNatives::registerAll(JNIEnv* env, const char* classPath) {
    jclass hostClass = env->FindClass(classPath);
    if (!hostClass) {
        // A failed FindClass leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        engine::log("JniNatives: host class %s not found, no natives registered", classPath);
        return false;
    }
    // One at a time: a host that does not declare one of them (a production
    // host has no self-test) still gets all the others.
    bool all = true;
    for (const JNINativeMethod& native : kNatives) {
        // The count of 1 keeps a failure to one entry. A host without the two test methods gets
        // the other 15 of the 17 and a result of false, so false does not mean that nothing was
        // registered.
        if (env->RegisterNatives(hostClass, &native, 1) != JNI_OK) {
            // Cleared inside the loop, because the next RegisterNatives must not run with the
            // exception of this one still pending.
            env->ExceptionClear();
            engine::log("JniNatives: %s does not declare native %s%s", classPath, native.name,
                        native.signature);
            all = false;
        }
    }
    // Released by hand, so the reference does not last until control returns to Java or the thread
    // detaches.
    env->DeleteLocalRef(hostClass);
    return all;
}

#endif  // ENGINE_HAVE_JNI
