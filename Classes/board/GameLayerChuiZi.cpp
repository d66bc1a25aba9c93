// The hammer: highlight under the finger, the release and the smash.

#include "board/GameLayer.h"

void GameLayer::checkChuiZi(engine::Vec2) {}
void GameLayer::playChuiZiAction(engine::Vec2) {}
void GameLayer::actionChuizi_frame(engine::Bone*, const std::string&, int, int) {}
void GameLayer::removeChuiZiAction(engine::Armature*, engine::MovementEventType,
                                   const std::string&) {}
void GameLayer::removeChuiZiBaoZha(engine::Armature*, engine::MovementEventType,
                                   const std::string&) {}
