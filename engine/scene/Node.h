#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class Action;
class EventDispatcher;
class Renderer;
class Scene;

using ScheduleCallback = std::function<void(float dt)>;

// Base of everything in the scene graph. Children are ordered by local z, then
// by order of arrival; a parent retains its children.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- hierarchy -------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // First direct child in drawing order with this tag, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Direct children in drawing order (z, then arrival).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size() - holes_; }
    Node* getParent() const { return parent_; }
    // The scene this node is in, or null.
    Scene* getScene() const;

    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained while set.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // --- transform -------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Anchor as a fraction of the content size.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // Layers keep their position independent of the anchor; the anchor stays
    // the pivot of rotation and scale.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees; positive turns clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The same, measured from the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // Content rectangle in the parent's space (axis-aligned hull).
    Rect getBoundingBox() const;

    // --- colour and opacity ----------------------------------------------
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the cascaded opacity of the ancestors that cascade.
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    // --- life cycle --------------------------------------------------------
    // Called when the node (or an ancestor) joins / leaves the running scene.
    // onEnter resumes the node's actions, schedules and listeners; onExit
    // pauses them. A child added to a running parent enters at once.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the subtree's actions, schedules and listeners for good.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions -------------------------------------------------------------
    // The action is retained while it runs and retains this node. It starts
    // now and takes its first step in the next frame (later if the node is
    // not running yet).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling ------------------------------------------------------------
    // Keyed by (this node, key); the node is retained while its callback runs,
    // so a callback may remove the node.
    // update(dt) every frame under the key "update".
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Every frame.
    void schedule(ScheduleCallback callback, const std::string& key);
    // Every interval seconds (0: every frame), forever.
    void schedule(ScheduleCallback callback, float interval, const std::string& key);
    // First call after delay + interval, then `repeat` more calls.
    void schedule(ScheduleCallback callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Pauses or resumes this node's actions, schedules and listeners.
    virtual void pause();
    virtual void resume();

    // --- drawing (headless) --------------------------------------------------
    // Visits the subtree in drawing order; draw() is called on visible nodes.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       std::uint8_t parentOpacity);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                      std::uint8_t displayedOpacity);

protected:
    Node();
    void sortChildrenIfNeeded() const;
    virtual void onChildOpacityCascade() {}

private:
    static constexpr std::size_t NOT_LISTED = static_cast<std::size_t>(-1);

    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    // Takes the holes removed children left out of children_, keeping the order.
    void closeHoles() const;
    // Tells each child its slot in children_.
    void numberChildren() const;

    Node* parent_ = nullptr;
    // May hold null slots (holes_ of them) where children were removed; read in
    // drawing order (getChildren, sortChildrenIfNeeded) it has none.
    mutable std::vector<Node*> children_;
    mutable std::size_t holes_ = 0;
    mutable bool childrenDirty_ = false;
    // This node's slot in its parent's children_.
    std::size_t indexInParent_ = NOT_LISTED;
    // Listeners the event dispatcher holds for this node, so that a node with
    // none leaves and enters without a search of them.
    friend class EventDispatcher;
    int listenerCount_ = 0;
    // Whether the scheduler or the action manager may hold something of this
    // node's: set when it schedules, runs an action or is paused. A node that
    // never did (most of a board's bubbles) enters and leaves without looking
    // itself up there.
    bool timed_ = false;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    bool ignoreAnchorForPosition_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool running_ = false;
    bool transitionFinished_ = false;
};

}  // namespace engine
