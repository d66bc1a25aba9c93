/*
 * Limits where children show by the area of a separate stencil tree. Two recursive walks describe
 * that area: one carries a world point down into each stencil node's space for an exact test, the
 * other carries node rectangles up to world space for a bounding box. Drawing uses only the box,
 * pushed to the renderer around the normal visit. Because the stencil is not a child, each
 * lifecycle call has to be forwarded to it by hand.
 */
#include "engine/scene/ClippingNode.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Renderer.h"

namespace engine {

namespace {

// A zero determinant, for example from a scale of 0, means the node is flattened to no area and
// its transform cannot be undone.
bool isInvertible(const AffineTransform& t) { return t.a * t.d - t.b * t.c != 0; }

// Grows `bounds` by the world hull of a local rectangle.
void addHull(const Rect& local, const AffineTransform& toWorld, std::optional<Rect>& bounds) {
    // All four corners are needed because rotation moves the extremes: a 10 x 10 square turned by
    // 45 degrees spans about 14.1 each way.
    Vec2 corners[] = {toWorld.apply(local.origin),
                      toWorld.apply(Vec2(local.getMaxX(), local.getMinY())),
                      toWorld.apply(Vec2(local.getMaxX(), local.getMaxY())),
                      toWorld.apply(Vec2(local.getMinX(), local.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    // Without earlier bounds the first corner is the seed, so the world origin is not pulled into
    // the result.
    if (bounds) {
        minX = bounds->getMinX();
        maxX = bounds->getMaxX();
        minY = bounds->getMinY();
        maxY = bounds->getMaxY();
    }
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    bounds = Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    if (!node->initWithStencil(stencil)) {
        delete node;
        return nullptr;
    }
    // The caller holds no reference of its own and must retain the node, or have something else do
    // so, before the pool drains.
    node->autorelease();
    return node;
}

bool ClippingNode::initWithStencil(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    if (stencil_) stencil_->release();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // The old stencil leaves the scene while it is still held, because replacing the reference
    // below may destroy it. The new one enters only after it is stored.
    if (stencil_ && isRunning()) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    assignRetained(stencil_, stencil);
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

// On the way out the stencil goes before this node, mirroring the entry order.
void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

// A hidden or flattened node removes its whole subtree from the stencil. Otherwise a hit on the
// node itself or on any descendant is enough.
bool ClippingNode::stencilCovers(const Node* node, const Vec2& pointInParent) const {
    if (!node->isVisible()) return false;
    AffineTransform toParent = node->getNodeToParentTransform();
    if (!isInvertible(toParent)) return false;
    Vec2 local = toParent.inverse().apply(pointInParent);
    if (auto* drawNode = dynamic_cast<const DrawNode*>(node)) {
        // At 1 the shape colours are ignored; using the threshold overload there would demand an
        // alpha above 1.
        bool hit = alphaThreshold_ >= 1.0f ? drawNode->containsPoint(local)
                                           : drawNode->containsPoint(local, alphaThreshold_);
        if (hit) return true;
    } else {
        const Size& size = node->getContentSize();
        if (size.width > 0 && size.height > 0 &&
            Rect(0, 0, size.width, size.height).containsPoint(local)) {
            return true;
        }
    }
    for (const Node* child : node->getChildren()) {
        if (stencilCovers(child, local)) return true;
    }
    return false;
}

bool ClippingNode::containsWorldPoint(const Vec2& worldPoint) const {
    bool covered = false;
    AffineTransform toWorld = getNodeToWorldTransform();
    if (stencil_ && isInvertible(toWorld)) {
        covered = stencilCovers(stencil_, toWorld.inverse().apply(worldPoint));
    }
    // Inversion flips the answer, so with no stencil a normal node shows nothing and an inverted
    // one shows everything.
    return covered != inverted_;
}

void ClippingNode::addStencilBounds(const Node* node, const AffineTransform& parentToWorld,
                                    std::optional<Rect>& bounds) const {
    if (!node->isVisible()) return;
    // Applies the node's own transform first and then its parents', and the product is handed on
    // to the children.
    AffineTransform toWorld = parentToWorld * node->getNodeToParentTransform();
    if (!isInvertible(toWorld)) return;
    if (auto* drawNode = dynamic_cast<const DrawNode*>(node)) {
        std::optional<Rect> local = drawNode->getFilledBounds();
        if (local) addHull(*local, toWorld, bounds);
    } else {
        const Size& size = node->getContentSize();
        if (size.width > 0 && size.height > 0) {
            addHull(Rect(0, 0, size.width, size.height), toWorld, bounds);
        }
    }
    for (const Node* child : node->getChildren()) addStencilBounds(child, toWorld, bounds);
}

Rect ClippingNode::clipBounds(const AffineTransform& toWorld) const {
    // The area outside a stencil has no hull of its own, so the screen serves as the limit.
    if (inverted_) {
        Director* director = Director::getInstance();
        return Rect(director->getVisibleOrigin(), director->getVisibleSize());
    }
    std::optional<Rect> bounds;
    if (stencil_) addStencilBounds(stencil_, toWorld, bounds);
    return bounds.value_or(Rect());
}

Rect ClippingNode::getClipWorldBounds() const { return clipBounds(getNodeToWorldTransform()); }

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                         std::uint8_t parentOpacity) {
    if (!isVisible()) return;
    // Uses the transform passed down by the visit, the same one the children are drawn with. The
    // early return above comes before the push, so pushes and pops stay paired.
    renderer.pushClip(*this, clipBounds(parentToWorld * getNodeToParentTransform()));
    Node::visit(renderer, parentToWorld, parentOpacity);
    renderer.popClip();
}

}  // namespace engine
