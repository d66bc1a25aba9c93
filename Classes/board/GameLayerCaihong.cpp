// The rainbow bubble: loading and cancelling it, and its landing.

#include "board/GameLayer.h"

void GameLayer::useCaihong() {}
void GameLayer::useCaihong_back() {}
void GameLayer::checkCaihongAll(int, int) {}
void GameLayer::checkCaihongOne(int, int, int) {}
void GameLayer::removeCaihong(int, int) {}
