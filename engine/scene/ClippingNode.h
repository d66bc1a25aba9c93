#pragma once

#include <optional>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {

// Shows its children only where the stencil covers (or, inverted, only where
// it does not). The stencil is retained but is not a child: it is placed in
// this node's space, enters and leaves the scene with this node and is never
// drawn itself. Headless, clipping is recorded rather than rasterised.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    Node* getStencil() const { return stencil_; }
    void setStencil(Node* stencil);
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    // Stencil pixels count where their alpha is above the threshold; 1 (the
    // default) counts every pixel the stencil draws.
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }

    // Whether content drawn at this world point would show. The stencil's
    // area is the union of its visible nodes: a DrawNode's filled shapes,
    // any other node's content box (pictures count as opaque). No stencil
    // covers nothing.
    bool containsWorldPoint(const Vec2& worldPoint) const;
    // The world rectangle drawing is limited to: the hull of the stencil's
    // area (empty without a stencil); inverted, the whole visible screen.
    Rect getClipWorldBounds() const;

    // Hands the clip to the renderer around the children (pushClip/popClip).
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               std::uint8_t parentOpacity) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    ClippingNode() = default;
    bool initWithStencil(Node* stencil);

private:
    bool stencilCovers(const Node* node, const Vec2& pointInParent) const;
    Rect clipBounds(const AffineTransform& toWorld) const;
    void addStencilBounds(const Node* node, const AffineTransform& parentToWorld,
                          std::optional<Rect>& bounds) const;

    Node* stencil_ = nullptr;
    bool inverted_ = false;
    float alphaThreshold_ = 1.0f;
};

}  // namespace engine
