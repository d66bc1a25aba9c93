#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
class DrawNode;
class Sprite;
}  // namespace engine

namespace engine::ui {

// A panel: a rectangle that holds widgets, with an optional solid background
// colour and an optional background picture (centred). With clipping on, its
// children show and take touches only inside its rectangle.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    bool init() override;
    ~Layout() override;

    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return color_; }
    void setBackGroundColorOpacity(std::uint8_t opacity);
    std::uint8_t getBackGroundColorOpacity() const { return colorOpacity_; }

    // A missing picture is logged and the panel shows none.
    void setBackGroundImage(const std::string& file);
    void removeBackGroundImage();
    const std::string& getBackGroundImageFile() const { return imageFile_; }
    Sprite* getBackGroundImageRenderer() const { return imageRenderer_.get(); }

    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }
    bool isClippingChildren() const override { return clippingEnabled_; }

    // With clipping on, drawing is limited to the panel's world rectangle.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               std::uint8_t parentOpacity) override;

protected:
    Layout();
    void onSizeChanged() override;

private:
    void rebuildBackground();

    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B color_;
    std::uint8_t colorOpacity_ = 255;
    std::string imageFile_;
    bool clippingEnabled_ = false;
    RefPtr<DrawNode> colorRenderer_;
    RefPtr<Sprite> imageRenderer_;
};

}  // namespace engine::ui
