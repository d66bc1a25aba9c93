// The colour detonator: highlight of a colour, the release and the chain.

#include "board/GameLayer.h"

void GameLayer::useYinbaoqi(engine::Vec2) {}
void GameLayer::moveYinbaoqi(engine::Vec2) {}
void GameLayer::playYinbaoqiAction() {}
void GameLayer::actionBaoZha_frame(engine::Bone*, const std::string&, int, int) {}
void GameLayer::actionShandian_frame(engine::Bone*, const std::string&, int, int) {}
