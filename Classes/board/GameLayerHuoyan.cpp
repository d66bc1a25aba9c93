// The fire ball: loading and cancelling it, burning and its trail.

#include "board/GameLayer.h"

void GameLayer::useHuoyan() {}
void GameLayer::useHuoyan_back() {}
void GameLayer::checkHuoyan(PaopaoBig*) {}
void GameLayer::checkHuoyanNearPaopao() {}
