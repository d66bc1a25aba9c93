#pragma once

#include <string>

#include "engine/scene/Layer.h"

// The splash: the logo for 50 frames on white, the start-up work on the
// second frame, then a 1 s fade to the title scene.
class LogoLayer : public engine::Layer {
public:
    static constexpr int FRAME_LIMIT = 50;
    static constexpr int NETWORK_FRAME = 2;

    static LogoLayer* createLogoLayer();
    bool init() override;

    // Per frame: counts up to the limit (the start-up work on frame 2), then
    // leaves for the title.
    void logoUpdata(float dt);
    // The start-up work, once: energy clock, sound switch, leaderboard name
    // and commit, configuration request.
    void netWork();

    // The start-up configuration request and its reader.
    static void checkVersonAndNotice();
    static void checkVersonAndNoticeReadJson(const std::string& text);

    int getFrameCount() const { return m_frame; }

private:
    LogoLayer() = default;

    void updataDataMusic();
    void updataDataPaihang();
    void updataDataVersonAndNotice();

    int m_frame = 0;
    int m_frameLimit = FRAME_LIMIT;
};
