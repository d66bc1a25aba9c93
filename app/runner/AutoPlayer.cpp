/*
 * Plays the game by itself, one decision a frame, by sending touches to an InputSink as a finger
 * would. beforeFrame first plays out the touches already queued, then lets handleTutorial act, and
 * picks a shot only when the board has been ready for a while. The pick comes from BoardBot or,
 * when human_ is set, from that object. Gestures go through queue_ so they spread over frames, and
 * the counters for shots, settling and swaps are updated as the touches go out.
 */
#include "app/runner/AutoPlayer.h"

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "level/GameUI.h"
#include "level/TeachLayer.h"
#include "shell/GameData.h"

namespace {

// Converts half the node's size from its own space to world space, so the result holds under moved
// or scaled parents.
engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// Whether a touch at `point` would go to a live widget under `node`.
bool takesTouchAt(engine::Node* node, engine::Vec2 point) {
    // Tests the node itself, then its children depth first, and stops at the first hit. A node
    // that is no widget, or a disabled one, does not end the search below it.
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    if (widget && widget->isTouchEnabled() && widget->isEnabled() && widget->isVisibleInTree() &&
        widget->hitTest(point)) {
        return true;
    }
    for (engine::Node* child : node->getChildren()) {
        if (takesTouchAt(child, point)) return true;
    }
    return false;
}

}  // namespace

// Tutorial steps 7, 9 and 11 each belong to a button, and the step after each has its cell in
// spotlightCell. handleTutorial relies on that pairing; the empty string marks a step without a
// button.
std::string AutoPlayer::spotlightButton(int teachIndex) {
    switch (teachIndex) {
    case 7:
        return "Button_1";
    case 9:
        return "Button_2";
    case 11:
        return "Button_4";
    default:
        return "";
    }
}

// On false *cell is left untouched, so callers must test the result before using it.
bool AutoPlayer::spotlightCell(int teachIndex, BoardCell* cell) {
    switch (teachIndex) {
    case 8:
        *cell = {4, 6};
        return true;
    case 10:
        *cell = {8, 5};
        return true;
    case 12:
        *cell = {14, 5};
        return true;
    default:
        return false;
    }
}

engine::Vec2 AutoPlayer::shotTouch(float angle) {
    const engine::Vec2 usual = ShotPredictor::touchPointForAngle(angle);
    GameLayer* layer = GameLayer::shareGameLayer();
    engine::Node* side = layer ? layer->getChildByTag(GAME_LAYER_ADD_BUBBLE_MENU_TAG) : nullptr;
    // The usual touch point is kept unless a widget of the side menu would catch the press there;
    // then the same angle is aimed from a nearer point. Without a layer or a menu there is nothing
    // to avoid.
    if (!side || !takesTouchAt(side, usual)) return usual;
    return ShotPredictor::touchPointForAngle(angle, ShotPredictor::AIM_TOUCH_DISTANCE_NEAR);
}

bool AutoPlayer::handleTutorial() {
    GameLayer* layer = GameLayer::shareGameLayer();
    engine::Node* card = layer->getChildByTag(GAME_LAYER_TEACH_TAG);
    if (!card && !layer->m_isTeach) {
        tutorialFrames_ = 0;
        return false;
    }
    // Acts on the last call of each period: with a period of 30, counts 0 to 28 just wait and 29
    // acts. The true returned while waiting keeps beforeFrame from shooting during the tutorial.
    if (tutorialFrames_++ % TUTORIAL_RETRY_FRAMES != TUTORIAL_RETRY_FRAMES - 1) return true;
    if (card) {
        if (engine::ui::Widget* button =
                engine::ui::Helper::seekWidgetByTag(card, TeachLayer::BUTTON_CLOSE_TAG)) {
            queue_.push_back({InputSink::Touch::DOWN, centreOf(button), false});
            queue_.push_back({InputSink::Touch::UP, centreOf(button), false});
        }
        return true;
    }
    const int step = GameData::shareGameData()->getTeachIndex();
    BoardCell cell;
    const std::string name = spotlightButton(step);
    GameUI* hud = GameUI::shareGameUI();
    // At step 7 the name is "Button_1" and the cell of step 8 is {4, 6}, so that button is dragged
    // there. Step 8 has a cell but no button and takes the branch below, which taps the cell.
    if (!name.empty() && hud && spotlightCell(step + 1, &cell)) {
        // The prop is dragged from its button to the cell of the next step.
        if (engine::ui::Widget* button = hud->getButton(name)) {
            const engine::Vec2 target = layer->getActuralPoint(cell.row, cell.col);
            queue_.push_back({InputSink::Touch::DOWN, centreOf(button), false});
            queue_.push_back({InputSink::Touch::MOVE, target, false});
            queue_.push_back({InputSink::Touch::UP, target, false});
        }
    } else if (spotlightCell(step, &cell)) {
        const engine::Vec2 target = layer->getActuralPoint(cell.row, cell.col);
        queue_.push_back({InputSink::Touch::DOWN, target, false});
        queue_.push_back({InputSink::Touch::UP, target, false});
    }
    // True even when nothing was queued, for example when the button is missing; the attempt is
    // repeated after another period.
    return true;
}

