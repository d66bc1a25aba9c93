#pragma once

#include <cstdint>

#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"

namespace engine {

class Node;

// Receives the scene graph in drawing order when the Director draws a frame
// (step 5). Headless builds attach a RecordingRenderer or nothing at all.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame() {}
    virtual void endFrame() {}
    // One visible node, after its children with negative z and before the
    // others. `opacity` is the node's displayed (cascaded) opacity.
    virtual void drawNode(const Node& node, const AffineTransform& nodeToWorld,
                          std::uint8_t opacity) = 0;
    // Drawing between the two calls is limited to `worldBounds` (clipping
    // nodes); the calls nest.
    virtual void pushClip(const Node& clipper, const Rect& worldBounds) {
        (void)clipper;
        (void)worldBounds;
    }
    virtual void popClip() {}
};

}  // namespace engine
