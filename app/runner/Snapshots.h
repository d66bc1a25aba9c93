#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/render/HeadlessDrawing.h"

// The runner's --snapshot: draws every frame off screen and writes the
// frames asked for as PNG files.
class Snapshots {
public:
    // Opens the headless drawing; false with the reason when GL is missing
    // or the folder cannot be made.
    bool start(const std::vector<int>& frames, const std::string& folder, std::string* error);
    // After run frame `frame` (from 1): writes it when asked for and says
    // where on stdout. False with the reason when the file cannot be written.
    bool afterFrame(int frame, std::string* error);
    // Frames asked for that were not reached.
    std::vector<int> missing() const { return {wanted_.begin(), wanted_.end()}; }
    void stop() { drawing_.close(); }

    static std::string fileName(int frame) { return "frame-" + std::to_string(frame) + ".png"; }

private:
    engine::HeadlessDrawing drawing_;
    std::set<int> wanted_;
    std::string folder_;
};
