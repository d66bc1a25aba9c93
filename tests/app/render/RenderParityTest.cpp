#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/runner/AutoPlayer.h"
#include "app/runner/BoardPicture.h"
#include "app/runner/InputSink.h"
#include "app/runner/LevelEntry.h"
#include "app/runner/LevelWatch.h"
#include "board/GameLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/HeadlessDrawing.h"
#include "engine/store/KeyValueStore.h"
#include "engine/textures/TextureCache.h"
#include "shell/Music.h"
#include "tests/support/EngineFixture.h"

namespace {

// Touches from the bot go in through the fixture, as a player's would.
class FixtureInput : public InputSink {
public:
    explicit FixtureInput(testsupport::EngineFixture& fixture) : fixture_(fixture) {}
    void touch(Touch phase, engine::Vec2 point) override;
    void back() override;

private:
    testsupport::EngineFixture& fixture_;
};

class RenderParityTest : public testsupport::EngineFixture {
protected:
    friend class FixtureInput;

    // Plays level 1 with the bot for a fixed number of frames in a child
    // process, so both runs start from the same fresh game, and returns what
    // it saw as lines: the level's summary, the board every 100 frames, the
    // log. With `draw` every frame is drawn, and *drawCalls counts the calls.
    std::vector<std::string> playInChild(bool draw, int* drawCalls);
    std::string play(bool draw, int* drawCalls);
};

void FixtureInput::touch(Touch phase, engine::Vec2 point) {
    auto& f = static_cast<RenderParityTest&>(fixture_);
    if (phase == Touch::DOWN) f.touchDown(0, point);
    if (phase == Touch::MOVE) f.touchMove(0, point);
    if (phase == Touch::UP) f.touchUp(0, point);
}

void FixtureInput::back() { static_cast<RenderParityTest&>(fixture_).pressBack(); }

std::string RenderParityTest::play(bool draw, int* drawCalls) {
    engine::HeadlessDrawing drawing;
    if (draw) {
        std::string error;
        if (!drawing.open(&error)) return "no headless GL: " + error;
    }
    Music::sharedMusic()->initData();
    std::string error;
    if (!LevelEntry::enter(1, &error)) return error;
    FixtureInput input(*this);
    AutoPlayer bot(input);
    LevelWatch watch;
    std::string seen;
    for (int frame = 1; frame <= 900; ++frame) {
        bot.beforeFrame();
        // As the runner does: pictures asked for in the background arrive
        // in the next frame, however fast the frames run.
        engine::TextureCache* cache = engine::TextureCache::getInstance();
        if (cache->pendingAsyncCount() > 0) cache->waitForLoaderIdleForTests();
        step(1);
        watch.afterFrame();
        if (draw) *drawCalls += drawing.renderer()->lastFrameDrawCalls();
        if (frame % 100 == 0 && GameLayer::shareGameLayer()) {
            seen += BoardPicture::draw(*GameLayer::shareGameLayer());
        }
    }
    char* text = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&text, &length);
    watch.print(out, true);
    std::fclose(out);
    std::string summary(text, length);
    std::free(text);
    seen = summary + seen;
    for (const std::string& line : log.lines()) seen += line + "\n";
    drawing.close();
    return seen;
}

std::vector<std::string> RenderParityTest::playInChild(bool draw, int* drawCalls) {
    int channel[2];
    if (pipe(channel) != 0) return {"no pipe"};
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // Its own data folder: the other run must not see this one's store.
        std::string folder = dataFolder() + (draw ? "/drawn" : "/headless");
        engine::FileUtils::createDirectories(folder);
        engine::FileUtils::getInstance()->setWritablePath(folder);
        engine::KeyValueStore::setDirectory(folder);
        int calls = 0;
        std::string seen = play(draw, &calls);
        seen = std::to_string(calls) + "\n" + seen;
        for (std::size_t done = 0; done < seen.size();) {
            ssize_t n = write(channel[1], seen.data() + done, seen.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string seen;
    char buffer[4096];
    ssize_t n;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0) seen.append(buffer, n);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < seen.size()) {
        std::size_t end = seen.find('\n', start);
        if (end == std::string::npos) end = seen.size();
        lines.push_back(seen.substr(start, end - start));
        start = end + 1;
    }
    if (!lines.empty()) {
        *drawCalls = std::atoi(lines.front().c_str());
        lines.erase(lines.begin());
    }
    return lines;
}

TEST_F(RenderParityTest, DrawingALevelChangesNeitherItsLogNorItsState) {
    int ignored = 0, drawCalls = 0;
    std::vector<std::string> headless = playInChild(false, &ignored);
    std::vector<std::string> drawn = playInChild(true, &drawCalls);
    ASSERT_GT(headless.size(), 10u) << (headless.empty() ? "" : headless[0]);
    EXPECT_GT(drawCalls, 900) << "every frame was drawn";
    bool shot = false;
    for (const std::string& line : headless) {
        shot = shot || (line.find("level 1 (") != std::string::npos &&
                        line.find(", shots 0,") == std::string::npos);
    }
    EXPECT_TRUE(shot) << "the bot played level 1";
    // The first line that differs says more than the whole text.
    std::size_t same = 0;
    while (same < drawn.size() && same < headless.size() && drawn[same] == headless[same]) ++same;
    EXPECT_EQ(same, headless.size())
        << "line " << same << "\nheadless: " << (same < headless.size() ? headless[same] : "(end)")
        << "\ndrawn:    " << (same < drawn.size() ? drawn[same] : "(end)");
    EXPECT_EQ(drawn.size(), headless.size());
}

}  // namespace
