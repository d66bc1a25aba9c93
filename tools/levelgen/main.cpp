// levelgen --out <folder>: writes the level files 1.csv to 55.csv.
// The committed files in Resources/ are its output; a test checks they agree.

#include <cstdio>
#include <cstring>

#include "tools/levelgen/LevelGenerator.h"

int main(int argc, char** argv) {
    const char* folder = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0) folder = argv[i + 1];
    }
    if (!folder) {
        std::fprintf(stderr, "usage: levelgen --out <folder>\n");
        return 2;
    }
    return LevelGenerator::writeAll(folder) ? 0 : 1;
}
