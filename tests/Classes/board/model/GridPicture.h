#pragma once

#include <string>
#include <vector>

#include "board/model/BoardGrid.h"

// A small grid drawn as text, one string per row from the top: '.' is an
// empty cell, R Y B G P the five colours, C a cloud over red, N a bird,
// H a black hole, S a lightning bubble, K the cat, W a rainbow bubble, o
// (or any other letter) an empty shell.
// Spaces are ignored, so odd rows may be drawn indented.
inline int typeOfPicture(char c) {
    switch (c) {
    case 'R':
        return Paopao_Hong;
    case 'Y':
        return Paopao_Huang;
    case 'B':
        return Paopao_Lan;
    case 'G':
        return Paopao_Lv;
    case 'P':
        return Paopao_Zi;
    case 'C':
        return Paopao_YunHong;
    case 'N':
        return Paopao_Niao;
    case 'H':
        return Paopao_Heidong;
    case 'S':
        return Paopao_Shandian;
    case 'K':
        return Paopao_Cat;
    case 'W':
        return Paopao_Caihong;
    default:
        return Paopao_Kong;
    }
}

inline BoardGrid gridOf(const std::vector<std::string>& rows) {
    BoardGrid grid;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        int col = 0;
        for (char c : rows[row]) {
            if (c == ' ') continue;
            if (c != '.') grid.place(row, col, typeOfPicture(c));
            ++col;
        }
    }
    return grid;
}

// "row,col row,col ..." of a list of cells, for readable failures.
template <typename Cells>
std::string cellsText(const Cells& cells) {
    std::string text;
    for (const auto& cell : cells) {
        if (!text.empty()) text += ' ';
        text += std::to_string(cell.row) + "," + std::to_string(cell.col);
    }
    return text;
}
