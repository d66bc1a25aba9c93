/*
 * Writes chosen frames of a run as pictures. start() has to succeed before afterFrame() is called;
 * each wanted number is struck off when its frame comes, and the rest were never reached.
 */
#include "app/runner/Snapshots.h"

#include <cstdio>

#include "engine/platform/FileUtils.h"

bool Snapshots::start(const std::vector<int>& frames, const std::string& folder,
                      std::string* error) {
    wanted_ = std::set<int>(frames.begin(), frames.end());
    folder_ = folder;
    if (!engine::FileUtils::createDirectories(folder)) {
        *error = "cannot make the snapshot folder " + folder;
        return false;
    }
    if (!drawing_.open(error)) {
        *error = "cannot draw: " + *error;
        return false;
    }
    return true;
}

bool Snapshots::afterFrame(int frame, std::string* error) {
    // Struck off before the write, so a frame whose file fails does not count as missing.
    if (wanted_.erase(frame) == 0) return true;
    std::string path = engine::FileUtils::joinPath(folder_, fileName(frame));
    if (!drawing_.capture().writePng(path, error)) return false;
    std::printf("snapshot: %s\n", path.c_str());
    return true;
}