void AutoPlayer::queueShot(engine::Vec2 point) {
    queue_.push_back({InputSink::Touch::DOWN, point, false});
    queue_.push_back({InputSink::Touch::MOVE, point, false});
    // The flag sits on the lift alone, so a shot is counted when its last touch is sent. Tutorial
    // touches carry false and never count.
    queue_.push_back({InputSink::Touch::UP, point, true});
}

void AutoPlayer::beforeFrame() {
    GameLayer* layer = GameLayer::shareGameLayer();
    if (!layer) {
        // Touches left over were aimed at a board that is gone and must not land on whatever scene
        // comes next.
        queue_.clear();
        return;
    }
    if (!queue_.empty()) {
        // One touch a frame, except that a lift follows its press at once
        // when nothing moves in between (a tap).
        do {
            const Pending touch = queue_.front();
            queue_.pop_front();
            input_.touch(touch.phase, touch.point);
            if (touch.endsShot) {
                ++shots_;
                swappedThisShot_ = false;
                readyFrames_ = 0;
            }
            // A queue of DOWN, UP is sent within this one call, while DOWN, MOVE, UP stops after
            // each touch and takes three calls.
            if (touch.phase != InputSink::Touch::DOWN || queue_.empty() ||
                queue_.front().phase != InputSink::Touch::UP) {
                break;
            }
        } while (true);
        return;
    }
    if (handleTutorial()) return;
    if (!BoardBot::isReadyToShoot(*layer)) {
        readyFrames_ = 0;
        return;
    }
    // Counts ready frames in a row; a single unready frame sets the count back to 0, so a board
    // that is still changing is not judged.
    if (++readyFrames_ < SETTLE_FRAMES) return;

    const Paopao_Type readyType = layer->m_readyPaopao->getType();
    choice_ = human_ ? human_->pick(*layer, readyType) : BoardBot::choose(*layer, readyType);
    const bool canSwap = layer->m_waitPaopao && readyType != Paopao_Caihong &&
                         readyType != Paopao_Huoyan &&
                         GameData::shareGameData()->getReadyPaopaoNum() >= 2;
    if (canSwap && !swappedThisShot_) {
        const Paopao_Type nextType = layer->m_waitPaopao->getType();
        const BoardBot::Choice other = BoardBot::choose(*layer, nextType);
        // Without human_, the waiting bubble must beat the current one by more than the margin:
        // with a margin of 5, scores of 55 against 50 do not swap and 56 does. If just the waiting
        // bubble has a shot, the margin is not asked for.
        const bool swap =
            human_ ? human_->swaps(choice_, other, nextType, SWAP_MARGIN)
                   : other.found && (!choice_.found || other.score > choice_.score + SWAP_MARGIN);
        if (swap) {
            const engine::Vec2 launcher(READY_PAOPAO_X, READY_PAOPAO_Y);
            // A tap on the launcher makes the swap. The flag stays set until a shot is lifted,
            // which prevents swapping back and forth, and the settle count restarts so the next
            // choice is made for the bubble then in place.
            input_.touch(InputSink::Touch::DOWN, launcher);
            input_.touch(InputSink::Touch::UP, launcher);
            swappedThisShot_ = true;
            ++swaps_;
            readyFrames_ = 0;
            return;
        }
    }
    if (!choice_.found) {
        // Nothing reachable scores: shoot straight up.
        choice_.angle = 90;
    }
    choice_.touch = shotTouch(choice_.angle);
    queueShot(choice_.touch);
    // The press goes out now, the move and the lift on the next two frames.
    const Pending press = queue_.front();
    // The press is taken off the queue as it is sent; left in, it would go out a second time on
    // the next frame.
    queue_.pop_front();
    input_.touch(press.phase, press.point);
}
