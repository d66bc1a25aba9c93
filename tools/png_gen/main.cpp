// png_gen: turns the resource manifests into placeholder files.
//
//   png_gen --out DIR [--pictures pictures.manifest] [--sounds sounds.manifest]
//
// Every manifest line becomes DIR/<name>. Exits non-zero when a manifest is
// malformed or a file cannot be written.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Manifest.h"
#include "PictureArt.h"
#include "SoundWriter.h"

namespace {

// An empty string means the option was not given: parseOptions insists on outDir, and main skips a
// manifest whose path is empty.
struct Options {
    std::string outDir;
    std::string picturesManifest;
    std::string soundsManifest;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Options come in pairs, and this test runs before the flag is recognised, so an unknown
        // flag in last place is reported as lacking a value. A repeated option keeps its last
        // value.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "png_gen: %s needs a value\n", flag.c_str());
            return false;
        }
        std::string value = argv[++i];
        if (flag == "--out") {
            options.outDir = value;
        } else if (flag == "--pictures") {
            options.picturesManifest = value;
        } else if (flag == "--sounds") {
            options.soundsManifest = value;
        } else {
            std::fprintf(stderr, "png_gen: unknown option %s\n", flag.c_str());
            return false;
        }
    }
    if (options.outDir.empty()) {
        std::fprintf(stderr, "usage: png_gen --out DIR [--pictures FILE] [--sounds FILE]\n");
        return false;
    }
    return true;
}

std::string outputPath(const Options& options, const std::string& name) {
    return (std::filesystem::path(options.outDir) / name).string();
}

bool writePictures(const Options& options) {
    std::vector<pnggen::PictureEntry> pictures;
    // An unreadable manifest ends the step at once, whereas a bad entry below only clears ok, so
    // one run reports every failing picture and still writes the others.
    if (!pnggen::Manifest::readPictures(options.picturesManifest, pictures)) return false;
    bool ok = true;
    for (const pnggen::PictureEntry& picture : pictures) {
        if (picture.width < 1 || picture.height < 1) {
            std::fprintf(stderr, "png_gen: %s: empty picture %dx%d\n", picture.name.c_str(),
                         picture.width, picture.height);
            ok = false;
            continue;
        }
        pnggen::Canvas canvas =
            pnggen::PictureArt::paint(picture.name, picture.width, picture.height);
        if (!canvas.writePng(outputPath(options, picture.name))) ok = false;
    }
    return ok;
}

bool writeSounds(const Options& options) {
    std::vector<std::string> sounds;
    if (!pnggen::Manifest::readNames(options.soundsManifest, sounds)) return false;
    bool ok = true;
    for (const std::string& name : sounds) {
        // As with pictures, a failure is remembered and the loop goes on. The bare name, not the
        // output path, seeds the sound, so it does not depend on the output directory.
        if (!pnggen::SoundWriter::write(outputPath(options, name), name)) ok = false;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Exit code 2 marks a wrong command line; 1 marks a failure while working.
    if (!parseOptions(argc, argv, options)) return 2;
    std::error_code error;
    // A directory that already exists is not an error here. Passing error keeps a failure from
    // being thrown as an exception.
    std::filesystem::create_directories(options.outDir, error);
    if (error) {
        std::fprintf(stderr, "png_gen: cannot create %s: %s\n", options.outDir.c_str(),
                     error.message().c_str());
        return 1;
    }
    bool ok = true;
    // Sounds are still attempted after pictures have failed, and either failure makes the exit
    // code 1.
    if (!options.picturesManifest.empty() && !writePictures(options)) ok = false;
    if (!options.soundsManifest.empty() && !writeSounds(options)) ok = false;
    return ok ? 0 : 1;
}
