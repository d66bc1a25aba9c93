#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

namespace engine::ui {

// A node that can take touches. A touch-enabled widget registers one
// one-by-one touch listener with scene-graph priority (the topmost drawn
// widget is asked first) and claims and swallows a touch that begins on its
// content rectangle while it is enabled, visible with every ancestor and
// inside every clipping ancestor. Release inside gives ENDED, release outside
// CANCELED; MOVED follows the finger wherever it goes. Opacity never affects
// hits. Widgets cascade their opacity to their children.
//
// A widget's pictures and labels are drawn with it but are not children, so
// getChildren, getChildByTag and removeAllChildren see only what was added.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // --- touches -----------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // On by default.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Look only: a widget that is not bright shows its disabled look.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    // True while a claimed touch is held over the widget.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    // The callback may remove the widget, its parent or itself.
    void addTouchEventListener(TouchCallback callback);
    // Called after ENDED.
    void addClickEventListener(ClickCallback callback);

    // Whether a world point lies on the content rectangle (edges included).
    // A widget with no area, or flattened to a line by its transform, is hit
    // nowhere.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether every clipping ancestor (clipping widgets, ClippingNodes) shows
    // the point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Visible itself and with every ancestor.
    bool isVisibleInTree() const;
    // Clipping widgets hide what their children draw outside their rectangle.
    virtual bool isClippingChildren() const { return false; }

    // World positions of the current (or last) touch.
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }
    bool isTouchInProgress() const { return touchActive_; }
    // The current touch was taken over by a scroll container.
    bool isTouchYielded() const { return yielded_; }

    // A scroll container calls this to take the current touch over: the
    // widget is sent CANCELED and the rest of the touch goes to `owner`.
    void yieldTouchTo(Widget* owner);

    // --- size ----------------------------------------------------------------
    // An explicit size turns off adapting to the content (pictures stretch).
    void setContentSize(const Size& size) override;
    // With `ignore` the content size follows the widget's picture or text.
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreContentSize_; }

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              std::uint8_t displayedOpacity) override;

    // Pictures and labels drawn with the widget, in drawing order.
    const std::vector<RefPtr<Node>>& getRenderers() const { return renderers_; }

protected:
    Widget();

    // Every touch of a widget inside this one passes through here first, in
    // each phase, from the innermost container outwards.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A claimed touch was released over the widget; runs before ENDED is sent.
    virtual void onReleasedInside() {}
    // The highlighted, enabled or bright flag changed.
    virtual void onPressStateChanged() {}
    // The content size changed.
    virtual void onSizeChanged() {}
    // The size the content asks for while adapting to it.
    virtual Size getNaturalSize() const { return getContentSize(); }
    // Re-reads the natural size while adapting to the content.
    void updateSizeFromContent();

    void addRenderer(Node* renderer);
    void removeRenderer(Node* renderer);
    void clearRenderers() { renderers_.clear(); }
    bool isWorldPointInside(const Vec2& worldPoint) const;

private:
    void registerTouchListener();
    void unregisterTouchListener();
    void sendTouchEvent(TouchEventType type);
    void propagateToContainers(TouchEventType type, Touch* touch);
    void resetTouchState();
    bool ownsTouch(const Touch* touch) const;

    RefPtr<EventListenerTouchOneByOne> touchListener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool ignoreContentSize_ = false;

    bool touchActive_ = false;
    int touchId_ = -1;
    bool yielded_ = false;
    WeakPtr<Widget> touchOwner_;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;

    std::vector<RefPtr<Node>> renderers_;
};

}  // namespace engine::ui
