/*
 * Puts a level layer into a known state and reads the outcome straight from its board array and
 * its children. A test opens the layer first, because the cell and child queries dereference
 * `layer`; putAll then fills cells in list order.
 */
#include "tests/Classes/board/PropsFixture.h"

#include "board/PaopaoBig.h"
#include "engine/armature/Armature.h"
#include "shell/GameData.h"

namespace boardtest {

GameLayer* PropsFixture::openEmpty(int mode) {
    writeLevel(2, {"1"});
    openLevel(2, mode);
    // Without a layer there is no board to clear, and the null goes back to the caller.
    if (layer) clearBoard();
    return layer;
}

void PropsFixture::putAll(const std::vector<Placed>& bubbles) {
    for (const Placed& bubble : bubbles) put(bubble.row, bubble.col, bubble.type);
}

int PropsFixture::typeAt(int row, int col) const {
    PaopaoBig* bubble = layer->m_paopaoBoard[row][col];
    return bubble ? bubble->getType() : -1;
}

int PropsFixture::score() { return GameData::shareGameData()->getGameScore(); }

std::vector<engine::Node*> PropsFixture::effects(const std::string& animation) const {
    std::vector<engine::Node*> found;
    for (engine::Node* child : layer->getChildren()) {
        auto* armature = dynamic_cast<engine::Armature*>(child);
        // The ID alone would also match an armature that has stopped on this animation.
        if (armature && armature->getAnimation()->getCurrentMovementID() == animation &&
            armature->getAnimation()->isPlaying()) {
            found.push_back(child);
        }
    }
    return found;
}

int PropsFixture::darkLayers() const {
    int count = 0;
    for (engine::Node* child : layer->getChildren()) {
        if (child->getTag() == GAME_LAYER_DARK_TAG) ++count;
    }
    return count;
}

}  // namespace boardtest
