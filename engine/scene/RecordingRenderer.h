#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Renderer.h"

namespace engine {

// Keeps what the last frame drew, in order, for tests.
class RecordingRenderer : public Renderer {
public:
    struct Record {
        const Node* node = nullptr;  // valid only while the node lives
        std::string name;
        int tag = -1;
        AffineTransform nodeToWorld;
        Vec2 worldOrigin;  // the node's (0, 0) in world space
        std::uint8_t opacity = 255;
        int clipDepth = 0;
    };

    void beginFrame() override;
    void endFrame() override { ++frames_; }
    void drawNode(const Node& node, const AffineTransform& nodeToWorld,
                  std::uint8_t opacity) override;
    void pushClip(const Node& clipper, const Rect& worldBounds) override;
    void popClip() override;

    const std::vector<Record>& records() const { return records_; }
    // Names of the drawn nodes, in drawing order, unnamed ones skipped.
    std::vector<std::string> drawnNames() const;
    // The record of the first drawn node with this name, or null.
    const Record* find(const std::string& name) const;
    const std::vector<Rect>& clips() const { return clips_; }
    int getFramesDrawn() const { return frames_; }
    void clear();

private:
    std::vector<Record> records_;
    std::vector<Rect> clips_;  // every pushClip of the last frame
    int clipDepth_ = 0;
    int frames_ = 0;
};

}  // namespace engine
