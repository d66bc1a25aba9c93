#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SoftKeyboard.h"
#include "engine/ui/Widget.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PictureFolder.h"

namespace uitest {

using engine::ui::Widget;

inline const char* eventName(Widget::TouchEventType type) {
    switch (type) {
    case Widget::TouchEventType::BEGAN:
        return "BEGAN";
    case Widget::TouchEventType::MOVED:
        return "MOVED";
    case Widget::TouchEventType::ENDED:
        return "ENDED";
    case Widget::TouchEventType::CANCELED:
        return "CANCELED";
    }
    return "?";
}

// Collects the touch events of any number of widgets, in arrival order, as
// "name:EVENT" words.
class TouchLog {
public:
    void watch(Widget* widget) {
        widget->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
            auto* from = static_cast<Widget*>(sender);
            entries_.push_back(from->getName() + ":" + eventName(type));
        });
    }
    std::string str() const {
        std::string joined;
        for (const std::string& entry : entries_) {
            if (!joined.empty()) joined += ' ';
            joined += entry;
        }
        return joined;
    }
    void clear() { entries_.clear(); }

private:
    std::vector<std::string> entries_;
};

// A running scene to put widgets in, and a picture folder for exact sizes.
class UiTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::ui::SoftKeyboard::reset();
        // After the fixture has set the search paths, so that it comes first.
        pictures_ = std::make_unique<testsupport::PictureFolder>();
        scene_ = engine::Scene::create();
        runScene(scene_);
    }

    void TearDown() override {
        engine::ui::SoftKeyboard::reset();
        EngineFixture::TearDown();
        pictures_.reset();
    }

    engine::Scene* scene() const { return scene_; }

    // A touch-enabled panel with its corner at (x, y).
    static engine::ui::Layout* panel(const std::string& name, float x, float y, float width,
                                     float height) {
        engine::ui::Layout* layout = engine::ui::Layout::create();
        layout->setName(name);
        layout->setPosition(x, y);
        layout->setContentSize(engine::Size(width, height));
        layout->setTouchEnabled(true);
        return layout;
    }

    // The test's resource folder, first in the search paths.
    const testsupport::PictureFolder& folder() const { return *pictures_; }

    // A picture of exactly this size, found by `name`.
    void picture(const std::string& name, int width, int height) {
        pictures_->writePng(name, width, height);
    }

    TouchLog touches;

private:
    engine::Scene* scene_ = nullptr;
    std::unique_ptr<testsupport::PictureFolder> pictures_;
};

}  // namespace uitest
