#pragma once

#include <cstdio>
#include <string>

class GameLayer;

// A text picture of the board: one line per row from row 0 down to the
// lowest occupied row, one character per cell, odd rows indented by one.
// Characters: '.' empty, R Y B G P the colours, r y b g p the same in a
// cloud, n bird, O black hole, Z lightning bubble, C cat, * rainbow bubble,
// F fire ball, o empty shell, ? any other type.
class BoardPicture {
public:
    static char cellCharacter(int type);
    static std::string draw(GameLayer& layer);
    // Prints a picture's lines as "    |row", for the runner's summary.
    static void print(std::FILE* out, const std::string& picture);
};
