/*
 * Moves an inner layout beneath a fixed view by jumps, by frame-counted slides or by a finger. All
 * three go through setInnerPosition, which clamps, so each axis stays between its minimum (view
 * size less inner size) and 0. Fingers arrive through the view's own touch handlers or, for
 * widgets inside, through interceptTouchEvent; both paths share the watched touch id, its start
 * point and the dragging flag. A jump, a new slide or a drag first stops a running slide, so two
 * sources never move the layout at once. init must have created the inner layout before children
 * or positions are used.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"

namespace engine::ui {
namespace {

const std::string AUTO_SCROLL_KEY = "ui.ScrollView.autoScroll";

}  // namespace

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    inner_ = Layout::create();
    if (!inner_) return false;
    inner_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // The call is qualified because this class's own addChild forwards to inner_, which would make
    // the container its own child.
    Layout::addChild(inner_.get(), 0, Node::INVALID_TAG);
    setClippingEnabled(true);
    setTouchEnabled(true);
    applyInnerSize();
    return true;
}

// --- children ------------------------------------------------------------------

void ScrollView::addChild(Node* child) { inner_->addChild(child); }

void ScrollView::addChild(Node* child, int localZOrder) { inner_->addChild(child, localZOrder); }

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Only children of the container are removed there. Anything else, null included, goes to
    // Layout, which holds the container itself as a child.
    if (child && child->getParent() == inner_.get()) {
        inner_->removeChild(child, cleanup);
    } else {
        Layout::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::removeChildByTag(int tag, bool cleanup) { inner_->removeChildByTag(tag, cleanup); }

void ScrollView::removeChildByName(const std::string& name, bool cleanup) {
    inner_->removeChildByName(name, cleanup);
}

Node* ScrollView::getChildByTag(int tag) const { return inner_->getChildByTag(tag); }

Node* ScrollView::getChildByName(const std::string& name) const {
    return inner_->getChildByName(name);
}

const std::vector<Node*>& ScrollView::getChildren() const { return inner_->getChildren(); }

std::size_t ScrollView::getChildrenCount() const { return inner_->getChildrenCount(); }

// --- geometry --------------------------------------------------------------------

void ScrollView::setDirection(Direction direction) { direction_ = direction; }

void ScrollView::setInnerContainerSize(const Size& size) {
    // The request is kept apart from the applied size, so it survives view changes: a requested
    // height of 300 becomes 400 in a view 400 high and returns to 300 when the view shrinks to
    // 200.
    requestedInnerSize_ = size;
    applyInnerSize();
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::cleanup() {
    stopAutoScroll();
    // Passing false ends the drag without onDragEnded, so cleanup cannot set off a new slide from
    // that hook; the location is then unused.
    finishDrag(false, watchStart_);
    Layout::cleanup();
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // The size can change before init has made the container; init applies the size itself later.
    if (inner_) applyInnerSize();
}

void ScrollView::applyInnerSize() {
    if (!inner_) return;
    const Size& view = getContentSize();
    Size size(std::max(requestedInnerSize_.width, view.width),
              std::max(requestedInnerSize_.height, view.height));
    inner_->setContentSize(size);
    // A new size shows the top-left end.
    inner_->setPosition(0, minInnerY());
}

float ScrollView::minInnerX() const {
    // A view 200 wide over a container 500 wide gives -300, which shows the right end. The cap at
    // 0 also keeps the lower bound valid for std::clamp.
    return std::min(0.0f, getContentSize().width - inner_->getContentSize().width);
}

float ScrollView::minInnerY() const {
    return std::min(0.0f, getContentSize().height - inner_->getContentSize().height);
}

Vec2 ScrollView::clamped(const Vec2& position) const {
    auto clampAxis = [](float value, float low) {
        // std::clamp would pass NaN through, so NaN becomes the low bound: the right end
        // horizontally, the top end vertically.
        if (std::isnan(value)) return low;
        return std::clamp(value, low, 0.0f);
    };
    return Vec2(clampAxis(position.x, minInnerX()), clampAxis(position.y, minInnerY()));
}

void ScrollView::setInnerPosition(const Vec2& position) { inner_->setPosition(clamped(position)); }

float ScrollView::sanePercent(float percent) {
    if (std::isnan(percent)) return 0;
    return std::clamp(percent, 0.0f, 100.0f);
}

// --- percentages -------------------------------------------------------------------

void ScrollView::jumpToPercentVertical(float percent) {
    // A slide left running would overwrite the jump on its next step.
    stopAutoScroll();
    Vec2 position = inner_->getPosition();
    // The vertical scale is inverted because y grows upwards. With a minimum of -200, 0 percent
    // gives -200 (top), 25 gives -150 and 100 gives 0 (bottom).
    position.y = minInnerY() * (1 - sanePercent(percent) / 100);
    setInnerPosition(position);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    Vec2 position = inner_->getPosition();
    // No inversion here: with a minimum of -300, 25 percent gives -75.
    position.x = minInnerX() * sanePercent(percent) / 100;
    setInnerPosition(position);
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    stopAutoScroll();
    setInnerPosition(Vec2(minInnerX() * sanePercent(percent.x) / 100,
                          minInnerY() * (1 - sanePercent(percent.y) / 100)));
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    // Starting from the current position keeps the other axis still, even if an earlier slide was
    // moving it.
    Vec2 target = inner_->getPosition();
    target.y = minInnerY() * (1 - sanePercent(percent) / 100);
    startAutoScroll(target, seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    Vec2 target = inner_->getPosition();
    target.x = minInnerX() * sanePercent(percent) / 100;
    startAutoScroll(target, seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated) {
    startAutoScroll(Vec2(minInnerX() * sanePercent(percent.x) / 100,
                         minInnerY() * (1 - sanePercent(percent.y) / 100)),
                    seconds, attenuated);
}

float ScrollView::getScrolledPercentVertical() const {
    float low = minInnerY();
    // Inverse of the jump formula: -150 over a minimum of -200 gives 25. When the container fits
    // the view there is no range to divide by, and the result is 0.
    return low == 0 ? 0 : (1 - inner_->getPositionY() / low) * 100;
}

float ScrollView::getScrolledPercentHorizontal() const {
    float low = minInnerX();
    return low == 0 ? 0 : inner_->getPositionX() / low * 100;
}

// --- animated scrolling ----------------------------------------------------------------

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    stopAutoScroll();
    // Written as a negated comparison so that NaN also takes the jump. onAutoScrollEnded then runs
    // before this call returns.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        setInnerPosition(target);
        onAutoScrollEnded();
        return;
    }
    autoStart_ = inner_->getPosition();
    // An unclamped target would make the slide reach the end early and stand still for its
    // remaining steps.
    autoTarget_ = clamped(target);
    autoFrames_ = seconds * 60;
    // The small subtraction stops rounding just above a whole number from adding a step. 0.3
    // seconds takes 18 steps, 0.02 seconds (1.2 frames) takes 2, and very short slides still take
    // 1.
    autoTotalSteps_ = std::max(1, static_cast<int>(std::ceil(autoFrames_ - 1e-6f)));
    autoSteps_ = 0;
    autoAttenuated_ = attenuated;
    autoScrolling_ = true;
    schedule([this](float) { stepAutoScroll(); }, AUTO_SCROLL_KEY);
}

void ScrollView::stopAutoScroll() {
    // Repeated calls are harmless. A slide stopped here does not report onAutoScrollEnded; only
    // arrival does.
    if (!autoScrolling_) return;
    autoScrolling_ = false;
    unschedule(AUTO_SCROLL_KEY);
}

void ScrollView::stepAutoScroll() {
    if (!autoScrolling_) return;
    ++autoSteps_;
    float progress = std::min(1.0f, static_cast<float>(autoSteps_) / autoFrames_);
    // The last step lands exactly on the target even if the step count was rounded down. For 1.2
    // frames, progress is about 0.83 and then 1.
    if (autoSteps_ >= autoTotalSteps_) progress = 1;
    // Halfway through, eased progress is already 0.75.
    if (autoAttenuated_) progress = 1 - (1 - progress) * (1 - progress);
    // Each position is computed from the start point, so rounding errors do not add up over the
    // steps.
    setInnerPosition(autoStart_ + (autoTarget_ - autoStart_) * progress);
    if (autoSteps_ < autoTotalSteps_) return;
    // Stopping comes before the hook, so a new slide started inside the hook is not cancelled
    // here.
    stopAutoScroll();
    onAutoScrollEnded();
}

// --- dragging ---------------------------------------------------------------------

float ScrollView::distanceAlongDirection(const Vec2& offset) const {
    switch (direction_) {
    case Direction::VERTICAL:
        return std::fabs(offset.y);
    case Direction::HORIZONTAL:
        return std::fabs(offset.x);
    case Direction::BOTH:
        // Straight-line distance: a move of (6, 8) counts as 10, which is not yet more than
        // TAKEOVER_DISTANCE.
        return offset.getLength();
    case Direction::NONE:
        break;
    }
    return 0;
}

void ScrollView::dragBy(const Vec2& delta) {
    Vec2 move = delta;
    if (direction_ == Direction::VERTICAL) move.x = 0;
    if (direction_ == Direction::HORIZONTAL) move.y = 0;
    // Movement past an end is discarded, so the container follows at once when the finger turns
    // back.
    setInnerPosition(inner_->getPosition() + move);
}

void ScrollView::beginWatching(Touch* touch) {
    // The newest finger wins; an older drag whose end never came is dropped.
    // A tap on a child does not stop a slide; only a drag does.
    watchedTouchId_ = touch->getID();
    watchStart_ = touch->getLocation();
    // The older drag is dropped without onDragEnded.
    dragging_ = false;
}

void ScrollView::startDragging() {
    stopAutoScroll();
    // Set before the hook, so isDragging() is already true inside it.
    dragging_ = true;
    onDragStarted();
}

void ScrollView::finishDrag(bool lifted, const Vec2& location) {
    // The state is cleared before onDragEnded runs, so the hook sees no drag in progress and may
    // start a slide.
    bool wasDragging = dragging_;
    dragging_ = false;
    watchedTouchId_ = -1;
    if (!wasDragging || !lifted) return;
    // Must be stored before the hook, which can read it. It covers both axes whatever the
    // direction: down at (100, 50) and up at (40, 60) gives (-60, 10).
    lastDragOffset_ = location - watchStart_;
    onDragEnded();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (direction_ == Direction::NONE) return;
    switch (type) {
    case TouchEventType::BEGAN:
        beginWatching(touch);
        break;
    case TouchEventType::MOVED:
        if (touch->getID() != watchedTouchId_) return;
        if (!dragging_) {
            if (distanceAlongDirection(touch->getLocation() - watchStart_) <= TAKEOVER_DISTANCE) {
                return;
            }
            RefPtr<ScrollView> self(this);
            startDragging();
            sender->yieldTouchTo(this);
        }
        // Only this event's movement is applied, not the distance used up before takeover. Two
        // moves of 6 points along the scroll direction shift the container by 6, not 12.
        dragBy(touch->getDelta());
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        // Cancelling counts as lifting, so onDragEnded follows a real drag either way. After a
        // mere tap this only forgets the finger.
        if (touch->getID() == watchedTouchId_) finishDrag(true, touch->getLocation());
        break;
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    // A touch on the view itself needs no takeover distance, so even a still finger stops a slide.
    if (direction_ != Direction::NONE && isTouchInProgress()) {
        beginWatching(touch);
        startDragging();
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    // Keeps the view alive through Layout's handling, because members are read afterwards.
    RefPtr<ScrollView> self(this);
    Layout::onTouchMoved(touch, event);
    if (!dragging_ || touch->getID() != watchedTouchId_) return;
    // An outer scroll container may have taken this touch over just now.
    if (!isTouchInProgress() || isTouchYielded()) {
        // The touch now belongs to someone else, so the drag ends without onDragEnded.
        finishDrag(false, touch->getLocation());
        return;
    }
    dragBy(touch->getDelta());
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<ScrollView> self(this);
    // Decided before Layout handles the end, which may change the touch state being asked about.
    bool mine = touch->getID() == watchedTouchId_ && dragging_ && !isTouchYielded();
    Layout::onTouchEnded(touch, event);
    if (mine) finishDrag(true, touch->getLocation());
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<ScrollView> self(this);
    bool mine = touch->getID() == watchedTouchId_ && dragging_ && !isTouchYielded();
    Layout::onTouchCancelled(touch, event);
    // As in interceptTouchEvent, a cancelled drag still runs onDragEnded.
    if (mine) finishDrag(true, touch->getLocation());
}

}  // namespace engine::ui
