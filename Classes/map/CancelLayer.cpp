#include "map/CancelLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "map/CoverScene.h"
#include "shell/CommonUseAction.h"
#include "shell/Music.h"
#include "shell/PopupShape.h"

using engine::ui::Widget;

namespace {

constexpr int UI_TAG = 1;

}  // namespace

CancelLayer* CancelLayer::createCancel() {
    CancelLayer* bar = new CancelLayer();
    return engine::finishCreate(bar, bar->init());
}

bool CancelLayer::init() {
    if (!engine::Layer::init()) return false;
    setView();
    return true;
}

void CancelLayer::setView() {
    Widget* ui = engine::ui::LayoutReader::createWidgetFromFile("return.json");
    if (!ui) {
        engine::log("CancelLayer: layout return.json is missing; no back bar");
        return;
    }
    engine::Vec2 corner = ui->getPosition();
    engine::Size size = ui->getContentSize();
    ui->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    ui->setPosition(engine::Vec2(corner.x + size.width / 2, corner.y + size.height / 2));
    addChild(ui, 1, UI_TAG);
    uiIn();
}

void CancelLayer::uiIn() {
    Node* ui = getChildByTag(UI_TAG);
    if (!ui) return;
    engine::Vec2 p = ui->getPosition();
    ui->setPosition(engine::Vec2(p.x, p.y - 50));
    ui->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, engine::Vec2(p.x, p.y + 12)),
        engine::MoveTo::create(0.1f, engine::Vec2(p.x, p.y - 8)), engine::MoveTo::create(0.1f, p),
        engine::CallFunc::create([this] { buttonShow(); }), nullptr));
}

void CancelLayer::buttonShow() {
    auto* button =
        PopupShape::findAs<engine::ui::Button>(getChildByTag(UI_TAG), "Button_0", "CancelLayer");
    if (!button) return;
    button->setPressedActionEnabled(true);
    button->addTouchEventListener(
        [this](engine::Ref* sender, Widget::TouchEventType type) { touchEvent(sender, type); });
    CommonUseAction::buttonTrembleActionForever(button, false);
}

void CancelLayer::touchEvent(engine::Ref* sender, Widget::TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (!button || leaving_) return;
    if (type == Widget::TouchEventType::BEGAN || type == Widget::TouchEventType::CANCELED) {
        CommonUseAction::buttonTrembleActionForever(button, false);
        return;
    }
    if (type != Widget::TouchEventType::ENDED) return;
    Music::sharedMusic()->soundPlay(1, false);
    if (button->getTag() != BUTTON_BACK_TAG) return;
    leaving_ = true;
    CommonUseAction::buttonTrembleAction(button, this, &CancelLayer::closeWindow);
}

void CancelLayer::closeWindow() {
    CoverScene* title = CoverScene::createScene();
    if (!title) {
        engine::log("CancelLayer: the title scene could not be made; the map stays");
        leaving_ = false;
        return;
    }
    engine::RefPtr<CancelLayer> keep(this);
    removeAllChildren();
    removeFromParent();
    engine::Director* director = engine::Director::getInstance();
    director->setDepthTest(true);
    director->replaceScene(engine::TransitionFade::create(0.5f, title));
}
