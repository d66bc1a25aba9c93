#pragma once

#include <functional>
#include <type_traits>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

// The animations the windows and buttons share. Each runs engine actions on
// the node handed in; when the node's actions are stopped (or the node is
// removed with cleanup) before the end, the rest, call-back included, does not
// happen. A call-back on a target runs only while the target still exists,
// and a null call-back calls nothing.
class CommonUseAction {
public:
    CommonUseAction() = delete;

    using Callback = std::function<void()>;
    // Not deduced, so a null call-back or a base-class method fits too.
    template <typename T>
    using Method = std::type_identity_t<void (T::*)()>;

    // Squash-and-stretch, eleven 0.1 s steps ending at scale 1, then the call-back.
    static void buttonTrembleAction(engine::Node* node, Callback callback);
    // The same steps without call-back; with `forever`, each run is followed by
    // a 2 s pause and the cycle repeats until the node's actions stop.
    static void buttonTrembleActionForever(engine::Node* node, bool forever);
    // The same around the base scale `scale` instead of 1.
    static void buttonTrembleActionForever(engine::Node* node, bool forever, float scale);
    // Pop-in from scale 0.1 and opacity 0 to scale 1 and opacity 255; the
    // call-back comes with the end of the scaling (1.09 s).
    static void windowTrembleAction(engine::Node* node, Callback callback);
    // Fade to 0 and shrink to 0.01 in 0.3 s, then the call-back; removes
    // nothing itself.
    static void closeWindowTrembleAction(engine::Node* node, Callback callback);

    // The forms with a target (a window, mostly): the call-back runs only
    // while the target exists.
    static void buttonTrembleAction(engine::Node* node, engine::Ref* target, Callback callback) {
        buttonTrembleAction(node, whileAlive(target, std::move(callback)));
    }
    static void windowTrembleAction(engine::Node* node, engine::Ref* target, Callback callback) {
        windowTrembleAction(node, whileAlive(target, std::move(callback)));
    }
    static void closeWindowTrembleAction(engine::Node* node, engine::Ref* target,
                                         Callback callback) {
        closeWindowTrembleAction(node, whileAlive(target, std::move(callback)));
    }

    template <typename T>
    static void buttonTrembleAction(engine::Node* node, T* target, Method<T> callback) {
        buttonTrembleAction(node, bind(target, callback));
    }
    template <typename T>
    static void windowTrembleAction(engine::Node* node, T* target, Method<T> callback) {
        windowTrembleAction(node, bind(target, callback));
    }
    template <typename T>
    static void closeWindowTrembleAction(engine::Node* node, T* target, Method<T> callback) {
        closeWindowTrembleAction(node, bind(target, callback));
    }

private:
    static Callback whileAlive(engine::Ref* target, Callback callback) {
        if (!target || !callback) return callback;
        engine::WeakPtr<engine::Ref> weak(target);
        return [weak, callback = std::move(callback)] {
            if (weak.get()) callback();
        };
    }
    // Holds the target weakly: a target destroyed before the end is not called.
    template <typename T>
    static Callback bind(T* target, Method<T> callback) {
        static_assert(std::is_base_of_v<engine::Ref, T>, "call-back targets are engine objects");
        if (!target || !callback) return nullptr;
        engine::WeakPtr<T> weak(target);
        return [weak, callback] {
            if (T* alive = weak.get()) (alive->*callback)();
        };
    }
};
