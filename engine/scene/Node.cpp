/*
 * Implements the tree of nodes: ownership of children, transforms, life cycle, timed work and
 * drawing. A parent retains its children in one list, where removals leave null holes and
 * additions may land out of order; the list is compacted and sorted when it is next needed in
 * drawing order. Enter, exit and cleanup pass from parent to children, and since callbacks may
 * change the tree meanwhile, those walks hold references and check parentage again. Actions,
 * callbacks and listeners live in the Director's managers under the node's pointer, are paused
 * while it is not running, and are dropped by cleanup or the destructor.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

// Shares its key space with callbacks scheduled by hand: unschedule("update") also stops
// scheduleUpdate.
const std::string UPDATE_KEY = "update";
constexpr std::size_t FIRST_CHILDREN_CAPACITY = 4;

std::uint64_t nextOrderOfArrival() {
    // One counter serves all parents; its growing values settle the order of siblings with equal
    // z.
    static std::uint64_t counter = 0;
    return ++counter;
}

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

// Calls `visit` on a retained copy of a child list, so callbacks may change the
// original; the slots of removed children (null) are left out. Most nodes have
// none or a few children: those are copied on the stack.
template <typename Visit>
void forEachRetained(const std::vector<Node*>& children, Visit visit) {
    if (children.empty()) return;
    constexpr std::size_t ON_STACK = 8;
    // Holes count towards the size, so a list of 9 slots goes to the heap even if few children
    // remain in it.
    if (children.size() <= ON_STACK) {
        RefPtr<Node> held[ON_STACK];
        std::size_t count = 0;
        for (Node* child : children) {
            if (child) held[count++] = child;
        }
        // A child removed by an earlier visit is still in the copy and gets visited, which is why
        // the callers compare its parent_ again.
        for (std::size_t i = 0; i < count; ++i) visit(held[i].get());
        return;
    }
    std::vector<RefPtr<Node>> held;
    held.reserve(children.size());
    for (Node* child : children) {
        if (child) held.emplace_back(child);
    }
    for (const RefPtr<Node>& child : held) visit(child.get());
}

}  // namespace

Node::Node() = default;

Node* Node::create() {
    auto* node = new Node;
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Node::init() { return true; }

Node::~Node() {
    // The managers know this node by its raw pointer, so their entries must go before the memory
    // does.
    actionManager()->forgetTarget(this);
    scheduler()->forgetTarget(this);
    dispatcher()->removeEventListenersForTarget(this);
    // Swapped out first, so code run by a child's destruction finds the list empty. The children
    // get no exit or cleanup calls here.
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) {
        if (!child) continue;
        // Another owner may keep the child alive after this node is gone; it must not keep a
        // dangling parent.
        child->parent_ = nullptr;
        child->release();
    }
    if (userObject_) userObject_->release();
}

// --- hierarchy -----------------------------------------------------------------

void Node::addChild(Node* child) { insertChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) { insertChild(child, localZOrder); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the insertion, because a running parent calls onEnter from there and that code
    // may look at the tag.
    if (child) child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: null child");
        return;
    }
    // A child is not moved from one parent to another; it has to be removed first. As detachChild
    // keeps the link until its end, adding the child elsewhere from its own exit callbacks is
    // refused too.
    if (child->parent_) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    // Starts at this node itself, so adding a node to itself is caught along with longer cycles.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            log("Node::addChild: a node cannot be its own descendant");
            return;
        }
    }
    // The list's own reference, given back by detachChild, removeAllChildrenWithCleanup or the
    // destructor.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    // Removals leave holes; many of them are closed before the list grows on.
    if (holes_ * 2 > children_.size()) closeHoles();
    // Most children come last in drawing order (the newest of the highest z):
    // the list stays in order without a sort.
    const Node* last = children_.empty() ? nullptr : children_.back();
    // After a last child of z 5, adding z 0 marks the list dirty, while adding z 5 does not, since
    // the newer arrival belongs after its equals. A hole in the last slot tells nothing about the
    // order, so it counts as dirty.
    if (!children_.empty() && (!last || last->localZOrder_ > localZOrder)) childrenDirty_ = true;
    child->indexInParent_ = children_.size();
    // A first child gets room for a few: a bubble's picture and glow, a
    // sprite's label, a widget's parts, in one allocation.
    if (children_.capacity() == 0) children_.reserve(FIRST_CHILDREN_CAPACITY);
    children_.push_back(child);
    if (running_) {
        child->onEnter();
        // While the parent's own transition is still going, the child gets this call later, when
        // the parent's onEnterTransitionDidFinish walks its children.
        if (transitionFinished_ && child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::closeHoles() const {
    if (holes_ == 0) return;
    // Closing the holes shifts the slots, and detachChild finds children by index, so the
    // numbering must follow at once.
    std::erase(children_, nullptr);
    holes_ = 0;
    numberChildren();
}

void Node::numberChildren() const {
    // There is no null check: this runs only once the holes are closed.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->indexInParent_ = i;
}

void Node::sortChildrenIfNeeded() const {
    // Must come before the sort, whose comparison reads through the pointers.
    closeHoles();
    if (!childrenDirty_) return;
    // Arrival numbers are unique, so no two children compare equal and an unstable sort still
    // gives one fixed order.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
    numberChildren();
}

const std::vector<Node*>& Node::getChildren() const {
    // Callers get the live list, so adding or removing children while walking it disturbs the
    // walk; forEachRetained is there for walks that run callbacks.
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    // Among children sharing a tag, the first in drawing order wins.
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // Null when the topmost node is not a Scene, as in a tree not yet attached to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    const std::size_t index = child->indexInParent_;
    // During its exit callbacks a child still names this parent, so a second removeChild gets this
    // far; it stops here, and the child is not released twice.
    if (index >= children_.size() || children_[index] != child) return;
    // Out of the list first, so a removal from inside the child's own exit
    // callbacks finds nothing to do; the parent link stays until the end.
    // The slot stays as a hole (closed when the list is next read in order),
    // so taking many children off a long list is not quadratic.
    children_[index] = nullptr;
    child->indexInParent_ = NOT_LISTED;
    ++holes_;
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Cleared before the release, which may destroy the child.
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByName: no child named \"%s\"", name.c_str());
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Also closes the holes, so the loops below meet no null and holes_ is 0 for the emptied list.
    sortChildrenIfNeeded();
    std::vector<Node*> children;
    // Callbacks see an empty list, and children they add go into the new one and stay.
    children.swap(children_);
    for (Node* child : children) {
        child->indexInParent_ = NOT_LISTED;
        if (running_ && child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
    // Released in a second pass, so siblings are still alive while the exit callbacks of the
    // others run.
    for (Node* child : children) child->release();
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // A fresh arrival number puts the child last among those of equal z, even when z itself is
    // unchanged. setLocalZOrder returns early in that case and keeps the place.
    child->orderOfArrival_ = nextOrderOfArrival();
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::setUserObject(Ref* object) { assignRetained(userObject_, object); }

// --- transform -------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { position_ = position; }

void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the content size: (0.5, 0.5) of 200 x 100 gives (100, 50).
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) { contentSize_ = size; }

void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setScaleX(float scaleX) { scaleX_ = scaleX; }

void Node::setScaleY(float scaleY) { scaleY_ = scaleY; }

void Node::setRotation(float degrees) { rotation_ = degrees; }

AffineTransform Node::getNodeToParentTransform() const {
    // position * rotation * scale * (-anchor): the anchor is the pivot; a node
    // that ignores the anchor for position puts its corner at the position.
    Vec2 pivot = getAnchorPointInPoints();
    Vec2 at = ignoreAnchorForPosition_ ? position_ + pivot : position_;
    AffineTransform m;
    if (rotation_ != 0) m = AffineTransform::rotationClockwise(rotation_);
    // Scaling the columns of the rotation applies the scale first, along the node's own axes, and
    // then the turn.
    m.a *= scaleX_;
    m.b *= scaleX_;
    m.c *= scaleY_;
    m.d *= scaleY_;
    // Chosen so that the pivot lands on `at`. For a 200 x 100 node at (10, 20) with a middle
    // anchor that is ignored for position, `at` is (110, 70): unscaled, tx is 110 - 100 = 10; at
    // scale 2, it is 110 - 200 = -90, so the node grows about its middle.
    m.tx = at.x - (m.a * pivot.x + m.c * pivot.y);
    m.ty = at.y - (m.b * pivot.x + m.d * pivot.y);
    return m;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform m = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so its transform acts after those below it. Nothing
    // is cached, and the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) m = p->getNodeToParentTransform() * m;
    return m;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // The point is measured from the anchor, so the anchor's offset is added to count from the
    // node's corner.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    AffineTransform m = getNodeToParentTransform();
    // All four corners are needed, since a rotation or negative scale can make any of them the
    // extreme one. The result is in the parent's space and leaves out the children.
    const Vec2 corners[4] = {m.apply({0, 0}), m.apply({contentSize_.width, 0}),
                             m.apply({0, contentSize_.height}),
                             m.apply({contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- colour and opacity ----------------------------------------------------------------

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    if (cascadeOpacity_) onChildOpacityCascade();
}

std::uint8_t Node::getDisplayedOpacity() const {
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    // The division truncates: 128 under a displayed 200 gives 25600 / 255 = 100. The climb ends at
    // the first parent that does not cascade.
    return static_cast<std::uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

// --- life cycle ------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are walked, so a child added by a callback is entered by
    // insertChild. The running_ test below then skips a child that was taken off and added back
    // during the walk.
    running_ = true;
    resume();
    forEachRetained(getChildren(), [this](Node* child) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    forEachRetained(getChildren(), [this](Node* child) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart() {
    forEachRetained(getChildren(), [this](Node* child) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    });
}

void Node::onExit() {
    // Not running, the node starts whatever it schedules or runs paused: only
    // what it already has needs pausing.
    if (timed_) {
        scheduler()->pauseTargetIfKnown(this);
        actionManager()->pauseTargetIfKnown(this);
    }
    dispatcher()->pauseEventListenersForTarget(this);
    running_ = false;
    transitionFinished_ = false;
    // The children are walked in place, without a copy: a child's exit that
    // changes the list starts the walk again, and the children already gone
    // are no longer running, so each running child leaves once.
    getChildren();
    for (std::size_t i = 0; i < children_.size();) {
        Node* child = children_[i];
        // Exit callbacks can leave new holes after getChildren has closed the old ones, hence the
        // null test.
        if (!child || child->parent_ != this || !child->running_) {
            ++i;
            continue;
        }
        // The exit may take the child off the list and drop its last reference while its code
        // still runs. Overrides must call Node::onExit, which clears running_, or a restarted walk
        // would exit the same child again.
        RefPtr<Node> held(child);
        child->onExit();
        if (i < children_.size() && children_[i] == child) {
            ++i;
        } else {
            i = 0;
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    dispatcher()->removeEventListenersForTarget(this);
    // The raw list will do here: the order does not matter and forEachRetained skips the holes.
    forEachRetained(children_, [this](Node* child) {
        if (child->parent_ == this) child->cleanup();
    });
}

// --- actions ---------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action");
        return nullptr;
    }
    // Marks that the managers may hold something for this node. Without it, onExit and resume skip
    // them, so whatever hands them work must set it.
    timed_ = true;
    // Added paused on a node that is not running; onEnter calls resume, which starts it.
    actionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // An action that runs on another node is left alone.
    if (action && action->getTarget() == this) actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- scheduling ------------------------------------------------------------------------

void Node::scheduleUpdate() {
    schedule([this](float dt) { update(dt); }, UPDATE_KEY);
}

void Node::unscheduleUpdate() { unschedule(UPDATE_KEY); }

void Node::update(float) {}

void Node::schedule(ScheduleCallback callback, const std::string& key) {
    schedule(std::move(callback), 0, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(ScheduleCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(ScheduleCallback callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    if (!callback) {
        log("Node::schedule: empty callback for key \"%s\"", key.c_str());
        return;
    }
    // The stored callback holds a plain pointer, so scheduling does not keep the node alive; the
    // destructor drops the entry. During a call, keepAlive protects a node whose callback removes
    // it from its parent.
    auto guarded = [this, callback = std::move(callback)](float dt) {
        RefPtr<Node> keepAlive(this);
        callback(dt);
    };
    timed_ = true;
    scheduler()->schedule(std::move(guarded), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
    // Interval 0 and repeat 0 ask for a single run after the delay.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::pause() {
    // Set even with nothing scheduled, so that resume does not skip the managers and leave them
    // paused. Children are not paused with the node.
    timed_ = true;
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
    dispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    // onEnter comes through here as well, so a pause made before the node enters does not outlast
    // its entry.
    if (timed_) {
        scheduler()->resumeTarget(this);
        actionManager()->resumeTarget(this);
    }
    dispatcher()->resumeEventListenersForTarget(this);
}

// --- drawing ---------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                 std::uint8_t parentOpacity) {
    // Returning here hides the whole subtree, not just this node.
    if (!visible_) return;
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    auto displayed = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    // 255 leaves the children's own opacity unchanged, which matches getDisplayedOpacity under a
    // parent that does not cascade.
    std::uint8_t handedDown = cascadeOpacity_ ? displayed : 255;
    sortChildrenIfNeeded();
    std::size_t i = 0;
    // Children of negative z go first and so lie behind the node's own drawing; the rest follow
    // it. This relies on the sort above, and the list is walked in place, so drawing code must not
    // add or remove children.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, toWorld, handedDown);
    }
    draw(renderer, toWorld, displayed);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, handedDown);
}

void Node::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                std::uint8_t displayedOpacity) {
    renderer.drawNode(*this, nodeToWorld, displayedOpacity);
}

}  // namespace engine
