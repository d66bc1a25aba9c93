/*
 * Turns the command line into plain fields and refuses what cannot work together. A first pass
 * stores each option as it is read, checking only its own value; the rules between options come
 * after the loop, so the order of the arguments does not matter to them. The frame count's default
 * depends on the mode, so it is also settled there. The first problem found ends the parse with
 * one message, and the fields may by then hold part of the command line.
 */
#include "app/runner/RunnerOptions.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {

// Digits only: no sign, no spaces, nothing after.
bool parseInteger(const std::string& text, long long min, long long max, long long* out) {
    // Without this an empty text would pass the digit loop and be read as 0.
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    // strtoll reports overflow through errno and never clears it, so an older error has to be
    // wiped first. The range check alone is not enough: 99999999999999999999 comes back as the
    // largest long long, which --seed's range would accept.
    errno = 0;
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || value < min || value > max) return false;
    *out = value;
    return true;
}

}  // namespace

// The numbers in this text are written by hand. A change to the default constants, or to the 1 to
// 55 range checked in parse(), has to be repeated here.
const char* RunnerOptions::usage() {
    return "usage: bubble-run [options]\n"
           "  --frames N        frames to run (default 180: splash, start-up requests, title)\n"
           "  --data DIR        data folder (default: a fresh temporary one, removed after)\n"
           "  --rank-url URL    leaderboard service (default: the local stand-in, in-process)\n"
           "  --data-url URL    level report service (default: the local stand-in)\n"
           "  --argv-url URL    start-up configuration service (default: the local stand-in)\n"
           "  --seed N          random seed (default 1)\n"
           "  --height H        visible height in points, width 480 (default 800)\n"
           "  --network on|off  the host's answer to the network question (default on)\n"
           "  --level N         enter level N (1..55) once the title is up, as its start\n"
           "                    button would; --frames then counts from the level's entry\n"
           "                    (default 600)\n"
           "  --autoplay        the bot plays the level (needs --level); the run ends\n"
           "                    shortly after the level is won or lost\n"
           "  --road N          play from the title by touches as a person would: the\n"
           "                    map, the pre-level window, the level (the bot), the won\n"
           "                    window and its prize, back to the map; until N levels are\n"
           "                    won or the frames or the energy run out (default frames\n"
           "                    100000 per level)\n"
           "  --slots           with --road: choose every slot before a level\n"
           "  --buy             with --road: buy from the offers that open instead of\n"
           "                    closing them\n"
           "  --strict          exit code 1 when the log has an error line\n"
           "  --bot strong|human  the bot that plays: strong (the --autoplay one) or\n"
           "                    human-like (takes one of its best few shots, aims with\n"
           "                    an error, seeded by --seed)\n"
           "  --script FILE     replay timed input: lines \"frame down|move|up x y\" or\n"
           "                    \"frame back\" (frames from the level's entry with --level)\n"
           "  --golden FILE     with --autoplay: compare the level's trace line with FILE\n"
           "                    (exit code 1 when it differs); BUBBLE_REWRITE_GOLDENS=1\n"
           "                    writes it there instead\n"
           "  --board           print the board as text at the end\n"
           "  --snapshot F,...  draw with OpenGL ES (headless EGL) and write these frames\n"
           "                    (counted as --frames counts) as DIR/frame-F.png; needs --out\n"
           "  --out DIR         folder for the snapshots (made when missing)\n"
           "  --trace           print the log to stdout\n"
           "  --frame-times     print the median wall time of a frame and the slowest\n"
           "                    frames (with --level: the level's frames)\n"
           "  --help            this text\n";
}

