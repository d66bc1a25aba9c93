#pragma once

#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

// Children of a pop-up window of the standard shape: the layout widget over a
// dimmer.
constexpr int POPUP_MASK_TAG = 1;
constexpr int POPUP_UI_TAG = 2;
// The notice shape: the widget at z 1, the dimmer at z 0.
constexpr int POPUP_NOTICE_UI_TAG = 0;
constexpr int POPUP_NOTICE_MASK_TAG = 10;

// The common build of the pop-up windows, written once for all of them.
class PopupShape {
public:
    PopupShape() = delete;

    static constexpr int DIMMER_START_OPACITY = 50;
    static constexpr int DIMMER_OPACITY = 150;

    // Standard shape: loads `file`, anchors its root in the middle at the
    // centre of the visible window and adds it at z 2, tag POPUP_UI_TAG (when
    // it loads; a miss is logged); adds a black dimmer the size of the visible
    // window at z 1, tag POPUP_MASK_TAG fading from 50 to 150 in
    // `fadeSeconds`. Returns the widget or null.
    static engine::ui::Widget* addCentred(engine::Node* window, const std::string& file,
                                          float fadeSeconds);
    // The standard shape's dimmer alone: black, the size of the visible
    // window, at z 1, tag POPUP_MASK_TAG, fading from 50 to 150.
    static void addFadingDimmer(engine::Node* window, float fadeSeconds);
    // Notice shape: the widget anchored in the middle where its layout
    // rectangle lies, z 1, tag POPUP_NOTICE_UI_TAG; the dimmer at opacity 150
    // at once, z 0, tag POPUP_NOTICE_MASK_TAG. Returns the widget or null.
    static engine::ui::Widget* addNotice(engine::Node* window, const std::string& file);

    // The window's child with `tag` when it is a widget, else null.
    static engine::ui::Widget* widgetAt(const engine::Node* window, int tag);
    // Deep lookup by name under `root`; a miss (or a null root) is logged with
    // `owner` and gives null.
    static engine::ui::Widget* find(engine::Node* root, const std::string& name, const char* owner);
    // The same, and the widget must be a T (a wrong type is logged too).
    template <typename T>
    static T* findAs(engine::Node* root, const std::string& name, const char* owner) {
        engine::ui::Widget* widget = find(root, name, owner);
        if (!widget) return nullptr;
        T* typed = dynamic_cast<T*>(widget);
        if (!typed) engine::log("%s: widget %s has another type", owner, name.c_str());
        return typed;
    }
};
