#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

// A picture. The content size is the picture's unless a size is set, in
// which case the picture stretches to it. A missing picture is logged and
// the widget stays, empty.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file);
    bool init() override;
    ~ImageView() override;

    void loadTexture(const std::string& file);
    const std::string& getTextureFile() const { return file_; }
    Sprite* getRenderer() const { return sprite_.get(); }

protected:
    ImageView();
    void onSizeChanged() override;
    Size getNaturalSize() const override;

private:
    std::string file_;
    RefPtr<Sprite> sprite_;
};

}  // namespace engine::ui
