/*
 * Checks how LabelAtlas cuts a picture into cells, maps characters to them and sizes itself. The
 * fixture writes two small PNG files before each test and removes them before the engine is torn
 * down. The labels load their picture through the shared TextureCache, so the tests also cover
 * keeping the texture alive and the log lines for failed creation.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PictureFolder.h"

namespace {

using engine::LabelAtlas;
using engine::Rect;
using engine::Size;

class LabelAtlasTest : public testsupport::EngineFixture {
protected:
    // The engine part is set up first and, in TearDown, taken down last, so the picture folder
    // exists only while the engine is up.
    void SetUp() override {
        EngineFixture::SetUp();
        pictures_ = std::make_unique<testsupport::PictureFolder>();
        pictures_->writePng("digits.png", 100, 20);  // a strip of 0-9
        pictures_->writePng("grid.png", 30, 40);     // 3 x 2 cells of 10 x 20
    }
    void TearDown() override {
        pictures_.reset();
        EngineFixture::TearDown();
    }

    std::unique_ptr<testsupport::PictureFolder> pictures_;
};

// Three characters of 10 x 20 give 30 x 20. An empty string has no width but keeps the height of
// one cell.
TEST_F(LabelAtlasTest, SizeIsCharactersTimesCellAndAnchorIsBottomLeft) {
    LabelAtlas* label = LabelAtlas::create("123", "digits.png", 10, 20, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "123");
    EXPECT_EQ(label->getContentSize(), Size(30, 20));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 0));
    label->setString("45678");
    EXPECT_EQ(label->getContentSize(), Size(50, 20));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 20));
}

// The cell is the distance from '0', counted along rows of three: '5' is cell 5, row 1, column 2,
// so its corner is (20, 20). '/' comes just before '0' and ':' is ten after it, beyond the six
// cells, so neither has a glyph. Index 6 is past the end of the string.
TEST_F(LabelAtlasTest, CharactersMapToCellsFromTheFirstCharacter) {
    LabelAtlas* label = LabelAtlas::create("0254/:", "grid.png", 10, 20, '0');
    ASSERT_NE(label, nullptr);
    struct Cell {
        std::size_t index;
        bool shown;
        Rect rect;
    };
    for (const Cell& c : {Cell{0, true, Rect(0, 0, 10, 20)}, Cell{1, true, Rect(20, 0, 10, 20)},
                          Cell{2, true, Rect(20, 20, 10, 20)}, Cell{3, true, Rect(10, 20, 10, 20)},
                          Cell{4, false, Rect()}, Cell{5, false, Rect()}, Cell{6, false, Rect()}}) {
        SCOPED_TRACE(c.index);
        Rect rect;
        EXPECT_EQ(label->getGlyphRect(c.index, &rect), c.shown);
        if (c.shown) {
            EXPECT_EQ(rect, c.rect);
        }
    }
    // Characters without a cell still take their width.
    EXPECT_EQ(label->getContentSize(), Size(60, 20));
}

TEST_F(LabelAtlasTest, HoldsItsPictureAgainstCacheCleanUp) {
    LabelAtlas* label = LabelAtlas::create("7", "digits.png", 10, 20, '0');
    ASSERT_NE(label, nullptr);
    // Drops the textures that only the cache still holds; the label's own reference has to keep
    // this one in.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("digits.png"),
              label->getTexture());
}

TEST_F(LabelAtlasTest, MissingPictureOrBadCellGivesNullAndALogLine) {
    expectLog("cannot load none.png");
    struct Case {
        const char* file;
        int width;
        int height;
        const char* line;
    };
    for (const Case& c :
         {Case{"none.png", 10, 20, "TextureCache: cannot load none.png: file not found"},
          Case{"digits.png", 0, 20, "LabelAtlas: cell size 0x20 of digits.png is not positive"},
          Case{"digits.png", 10, -1,
               "LabelAtlas: cell size 10x-1 of digits.png is not positive"}}) {
        SCOPED_TRACE(c.line);
        // Each case is compared with the whole log, so lines left from the case before would make
        // it fail.
        log.clear();
        EXPECT_EQ(LabelAtlas::create("1", c.file, c.width, c.height, '0'), nullptr);
        // Exactly one line per failure: for a missing picture the cache reports it and the label
        // adds nothing. A single side that isn't positive is enough to refuse the cell size.
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    }
}

}  // namespace
