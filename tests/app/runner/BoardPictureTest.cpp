/*
 * Fixes the text form of a board: one character for each cell, a dot where it is empty, a leading
 * blank on odd rows and a newline after each row.
 */
#include <gtest/gtest.h>

#include "app/runner/BoardPicture.h"
#include "tests/app/runner/RunnerLevelFixture.h"

namespace runnertest {
namespace {

class BoardPictureTest : public RunnerLevelFixture {};

TEST_F(BoardPictureTest, DrawsRowsDownToTheLowestBubbleWithOddRowsIndented) {
    ASSERT_TRUE(openLevel(1, GAME_MODE_STAR));
    clearBoard();
    put(0, 0, Paopao_Hong);
    put(0, 10, Paopao_YunLan);
    // Column 9 is the last here, as odd rows hold 10 cells and even rows 11.
    put(1, 9, Paopao_Niao);
    put(2, 5, Paopao_Shandian);
    EXPECT_EQ(BoardPicture::draw(*layer),
              "R . . . . . . . . . b\n"
              " . . . . . . . . . n\n"
              ". . . . . Z . . . . .\n");
    // With no bubble left, the top row is still drawn.
    clearBoard();
    EXPECT_EQ(BoardPicture::draw(*layer), ". . . . . . . . . . .\n");
}

TEST(BoardPictureCharacters, OneCharacterPerType) {
    const struct {
        int type;
        char character;
    } cases[] = {{0, 'o'},  {1, 'R'},   {2, 'Y'},  {3, 'B'},  {4, 'G'},  {5, 'P'},
                 {21, 'r'}, {25, 'p'},  {41, 'n'}, {42, 'O'}, {43, 'Z'}, {49, 'C'},
                 {99, '*'}, {100, 'F'}, {7, '?'},  {26, '?'}};
    for (const auto& c : cases)
        EXPECT_EQ(BoardPicture::cellCharacter(c.type), c.character) << c.type;
}

}  // namespace
}  // namespace runnertest
