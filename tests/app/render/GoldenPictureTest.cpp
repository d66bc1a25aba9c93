/*
 * Runs the runner program once for each entry, has it write one frame as a PNG into a temporary
 * folder, and compares that with the committed picture of the same name. The share of close pixels
 * decides the result. In refresh mode the new picture replaces the committed one and nothing is
 * compared. The temporary folder is removed at the end, but stays after a mismatch or a failed
 * assertion, as both leave the test early.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/PixelFrame.h"

// Snapshots of the real runner compared with committed pictures. Mesa's
// rasteriser may shift an edge or a rounding between versions, so a picture
// matches when 99.5 % of its pixels are within 3 per channel.
// BUBBLE_REFRESH_GOLDEN=1 (scripts/refresh-golden.sh) writes the new
// pictures over the committed ones instead.

namespace {

namespace fs = std::filesystem;

// In a picture of 1000 pixels 5 may be off; a sixth fails it.
constexpr double MATCHING_SHARE = 0.995;
constexpr int CHANNEL_TOLERANCE = 3;

struct Golden {
    const char* name;
    const char* arguments;
    // Goes to --snapshot and into the file name looked up afterwards. Each entry below also gives
    // this number to --frames, so change them together.
    int frame;
};

// Share of pixels within the tolerance; 0 when the sizes differ.
double matchingShare(const engine::PixelFrame& a, const engine::PixelFrame& b) {
    // The check for an empty picture also keeps the division at the end from dividing by zero.
    if (a.width != b.width || a.height != b.height || a.rgba.empty()) return 0;
    std::size_t matching = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        bool close = true;
        // Red, green and blue only; the fourth byte, alpha, is not compared. One channel off by 4
        // is enough to reject the pixel.
        for (std::size_t c = 0; c < 3; ++c) {
            close = close && std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) <= CHANNEL_TOLERANCE;
        }
        matching += close ? 1 : 0;
    }
    return static_cast<double>(matching) / static_cast<double>(a.rgba.size() / 4);
}

class GoldenPictureTest : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenPictureTest, SnapshotMatchesTheCommittedPicture) {
    const Golden& golden = GetParam();
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path out = fs::temp_directory_path() /
                   ("bubble-golden-" + std::string(golden.name) + "-" + std::to_string(::getpid()));
    std::string command = std::string(BUBBLE_RUNNER) + " " + golden.arguments + " --snapshot " +
                          std::to_string(golden.frame) + " --out " + out.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    fs::path shot = out / ("frame-" + std::to_string(golden.frame) + ".png");
    fs::path committed =
        fs::path(BUBBLE_SOURCE) / "tests/fixtures/golden" / (std::string(golden.name) + ".png");
    const char* refresh = std::getenv("BUBBLE_REFRESH_GOLDEN");
    if (refresh && std::string(refresh) == "1") {
        // Without overwrite_existing, copy_file would throw when the committed picture is already
        // there.
        fs::copy_file(shot, committed, fs::copy_options::overwrite_existing);
        std::printf("refreshed %s\n", committed.c_str());
    } else {
        engine::PixelFrame actual, expected;
        std::string error;
        ASSERT_TRUE(engine::PixelFrame::readPng(shot.string(), &actual, &error)) << error;
        ASSERT_TRUE(engine::PixelFrame::readPng(committed.string(), &expected, &error))
            << error << " (scripts/refresh-golden.sh writes it)";
        double share = matchingShare(actual, expected);
        EXPECT_GE(share, MATCHING_SHARE)
            << golden.name << ": " << share * 100 << " % of pixels match; the snapshot is kept at "
            << shot << " (scripts/refresh-golden.sh takes it when the change is wanted)";
        if (share < MATCHING_SHARE) return;  // keep the snapshot to look at
    }
    fs::remove_all(out);
}

INSTANTIATE_TEST_SUITE_P(Runner, GoldenPictureTest,
                         ::testing::Values(Golden{"title", "--frames 140", 140},
                                           // The tutorial card closed, before the first shot.
                                           Golden{"level1",
                                                  "--level 1 --frames 290 --script " BUBBLE_SOURCE
                                                  "/tests/app/runner/shot-up.script",
                                                  290},
                                           Golden{"level1_card", "--level 1 --frames 240", 240},
                                           Golden{"level5_spotlight",
                                                  "--level 5 --frames 340 --script " BUBBLE_SOURCE
                                                  "/tests/fixtures/golden/close-card.script",
                                                  340}),
                         [](const ::testing::TestParamInfo<Golden>& info) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores, so an entry's name must be too.
                             return std::string(info.param.name);
                         });

}  // namespace
