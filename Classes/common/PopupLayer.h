#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "common/PopupShape.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class Button;
}

// The shape every pop-up window shares: a layer holding one layout widget
// (over a dimmer, for most), popping in with the shared animation and wiring
// its buttons when that ends; a button acts on release by the tag its layout
// gives it; closing plays the shared shrink and removes the window.
//
// A window acts once: from the moment its close or a one-shot step (a
// purchase, a scene change) has begun, its buttons ignore every touch.
class PopupLayer : public engine::Layer {
public:
    // The engine's layer set-up, the window's own preparation, then setView.
    bool init() override;

    // Adds `window` to `parent` at `z` and `tag`; false (nothing added) when
    // the window was not made. A parent that already holds a window at `tag`
    // is the opener's to test first.
    static bool openIn(engine::Node* parent, engine::Node* window, int z, int tag);

protected:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    // `name` is the window's class name, used in log lines.
    explicit PopupLayer(const char* name) : name_(name) {}
    ~PopupLayer() override;

    // Allocates a T, makes it the class's open instance, initialises it and
    // hands it to the autorelease pool; null (and no open instance) when the
    // initialisation fails. The destructor clears `instance` only while it
    // still points at that window.
    //
    // `before(window)` runs before the initialisation: it stores what the
    // window builds from (an offer number, a mode, a text).
    template <typename T, typename Before = void (*)(T*)>
    static T* createWindow(
        T*& instance, Before before = [](T*) {}) {
        T* window = new T();
        instance = window;
        window->clearInstance_ = [window, &instance] {
            if (instance == window) instance = nullptr;
        };
        return finishWindow(window, before);
    }
    // The same for a window nobody reaches through a pointer.
    template <typename T, typename Before = void (*)(T*)>
    static T* createWindow(Before before = [](T*) {}) {
        return finishWindow(new T(), before);
    }

    // Runs in init before setView: the window's own set-up that its view
    // builds on (a network question, a parsed answer). Nothing by default.
    virtual void beforeView() {}

    // --- building -------------------------------------------------------
    // Builds the children and calls uiIn.
    virtual void setView() = 0;
    // Starts the pop-in and the button trembles.
    virtual void uiIn() = 0;
    // Wires the window's buttons.
    virtual void buttonShow() = 0;
    // A wired button was released: what its tag does. Tags a window does not
    // list do nothing.
    virtual void onButton(engine::ui::Widget* button) = 0;

    // The standard shape: the layout centred at z 2, tag POPUP_UI_TAG, over
    // a dimmer fading from 50 to 150 in `fadeSeconds`. Null when the layout
    // is missing (logged).
    engine::ui::Widget* addStandardView(const std::string& file, float fadeSeconds = 0.4f);
    // The notice shape: the layout at its own rectangle, z 1, tag
    // POPUP_NOTICE_UI_TAG, over a dimmer at 150 from the start.
    engine::ui::Widget* addNoticeView(const std::string& file);
    // Only the layout widget, anchored in its middle, with `tag` and no
    // dimmer: centred on the window, or where its layout rectangle lies.
    // OWN_Z keeps the z the layout gives it.
    static constexpr int OWN_Z = -1000000;
    engine::ui::Widget* addBareView(const std::string& file, int z, int tag,
                                    bool atLayoutPlace = false);
    // The layout widget, or null.
    engine::ui::Widget* getUI() const;
    // A widget of the layout by name; a miss is logged.
    engine::ui::Widget* findWidget(const std::string& name) const;
    engine::ui::Button* findButton(const std::string& name) const;

    // The shared pop-in on the layout widget, then buttonShow.
    void popIn();
    // One squash-and-stretch of each named button.
    void trembleOnce(std::initializer_list<const char*> names);
    // The squash-and-stretch repeated forever with a 2 s pause.
    void trembleForever(const char* name);
    // Sets the named button's pressed effect (when asked) and routes its
    // touches to touchEvent. Wiring twice is wiring once.
    void wireButton(const char* name, bool setPressedEffect = true, bool pressedEffect = true);

    // --- touches ----------------------------------------------------------
    // Began and cancelled tremble the button (when the window does that);
    // release plays the click (when the window clicks), then onButton.
    // Nothing at all once the window acts no more.
    virtual void touchEvent(engine::Ref* sender, TouchEventType type);
    // Which touches tremble a wired button (both by default).
    void setTrembleOnTouch(bool on) { trembleOnTouch(on, on); }
    void trembleOnTouch(bool began, bool cancelled) {
        trembleOnBegan_ = began;
        trembleOnCancelled_ = cancelled;
    }
    void setClickOnRelease(bool on) { clickOnRelease_ = on; }

    // --- acting once --------------------------------------------------------
    // Marks the start of a close or a one-shot step; false when one has
    // already begun, so the caller does nothing.
    bool beginFinalStep();
    bool isFinished() const { return finished_; }
    // Lets the buttons act again (a step that turned out not to be final).
    void cancelFinalStep() { finished_ = false; }

    // --- closing ------------------------------------------------------------
    // The shared close animation on the layout widget, then `done` (at once
    // when there is no widget). Marks the window as acting no more.
    void closeWithAnimation(std::function<void()> done);
    // Removes the children, then the window from its parent. The caller keeps
    // a reference when it goes on after this.
    void removeWindow();
    // A window whose layout is missing: removes itself in the next frame and
    // runs `followUp` after that, so a flow that waits on it goes on.
    void removeSelfLater(std::function<void()> followUp);

    const char* windowName() const { return name_; }

private:
    template <typename T, typename Before>
    static T* finishWindow(T* window, Before& before) {
        before(window);
        if (!window->init()) {
            window->release();
            return nullptr;
        }
        window->autorelease();
        return window;
    }

    const char* name_;
    int uiTag_ = POPUP_UI_TAG;
    bool trembleOnBegan_ = true;
    bool trembleOnCancelled_ = true;
    bool clickOnRelease_ = false;
    bool finished_ = false;
    std::function<void()> clearInstance_;
};
