/*
 * Turns the drawing calls of a frame into lists that can be read back: drawNode appends a record,
 * pushClip a rectangle, and a running depth tells each record how many clips were open around it.
 */
#include "engine/scene/RecordingRenderer.h"

#include "engine/scene/Node.h"

namespace engine {

void RecordingRenderer::beginFrame() {
    records_.clear();
    clips_.clear();
    clipDepth_ = 0;
}

void RecordingRenderer::drawNode(const Node& node, const AffineTransform& nodeToWorld,
                                 std::uint8_t opacity) {
    Record record;
    record.node = &node;
    record.name = node.getName();
    record.tag = node.getTag();
    record.nodeToWorld = nodeToWorld;
    record.worldOrigin = nodeToWorld.apply(Vec2::ZERO);
    record.opacity = opacity;
    record.clipDepth = clipDepth_;
    records_.push_back(std::move(record));
}

void RecordingRenderer::pushClip(const Node&, const Rect& worldBounds) {
    clips_.push_back(worldBounds);
    ++clipDepth_;
}

void RecordingRenderer::popClip() {
    // A pop without a matching push leaves the depth at 0, and clips_ keeps its rectangles either
    // way.
    if (clipDepth_ > 0) --clipDepth_;
}

std::vector<std::string> RecordingRenderer::drawnNames() const {
    std::vector<std::string> names;
    for (const Record& record : records_) {
        if (!record.name.empty()) names.push_back(record.name);
    }
    return names;
}

// The result points into records_, so a later drawNode, beginFrame or clear can invalidate it.
const RecordingRenderer::Record* RecordingRenderer::find(const std::string& name) const {
    for (const Record& record : records_) {
        if (record.name == name) return &record;
    }
    return nullptr;
}

void RecordingRenderer::clear() {
    records_.clear();
    clips_.clear();
    clipDepth_ = 0;
    frames_ = 0;
}

}  // namespace engine
