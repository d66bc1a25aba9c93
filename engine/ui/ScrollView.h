#pragma once

#include <string>
#include <vector>

#include "engine/ui/Layout.h"

namespace engine::ui {

// A clipping view onto a larger inner container. Children added to the
// scroll view go into the inner container and move with it; the lookups
// below (through a ScrollView pointer) look there too. The inner container is
// at least as large as the view; its position is clamped so that the view
// never shows past its ends.
//
// Dragging: a touch that begins on the view itself drags the container at
// once. A touch claimed by a widget inside it is taken over once the finger
// has moved more than TAKEOVER_DISTANCE points from where it went down
// (measured along the directions the view scrolls): the widget is sent
// CANCELED and the rest of the drag moves the container.
//
// Percentages: vertical 0 shows the top end of the inner container and 100
// its bottom end; horizontal 0 shows the left end and 100 the right end.
// Animated scrolls count frames like actions: started between frames or in
// frame k, a scroll of d seconds moves first in frame k + 1 and arrives in
// frame k + max(1, ceil(d * 60 - 1e-6)); a duration of 0 or less jumps.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    static constexpr float TAKEOVER_DISTANCE = 10;

    static ScrollView* create();
    bool init() override;
    ~ScrollView() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Layout* getInnerContainer() const { return inner_.get(); }
    const Vec2& getInnerContainerPosition() const;

    // --- children live in the inner container ----------------------------------
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const;

    // --- scrolling ------------------------------------------------------------
    // Percentages outside 0 to 100 are clamped; NaN counts as 0.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    void jumpToLeft() { jumpToPercentHorizontal(0); }
    void jumpToRight() { jumpToPercentHorizontal(100); }
    // Attenuated scrolls ease out (progress 1 - (1 - t)^2).
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
    void scrollToTop(float seconds, bool attenuated) {
        scrollToPercentVertical(0, seconds, attenuated);
    }
    void scrollToBottom(float seconds, bool attenuated) {
        scrollToPercentVertical(100, seconds, attenuated);
    }
    bool isAutoScrolling() const { return autoScrolling_; }
    void stopAutoScroll();
    bool isDragging() const { return dragging_; }
    // Widgets inside take touches only within the view, whether or not the
    // view clips its drawing.
    bool isClippingChildren() const override { return true; }
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    void cleanup() override;

protected:
    ScrollView();
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onSizeChanged() override;

    // A finger started dragging the container (any slide has been stopped).
    virtual void onDragStarted() {}
    // The finger that dragged the container lifted.
    virtual void onDragEnded() {}
    // An animated scroll arrived.
    virtual void onAutoScrollEnded() {}

    // Moves the container to `position`, clamped to its range.
    void setInnerPosition(const Vec2& position);
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    // How far the finger of the last drag moved, from where it went down to
    // where it lifted.
    const Vec2& getLastDragOffset() const { return lastDragOffset_; }
    float minInnerX() const;
    float minInnerY() const;

private:
    static float sanePercent(float percent);
    Vec2 clamped(const Vec2& position) const;
    void applyInnerSize();
    void dragBy(const Vec2& delta);
    void beginWatching(Touch* touch);
    void startDragging();
    void finishDrag(bool lifted, const Vec2& location);
    void stepAutoScroll();
    float distanceAlongDirection(const Vec2& offset) const;

    RefPtr<Layout> inner_;
    Size requestedInnerSize_;
    Direction direction_ = Direction::VERTICAL;

    int watchedTouchId_ = -1;
    Vec2 watchStart_;
    bool dragging_ = false;
    Vec2 lastDragOffset_;

    bool autoScrolling_ = false;
    Vec2 autoStart_;
    Vec2 autoTarget_;
    float autoFrames_ = 0;
    int autoTotalSteps_ = 0;
    int autoSteps_ = 0;
    bool autoAttenuated_ = false;
};

}  // namespace engine::ui
