// What the board's props share: the cell under a finger and the dark overlay.

#include "board/GameLayer.h"

bool GameLayer::findCellUnderPoint(engine::Vec2, BoardCell&) { return false; }
void GameLayer::addGameDarkLayer(bool) {}
