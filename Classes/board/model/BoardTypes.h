#pragma once

// The board's plain vocabulary, shared by its rules and its scene: no engine
// type appears here, so the rules can be used and tested without a scene.

// The board: rows grow downwards from row 0 at the top; odd rows hold one
// cell less (column 10 of an odd row is never a cell).
constexpr int PAOPAO_ROW_MAX = 100;
constexpr int PAOPAO_COL_MAX = 11;
// Largest code a level file may hold; the code-to-type map has one entry per code.
constexpr int PAOPAO_CODE_MAX = 100;

// Bubble type codes. Any other value up to 100 is a legal type showing only the glow.
enum Paopao_Type : int {
    Paopao_Kong = 0,
    Paopao_Hong = 1,
    Paopao_Huang = 2,
    Paopao_Lan = 3,
    Paopao_Lv = 4,
    Paopao_Zi = 5,
    Paopao_YunHong = 21,
    Paopao_YunHuang = 22,
    Paopao_YunLan = 23,
    Paopao_YunLv = 24,
    Paopao_YunZi = 25,
    Paopao_Niao = 41,
    Paopao_Heidong = 42,
    Paopao_Shandian = 43,
    Paopao_Cat = 49,
    Paopao_Caihong = 99,
    Paopao_Huoyan = 100,
};

// A cloud covers a colour: its type is the colour's plus 20.
constexpr int CLOUD_TYPE_OFFSET = 20;
constexpr bool isCloudedType(int type) { return type > 20 && type < 30; }

// A cell of the board.
struct BoardCell {
    int row = 0;
    int col = 0;
    friend bool operator==(const BoardCell&, const BoardCell&) = default;
};

// A point in whatever space the caller's cell centres are given in.
struct BoardPoint {
    float x = 0;
    float y = 0;
};
