// Compiled only when the JNI headers were found at configure time.
#if ENGINE_HAVE_JNI

#include "engine/platform/JniHost.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/platform/HostSignature.h"
#include "engine/platform/Utf8.h"

namespace engine {
namespace {

// Atomic so that setJavaVM can publish the pointer while other threads are in getEnv. While it is
// null, getEnv logs and gives null, which the calls below turn into false, 0 or no call.
std::atomic<JavaVM*> currentVm{nullptr};

// Detaches a thread this module attached once the thread ends, so the VM
// does not keep a dead thread registered.
struct ThreadAttachment {
    // Stays null on a thread that was already attached, so the destructor leaves that thread
    // alone. Being a copy rather than a look at currentVm, it sends the detach to the VM that did
    // the attaching even if setJavaVM was called again since.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local ThreadAttachment attachment;

// Copies the characters out before releasing the VM's buffer. If the VM cannot supply them, the
// exception it raised is cleared and a placeholder returned.
std::string javaString(JNIEnv* env, jstring text) {
    if (!text) return "null";
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return "?";
    }
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// Clears a pending exception; returns its description, empty when none.
std::string takeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return {};
    jthrowable thrown = env->ExceptionOccurred();
    // Has to come before the lookups below, since JNI permits only a few calls while an exception
    // is pending. The local reference in thrown keeps the object usable.
    env->ExceptionClear();
    std::string description = "unknown exception";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString =
        objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (thrown && toString) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck()) description = javaString(env, text);
    }
    // The lookups can fail and toString is Java code that can throw as well. Nothing may stay
    // pending for the caller's next JNI call; in these cases the description stays "unknown
    // exception".
    env->ExceptionClear();
    return description;
}

// Resolves class and method inside a local frame the caller pops.
jmethodID findStaticMethod(JNIEnv* env, const std::string& classPath, const std::string& method,
                           const std::string& signature, jclass* classOut) {
    jclass found = env->FindClass(classPath.c_str());
    if (!found) {
        log("JniHost: class %s not found (%s)", classPath.c_str(), takeException(env).c_str());
        return nullptr;
    }
    jmethodID id = env->GetStaticMethodID(found, method.c_str(), signature.c_str());
    if (!id) {
        log("JniHost: static method %s.%s%s not found (%s)", classPath.c_str(), method.c_str(),
            signature.c_str(), takeException(env).c_str());
        return nullptr;
    }
    *classOut = found;
    return id;
}

}  // namespace

void JniHost::setJavaVM(JavaVM* vm) { currentVm.store(vm); }

JavaVM* JniHost::getJavaVM() { return currentVm.load(); }

JNIEnv* JniHost::getEnv() {
    JavaVM* vm = currentVm.load();
    if (!vm) {
        log("JniHost: no Java VM set");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    // Only JNI_EDETACHED goes on to attach the thread; another error status is logged and gives
    // null.
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        log("JniHost: GetEnv failed (%d)", static_cast<int>(status));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("JniHost: cannot attach the thread to the Java VM");
        return nullptr;
    }
    // Arms the detach at thread end. Later calls on this thread find it attached and return above.
    attachment.vm = vm;
    return env;
}

bool JniHost::hasStaticMethod(const std::string& classPath, const std::string& method,
                              const std::string& signature) {
    JNIEnv* env = getEnv();
    // Four slots cover the longest path: the class, then in takeException the exception, its
    // Object class and its text. A failed push leaves an OutOfMemoryError pending, hence the
    // takeException below.
    if (!env || env->PushLocalFrame(4) != JNI_OK) {
        if (env) takeException(env);
        return false;
    }
    jclass found = nullptr;
    bool present = findStaticMethod(env, classPath, method, signature, &found) != nullptr;
    env->PopLocalFrame(nullptr);
    return present;
}

int JniHost::callStaticIntMethod(const std::string& classPath, const std::string& method,
                                 const std::string& signature) {
    // The call below passes no arguments, so a signature that expects some must be refused before
    // it gets there.
    if (!HostSignature::isIntWithoutArguments(signature)) {
        log("JniHost: refused %s.%s, unsupported signature %s", classPath.c_str(), method.c_str(),
            signature.c_str());
        return 0;
    }
    JNIEnv* env = getEnv();
    if (!env || env->PushLocalFrame(8) != JNI_OK) {
        if (env) takeException(env);
        return 0;
    }
    jint result = 0;
    jclass found = nullptr;
    if (jmethodID id = findStaticMethod(env, classPath, method, signature, &found)) {
        result = env->CallStaticIntMethod(found, id);
        std::string thrown = takeException(env);
        if (!thrown.empty()) {
            log("JniHost: %s.%s threw %s", classPath.c_str(), method.c_str(), thrown.c_str());
            // The value returned by a call that threw is undefined, so it is replaced.
            result = 0;
        }
    }
    // Popped only after the call, because found is a local reference in this frame. Without the
    // pop, references would pile up on a thread that stays in native code.
    env->PopLocalFrame(nullptr);
    return result;
}

void JniHost::callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                   const std::string& signature,
                                   const std::vector<std::string>& stringArgs) {
    if (!HostSignature::isVoidWithStrings(signature, stringArgs.size())) {
        log("JniHost: refused %s.%s, signature %s does not take %zu strings", classPath.c_str(),
            method.c_str(), signature.c_str(), stringArgs.size());
        return;
    }
    JNIEnv* env = getEnv();
    // One slot for each string plus eight for the class and takeException: three strings ask for
    // 11.
    if (!env || env->PushLocalFrame(static_cast<jint>(stringArgs.size()) + 8) != JNI_OK) {
        if (env) takeException(env);
        return;
    }
    jclass found = nullptr;
    if (jmethodID id = findStaticMethod(env, classPath, method, signature, &found)) {
        std::vector<jvalue> args(stringArgs.size());
        bool built = true;
        for (std::size_t i = 0; i < stringArgs.size() && built; ++i) {
            std::u16string text = Utf8::toUtf16(stringArgs[i]);
            // NewString takes a length, so the UTF-16 text needs no terminator and may contain
            // zeros.
            args[i].l = env->NewString(reinterpret_cast<const jchar*>(text.data()),
                                       static_cast<jsize>(text.size()));
            if (!args[i].l) {
                log("JniHost: cannot make argument %zu for %s.%s (%s)", i, classPath.c_str(),
                    method.c_str(), takeException(env).c_str());
                built = false;
            }
        }
        if (built) {
            // The array form lets the number of arguments vary at run time. JNI does not compare
            // the array with the signature, so the check at the top is what keeps the two in step.
            env->CallStaticVoidMethodA(found, id, args.data());
            std::string thrown = takeException(env);
            if (!thrown.empty()) {
                log("JniHost: %s.%s threw %s", classPath.c_str(), method.c_str(), thrown.c_str());
            }
        }
    }
    env->PopLocalFrame(nullptr);
}

}  // namespace engine

#endif  // ENGINE_HAVE_JNI
