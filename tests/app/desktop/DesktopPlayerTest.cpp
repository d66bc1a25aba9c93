/*
 * Starts the desktop player as a separate process under a virtual X display and judges it by its
 * output, its exit status and the sound it writes. The player's own options drive it: they report
 * lit pixels, click at a point and quit after a given number of seconds. Each test has its own
 * data folder, removed afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

// bubble-desktop in a real window under Xvfb, as a person would use it.

namespace {

namespace fs = std::filesystem;

class DesktopPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        folder = fs::temp_directory_path() / ("bubble-desktop-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the player under xvfb-run and returns what it printed.
    std::string run(const std::string& environment, const std::string& arguments) {
        // The -a option lets xvfb-run pick a free display number, and 2>&1 brings error output
        // into the returned text.
        std::string command = "xvfb-run -a -s '-screen 0 640x960x24' env " + environment + " " +
                              BUBBLE_DESKTOP + " --data " + (folder / "data").string() + " " +
                              arguments + " 2>&1";
        std::string output;
        if (std::FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
            status = pclose(pipe);
        }
        return output;
    }

    fs::path folder;
    // Stays -1 if the pipe cannot be opened, so the check for 0 fails then too.
    int status = -1;
};

TEST_F(DesktopPlayerTest, ShowsTheTitleWithinThreeSecondsAndItsStartButtonOpensTheMap) {
    // The start button sits at (240, 133) on the title.
    std::string output =
        run("SDL_AUDIODRIVER=dummy", "--report-pixels 3 --click 3.5,240,133 --quit-after 8");
    EXPECT_EQ(status, 0) << output;
    std::smatch report;
    ASSERT_TRUE(std::regex_search(
        output, report,
        std::regex("desktop: [0-9.]+ s: ([0-9]+) of ([0-9]+) pixels lit, scene (.*)")))
        << output;
    EXPECT_EQ(report[3].str(), "title") << output;
    // Of 100000 pixels, more than 3000 have to be lit.
    EXPECT_GT(std::stod(report[1].str()), std::stod(report[2].str()) * 0.03) << "not blank";
    EXPECT_NE(output.find("desktop: scene world map\n"), std::string::npos) << output;
}

TEST_F(DesktopPlayerTest, TheTitleMusicReachesTheSoundCard) {
    const fs::path written = folder / "sound.raw";
    // SDL's disk driver writes the samples to this file instead of playing them.
    std::string output =
        run("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + written.string(), "--quit-after 5");
    EXPECT_EQ(status, 0) << output;
    std::ifstream in(written, std::ios::binary);
    ASSERT_TRUE(in) << "no sound was written\n" << output;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t loud = 0;
    // Two bytes form one signed 16-bit sample, low byte first; an odd byte at the end is skipped.
    // The bytes E9 03 give 1001, which just counts as loud.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
        loud += sample > 1000 || sample < -1000 ? 1 : 0;
    }
    EXPECT_GT(loud, 10000u) << bytes.size() << " bytes written\n" << output;
}

}  // namespace