// A repeated option simply overwrites the earlier value: "--frames 10 --frames 20" leaves 20. The
// error text is written only when the result is false.
bool RunnerOptions::parse(int argc, char** argv, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // Help does not end the parse: the arguments after it are still checked, so the result can
        // be false with help set.
        if (option == "--help" || option == "-h") {
            help = true;
            continue;
        }
        // Options without a value only ever set their field to true. A null pointer means the
        // option is not one of them and goes on to the valued ones.
        bool* flag = option == "--trace"         ? &trace
                     : option == "--autoplay"    ? &autoplay
                     : option == "--board"       ? &board
                     : option == "--slots"       ? &slots
                     : option == "--buy"         ? &buy
                     : option == "--strict"      ? &strict
                     : option == "--frame-times" ? &frameTimes
                                                 : nullptr;
        if (flag) {
            *flag = true;
            continue;
        }
        // Each name here needs its own branch in the chain below. A name without one would be
        // accepted and its value dropped without a word.
        static const char* const valued[] = {"--frames", "--height",   "--seed",     "--network",
                                             "--data",   "--rank-url", "--data-url", "--argv-url",
                                             "--level",  "--script",   "--snapshot", "--out",
                                             "--golden", "--road",     "--bot"};
        bool known = false;
        for (const char* name : valued) known = known || option == name;
        // Checked before the value is looked for, so an unknown option at the very end is reported
        // as unknown and not as lacking a value.
        if (!known) {
            *error = "unknown option " + option;
            return false;
        }
        if (i + 1 >= argc) {
            *error = "missing value after " + option;
            return false;
        }
        // Takes the next argument whatever it looks like and steps past it: "--data --trace" names
        // a folder "--trace" and does not turn the trace on.
        std::string value = argv[++i];
        // In these fields empty means that the option was not given. An empty name, as from an
        // unset shell variable, would otherwise quietly select the default behaviour.
        if (value.empty() && (option == "--data" || option == "--script")) {
            *error = option + " wants a name, not an empty one";
            return false;
        }
        long long number = 0;
        if (option == "--frames") {
            // The upper bound also keeps the cast to int below from losing anything. Zero frames
            // is allowed.
            if (!parseInteger(value, 0, MAX_FRAMES, &number)) {
                *error = "--frames wants a number from 0 to " + std::to_string(MAX_FRAMES) +
                         ", not " + value;
                return false;
            }
            frames = static_cast<int>(number);
            framesGiven = true;
        } else if (option == "--level") {
            if (!parseInteger(value, 1, 55, &number)) {
                *error = "--level wants a level from 1 to 55, not " + value;
                return false;
            }
            level = static_cast<int>(number);
        } else if (option == "--snapshot") {
            // A second --snapshot replaces the first list instead of adding to it.
            snapshotFrames.clear();
            std::size_t start = 0;
            while (true) {
                // For "5,10" the first round finds the comma at 1 and takes "5"; the next starts
                // at 2, finds no comma and takes the rest, "10". An empty item, as in "5,,10" or
                // after a trailing comma, is refused by parseInteger.
                std::size_t comma = value.find(',', start);
                std::string item = value.substr(start, comma - start);
                if (!parseInteger(item, 1, 100'000'000, &number)) {
                    *error =
                        "--snapshot wants frame numbers from 1 up, separated by commas, "
                        "not " +
                        value;
                    return false;
                }
                snapshotFrames.push_back(static_cast<int>(number));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (option == "--out") {
            snapshotFolder = value;
        } else if (option == "--road") {
            if (!parseInteger(value, 1, 55, &number)) {
                *error = "--road wants a number of levels from 1 to 55, not " + value;
                return false;
            }
            road = static_cast<int>(number);
        } else if (option == "--bot") {
            if (value != "strong" && value != "human") {
                *error = "--bot wants strong or human, not " + value;
                return false;
            }
            // Choosing a bot also turns autoplay on, so --bot falls under the same rules as
            // --autoplay after the loop.
            autoplay = true;
            humanBot = value == "human";
        } else if (option == "--script") {
            scriptFile = value;
        } else if (option == "--golden") {
            golden = value;
        } else if (option == "--height") {
            if (!parseInteger(value, 100, 10'000, &number)) {
                *error = "--height wants a number from 100 to 10000, not " + value;
                return false;
            }
            height = static_cast<int>(number);
        } else if (option == "--seed") {
            // The value is read as a signed number, so seeds stop at the largest long long and the
            // cast to unsigned keeps them unchanged.
            if (!parseInteger(value, 0, std::numeric_limits<long long>::max(), &number)) {
                *error = "--seed wants a number of 0 or more, not " + value;
                return false;
            }
            seed = static_cast<std::uint64_t>(number);
        } else if (option == "--network") {
            if (value != "on" && value != "off") {
                *error = "--network wants on or off, not " + value;
                return false;
            }
            network = value == "on";
        } else if (option == "--data") {
            dataFolder = value;
        } else if (option == "--rank-url") {
            rankUrl = value;
        } else if (option == "--data-url") {
            dataUrl = value;
        } else if (option == "--argv-url") {
            argvUrl = value;
        }
    }
    // Level 0 stands for no level; --level itself accepts nothing below 1, so the two cannot be
    // confused.
    if (autoplay && level == 0) {
        *error = humanBot ? "--bot needs --level" : "--autoplay needs --level";
        return false;
    }
    // framesGiven is tested rather than the value, so that an explicit "--frames 180" with --level
    // stays 180 although it equals the general default.
    if (level != 0 && !framesGiven) frames = DEFAULT_LEVEL_FRAMES;
    // The two sides differ exactly when one option came without the other; both or neither is
    // fine.
    if (snapshotFrames.empty() != snapshotFolder.empty()) {
        *error = snapshotFrames.empty() ? "--out needs --snapshot" : "--snapshot needs --out";
        return false;
    }
    if (!golden.empty() && !autoplay && road == 0) {
        *error = "--golden needs --autoplay or --road";
        return false;
    }
    if (road != 0 && (level != 0 || autoplay)) {
        *error = "--road plays its own levels: no --level or --autoplay with it";
        return false;
    }
    if ((slots || buy) && road == 0) {
        *error = "--slots and --buy need --road";
        return false;
    }
    // The largest road, 55 levels, gives 5,500,000 frames, which fits an int and stays below
    // MAX_FRAMES. A road excludes --level by now, so the level default cannot have been applied as
    // well.
    if (road != 0 && !framesGiven) frames = road * DEFAULT_ROAD_LEVEL_FRAMES;
    return true;
}
