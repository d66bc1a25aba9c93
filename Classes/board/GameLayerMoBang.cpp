// The magic wand: highlight of a row, the release and the recolouring.

#include "board/GameLayer.h"

void GameLayer::checkMoBang(engine::Vec2) {}
void GameLayer::playMoBangAction(engine::Vec2) {}
void GameLayer::removeMoBangAction(engine::Armature*, engine::MovementEventType,
                                   const std::string&) {}
void GameLayer::playMoBangActionBack() {}
