// Clouds and lightning bubbles: what a landing or a burst sets off beside it.

#include "board/GameLayer.h"

void GameLayer::checkPaopaoYunwu(int, int) {}
void GameLayer::checkPaopaoShandian(int, int) {}
void GameLayer::playPaopaoShandian_collide(int, int) {}
void GameLayer::playPaopaoShandian_collide_Back(engine::Armature*, engine::MovementEventType,
                                                const std::string&) {}
void GameLayer::playPaopaoShandian_bomb(int, int) {}
void GameLayer::playPaopaoShandian_bomb_Back(engine::Armature*, engine::MovementEventType,
                                             const std::string&) {}
