// Written by levelgen --search: the design it chose for each level
// (colours, cluster, rows, shape, variant).

#include "tools/levelgen/LevelGenerator.h"

const LevelDesign LEVEL_PICKS[LevelGenerator::LEVEL_COUNT] = {
    {3, 75, 12, 1, 0},  // level 1
    {3, 75, 17, 2, 0},  // level 2
    {3, 75, 17, 3, 0},  // level 3
    {3, 65, 2, 4, 0},   // level 4
    {3, 65, 3, 5, 0},   // level 5
    {3, 75, 18, 6, 0},  // level 6
    {3, 85, 18, 7, 1},  // level 7
    {3, 85, 18, 8, 0},  // level 8
    {5, 85, 4, 0, 0},   // level 9
    {3, 85, 20, 1, 0},  // level 10
    {3, 55, 10, 2, 0},  // level 11
    {5, 45, 23, 3, 0},  // level 12
    {4, 65, 20, 4, 0},  // level 13
    {4, 55, 3, 5, 0},   // level 14
    {4, 75, 28, 6, 0},  // level 15
    {4, 55, 18, 7, 0},  // level 16
    {3, 75, 18, 8, 0},  // level 17
    {3, 85, 18, 0, 0},  // level 18
    {5, 55, 4, 1, 0},   // level 19
    {3, 85, 18, 2, 4},  // level 20
    {4, 65, 10, 3, 0},  // level 21
    {5, 45, 4, 4, 0},   // level 22
    {4, 55, 18, 5, 0},  // level 23
    {5, 55, 4, 6, 0},   // level 24
    {5, 65, 20, 7, 0},  // level 25
    {5, 75, 19, 8, 0},  // level 26
    {5, 55, 17, 0, 0},  // level 27
    {5, 55, 3, 1, 1},   // level 28
    {5, 55, 21, 2, 0},  // level 29
    {4, 55, 10, 3, 0},  // level 30
    {5, 45, 3, 4, 2},   // level 31
    {5, 45, 10, 5, 0},  // level 32
    {3, 65, 18, 6, 0},  // level 33
    {3, 45, 18, 7, 0},  // level 34
    {5, 25, 4, 8, 2},   // level 35
    {5, 25, 4, 0, 1},   // level 36
    {3, 45, 18, 1, 0},  // level 37
    {5, 55, 37, 2, 0},  // level 38
    {5, 25, 3, 3, 1},   // level 39
    {5, 45, 21, 4, 0},  // level 40
    {5, 45, 18, 5, 0},  // level 41
    {5, 55, 27, 6, 0},  // level 42
    {5, 45, 3, 7, 0},   // level 43
    {3, 55, 18, 8, 0},  // level 44
    {5, 35, 4, 0, 0},   // level 45
    {5, 55, 21, 1, 0},  // level 46
    {5, 45, 25, 2, 0},  // level 47
    {3, 75, 42, 3, 0},  // level 48
    {5, 25, 4, 4, 1},   // level 49
    {5, 75, 23, 5, 0},  // level 50
    {3, 55, 2, 6, 0},   // level 51
    {5, 45, 21, 7, 0},  // level 52
    {5, 55, 18, 8, 1},  // level 53
    {5, 45, 4, 0, 2},   // level 54
    {5, 45, 18, 1, 0},  // level 55
};
