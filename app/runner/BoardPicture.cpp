/*
 * Renders the board as text for a log or summary. draw() finds the lowest occupied row and writes
 * each cell through cellCharacter(); print() then cuts the string at its newlines, so it needs
 * every line to end with one, as draw() makes them.
 */
#include "app/runner/BoardPicture.h"

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"

char BoardPicture::cellCharacter(int type) {
    static const char colours[] = "RYBGP";
    static const char clouded[] = "rybgp";
    // Indexing by the distance from the first colour needs the enum values to be consecutive and
    // in the order of the string.
    if (type >= Paopao_Hong && type <= Paopao_Zi) return colours[type - Paopao_Hong];
    if (type >= Paopao_YunHong && type <= Paopao_YunZi) return clouded[type - Paopao_YunHong];
    switch (type) {
    case Paopao_Kong:
        return 'o';
    case Paopao_Niao:
        return 'n';
    case Paopao_Heidong:
        return 'O';
    case Paopao_Shandian:
        return 'Z';
    case Paopao_Cat:
        return 'C';
    case Paopao_Caihong:
        return '*';
    case Paopao_Huoyan:
        return 'F';
    default:
        return '?';
    }
}

std::string BoardPicture::draw(GameLayer& layer) {
    // Stays 0 on an empty board, so the picture still has one line of dots for row 0.
    int lowest = 0;
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            if (layer.m_paopaoBoard[row][col]) lowest = row;
        }
    }
    std::string picture;
    for (int row = 0; row <= lowest; ++row) {
        std::string line = row % 2 == 0 ? "" : " ";
        // isBoardCell() ends the row, so rows may differ in length.
        for (int col = 0; GameLayer::isBoardCell(row, col); ++col) {
            if (col > 0) line += ' ';
            PaopaoBig* bubble = layer.m_paopaoBoard[row][col];
            line += bubble ? cellCharacter(bubble->getType()) : '.';
        }
        picture += line + "\n";
    }
    return picture;
}

void BoardPicture::print(std::FILE* out, const std::string& picture) {
    std::size_t start = 0;
    while (start < picture.size()) {
        const std::size_t end = picture.find('\n', start);
        std::fprintf(out, "    |%s\n", picture.substr(start, end - start).c_str());
        start = end + 1;
    }
}
