#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

// A bar picture shown for `percent` (0 to 100, fractions kept) of its width,
// growing from the left (LEFT) or from the right (RIGHT). The content size is
// the picture's unless a size is set.
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& file, float percent = 0);
    bool init() override;
    ~LoadingBar() override;

    // A missing picture is logged and the bar stays, empty.
    void loadTexture(const std::string& file);
    const std::string& getTextureFile() const { return file_; }
    // Clamped to 0..100; NaN counts as 0.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    Sprite* getRenderer() const { return sprite_.get(); }
    // The part of the bar that shows, in the widget's space.
    Rect getFilledRect() const;

protected:
    LoadingBar();
    void onSizeChanged() override;
    Size getNaturalSize() const override;

private:
    void refreshBar();

    std::string file_;
    RefPtr<Sprite> sprite_;
    Size pictureSize_;
    float percent_ = 0;
    Direction direction_ = Direction::LEFT;
};

}  // namespace engine::ui
