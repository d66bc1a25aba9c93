/*
 * Slides the map's back bar in and turns a press on its button into a fade to the title. The last
 * step of the slide wires the button, so it takes no press while it is still moving. A press
 * claims the final step, trembles the button and then asks for the scene change; a refused change
 * gives the step back.
 */
#include "map/CancelLayer.h"

#include "common/SceneManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "shell/CommonUseAction.h"

using engine::ui::Widget;

namespace {

constexpr int UI_TAG = 1;

}  // namespace

CancelLayer* CancelLayer::createCancel() { return createWindow<CancelLayer>(); }

void CancelLayer::setView() {
    setClickOnRelease(true);
    // Without its layout (logged) the map has no back bar; its back key still works.
    if (!addBareView("return.json", 1, UI_TAG, true)) return;
    uiIn();
}

void CancelLayer::uiIn() {
    Widget* ui = getUI();
    if (!ui) return;
    engine::Vec2 p = ui->getPosition();
    ui->setPosition(engine::Vec2(p.x, p.y - 50));
    ui->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, engine::Vec2(p.x, p.y + 12)),
        engine::MoveTo::create(0.1f, engine::Vec2(p.x, p.y - 8)), engine::MoveTo::create(0.1f, p),
        engine::CallFunc::create([this] { buttonShow(); }), nullptr));
}

void CancelLayer::buttonShow() {
    wireButton("Button_0");
    trembleOnce({"Button_0"});
}

void CancelLayer::onButton(Widget* button) {
    // The tag is tested first, so a press on any other button does not use up the final step.
    if (button->getTag() != BUTTON_BACK_TAG || !beginFinalStep()) return;
    CommonUseAction::buttonTrembleAction(button, this, [this] { closeWindow(); });
}

void CancelLayer::closeWindow() {
    engine::RefPtr<CancelLayer> keep(this);
    // When the fade is refused the bar stays up, and its button can be pressed again.
    if (!SceneManager::shareSceneManager()->fadeToScene(SCENE_ID_COVER, 0.5f, "CancelLayer")) {
        cancelFinalStep();
        return;
    }
    engine::Director::getInstance()->setDepthTest(true);
    removeWindow();
}
