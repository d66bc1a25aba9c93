/*
 * Turns the dispatcher's touch callbacks into BEGAN, MOVED, ENDED and CANCELED for a widget, and
 * manages its content size and extra renderers. A claimed touch is followed by its id; in each
 * phase the enclosing widgets see it first through interceptTouchEvent. One of them may call
 * yieldTouchTo, after which this widget only forwards the touch to the new owner. touchActive_,
 * touchId_, yielded_ and touchOwner_ describe the claim and are reset together. The touch handlers
 * read the flags again after the containers have run, since these may have ended the claim.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Rect.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"

namespace engine::ui {

Widget::Widget() = default;

Widget* Widget::create() {
    auto* widget = new Widget();
    if (!widget->init()) {
        // Deleted directly, because the widget has not been handed to autorelease yet.
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

bool Widget::init() {
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    return true;
}

Widget::~Widget() {
    if (touchListener_) {
        unregisterTouchListener();
        // The lambdas hold a plain pointer to this widget. Emptying them keeps a listener that
        // someone else still references from calling into a destroyed object.
        touchListener_->onTouchBegan = nullptr;
        touchListener_->onTouchMoved = nullptr;
        touchListener_->onTouchEnded = nullptr;
        touchListener_->onTouchCancelled = nullptr;
    }
}

// --- flags -------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        registerTouchListener();
    } else {
        unregisterTouchListener();
        // A touch held at this moment is forgotten without a CANCELED event.
        resetTouchState();
    }
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    // Without a listener the flag is just stored; registerTouchListener applies it later.
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Set directly instead of through setHighlighted, so onPressStateChanged runs once for both
    // changes.
    if (!enabled) highlighted_ = false;
    onPressStateChanged();
}

void Widget::setBright(bool bright) {
    if (bright == bright_) return;
    bright_ = bright;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    // onTouchMoved calls this for each move, so the test limits onPressStateChanged to real
    // changes.
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

void Widget::addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

void Widget::addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

// --- hit testing ---------------------------------------------------------------

bool Widget::isWorldPointInside(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    // The negated form also rejects a NaN size.
    if (!(size.width > 0 && size.height > 0)) return false;
    AffineTransform toWorld = getNodeToWorldTransform();
    // A scale of 0 on either axis makes the determinant 0, and such a transform has no inverse to
    // bring the point into local space.
    float det = toWorld.a * toWorld.d - toWorld.b * toWorld.c;
    if (det == 0 || !std::isfinite(det)) return false;
    Vec2 local = toWorld.inverse().apply(worldPoint);
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool Widget::hitTest(const Vec2& worldPoint) const { return isWorldPointInside(worldPoint); }

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Starts at the parent, as a widget's own clipping affects its children and not itself.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (const auto* widget = dynamic_cast<const Widget*>(node)) {
            // Uses the plain rectangle test, so a subclass that overrides hitTest does not change
            // its clipping area.
            if (widget->isClippingChildren() && !widget->isWorldPointInside(worldPoint)) {
                return false;
            }
        } else if (const auto* clipper = dynamic_cast<const ClippingNode*>(node)) {
            if (!clipper->containsWorldPoint(worldPoint)) return false;
        }
    }
    return true;
}

bool Widget::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// --- size --------------------------------------------------------------------

void Widget::setContentSize(const Size& size) {
    // An explicit size has to clear this flag, or the next updateSizeFromContent would replace it
    // with the natural size.
    ignoreContentSize_ = false;
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreContentSize_ = ignore;
    updateSizeFromContent();
}

void Widget::updateSizeFromContent() {
    if (!ignoreContentSize_) {
        // The size stays, but the content may have changed, so subclasses still get the chance to
        // lay it out again.
        onSizeChanged();
        return;
    }
    // Calls Node's version because Widget::setContentSize would switch adapting off.
    Node::setContentSize(getNaturalSize());
    onSizeChanged();
}

// --- renderers -------------------------------------------------------------------

void Widget::addRenderer(Node* renderer) {
    if (renderer) renderers_.emplace_back(renderer);
}

void Widget::removeRenderer(Node* renderer) {
    std::erase_if(renderers_, [&](const RefPtr<Node>& r) { return r.get() == renderer; });
}

void Widget::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                  std::uint8_t displayedOpacity) {
    Node::draw(renderer, nodeToWorld, displayedOpacity);
    for (const RefPtr<Node>& node : renderers_)
        node->visit(renderer, nodeToWorld, displayedOpacity);
}

// --- scene life cycle -----------------------------------------------------------

void Widget::onEnter() {
    Node::onEnter();
    // A cleanup (removal from an earlier parent) drops the listener; a widget
    // that is added again takes touches again.
    if (touchEnabled_) registerTouchListener();
}

void Widget::onExit() {
    // Moves and ends of a touch held until now fail ownsTouch afterwards, and no CANCELED is sent.
    resetTouchState();
    Node::onExit();
}

// --- touch listener ------------------------------------------------------------

void Widget::registerTouchListener() {
    // The listener is made once and reused. setTouchEnabled and onEnter can both call this, and
    // the isRegistered test below prevents a second registration.
    if (!touchListener_) {
        EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
        // Captures a plain pointer on purpose: a RefPtr would form a cycle with touchListener_ and
        // neither object would be freed.
        listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        touchListener_ = listener;
    }
    touchListener_->setSwallowTouches(swallowTouches_);
    if (!touchListener_->isRegistered()) {
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            touchListener_.get(), this);
    }
}

void Widget::unregisterTouchListener() {
    if (touchListener_ && touchListener_->isRegistered()) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_.get());
    }
}

void Widget::resetTouchState() {
    touchActive_ = false;
    touchId_ = -1;
    yielded_ = false;
    touchOwner_ = WeakPtr<Widget>();
    // Comes last, so that onPressStateChanged already sees the touch as over.
    if (highlighted_) setHighlighted(false);
}

bool Widget::ownsTouch(const Touch* touch) const {
    return touchActive_ && touch && touch->getID() == touchId_;
}

void Widget::sendTouchEvent(TouchEventType type) {
    // Copies: the callback may replace itself or release this widget's owner.
    RefPtr<Widget> self(this);
    if (touchCallback_) {
        TouchCallback callback = touchCallback_;
        callback(this, type);
    }
    // clickCallback_ is looked up after the touch callback has run, so a click listener set or
    // removed there takes effect for this same release.
    if (type == TouchEventType::ENDED && clickCallback_) {
        ClickCallback callback = clickCallback_;
        callback(this);
    }
}

void Widget::propagateToContainers(TouchEventType type, Touch* touch) {
    RefPtr<Widget> self(this);
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* container = dynamic_cast<Widget*>(node);
        if (!container) continue;
        RefPtr<Widget> hold(container);
        container->interceptTouchEvent(type, this, touch);
        // Outer containers no longer see this phase once an inner one has taken the touch or the
        // claim has ended.
        if (yielded_ || !touchActive_) return;
    }
}

void Widget::interceptTouchEvent(TouchEventType, Widget*, Touch*) {}

void Widget::yieldTouchTo(Widget* owner) {
    if (!touchActive_ || yielded_) return;
    // Set before CANCELED is sent, so a nested call returns at once. touchActive_ stays true,
    // because the rest of the touch still arrives here and must be forwarded.
    yielded_ = true;
    // Held weakly: if the owner is destroyed in mid-touch, get() gives null and the handlers
    // forward nothing.
    touchOwner_ = WeakPtr<Widget>(owner);
    setHighlighted(false);
    sendTouchEvent(TouchEventType::CANCELED);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // One touch at a time: a second finger is refused while the first is held, and returning false
    // leaves it to other listeners.
    if (touchActive_ || !touchEnabled_ || !enabled_ || !isVisibleInTree()) return false;
    const Vec2& location = touch->getLocation();
    if (!hitTest(location) || !isClippingParentContainsPoint(location)) return false;
    // The claim is recorded before the containers are asked, as yieldTouchTo does nothing without
    // an active touch.
    touchActive_ = true;
    touchId_ = touch->getID();
    yielded_ = false;
    touchBeganPosition_ = touchMovePosition_ = location;
    setHighlighted(true);
    propagateToContainers(TouchEventType::BEGAN, touch);
    if (touchActive_ && !yielded_) sendTouchEvent(TouchEventType::BEGAN);
    // Stays true even when a container took the touch over, since this listener must keep
    // receiving it to pass it on.
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!ownsTouch(touch)) return;
    RefPtr<Widget> self(this);
    touchMovePosition_ = touch->getLocation();
    if (yielded_) {
        if (Widget* owner = touchOwner_.get()) {
            RefPtr<Widget> hold(owner);
            owner->interceptTouchEvent(TouchEventType::MOVED, this, touch);
        }
        return;
    }
    // Only the highlight depends on the finger being over the widget; MOVED is sent outside it
    // too.
    setHighlighted(hitTest(touchMovePosition_) &&
                   isClippingParentContainsPoint(touchMovePosition_));
    propagateToContainers(TouchEventType::MOVED, touch);
    if (touchActive_ && !yielded_) sendTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!ownsTouch(touch)) return;
    RefPtr<Widget> self(this);
    touchEndPosition_ = touch->getLocation();
    if (yielded_) {
        // Read before the reset, which clears touchOwner_.
        Widget* owner = touchOwner_.get();
        resetTouchState();
        if (owner) {
            RefPtr<Widget> hold(owner);
            owner->interceptTouchEvent(TouchEventType::ENDED, this, touch);
        }
        return;
    }
    // Decided before the containers run, so one that moves its content in response cannot change
    // the result.
    bool inside = hitTest(touchEndPosition_) && isClippingParentContainsPoint(touchEndPosition_);
    propagateToContainers(TouchEventType::ENDED, touch);
    // Saved before the reset wipes the flags. The reset itself precedes the callbacks, so they
    // find isTouchInProgress false and the highlight gone.
    bool stillOurs = touchActive_ && !yielded_;
    resetTouchState();
    if (!stillOurs) return;
    if (inside) onReleasedInside();
    // A press that slides off before release gives CANCELED, which also means no click.
    sendTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (!ownsTouch(touch)) return;
    RefPtr<Widget> self(this);
    touchEndPosition_ = touch->getLocation();
    if (yielded_) {
        Widget* owner = touchOwner_.get();
        resetTouchState();
        if (owner) {
            RefPtr<Widget> hold(owner);
            owner->interceptTouchEvent(TouchEventType::CANCELED, this, touch);
        }
        return;
    }
    // Follows the path of onTouchEnded without a hit test: a cancelled touch never reaches
    // onReleasedInside or the click callback, even with the finger over the widget.
    propagateToContainers(TouchEventType::CANCELED, touch);
    bool stillOurs = touchActive_ && !yielded_;
    resetTouchState();
    if (stillOurs) sendTouchEvent(TouchEventType::CANCELED);
}

}  // namespace engine::ui
