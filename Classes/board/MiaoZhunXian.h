#pragma once

#include <functional>

#include "board/BoardConstants.h"
#include "board/PaopaoSmall.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

// The aim line: a stream of small dots running from the launcher along the
// aim, coloured like the ready bubble. With the aim-line prop in use it is
// longer and its dots fold back at the side walls. The level layer adds it at
// (0, 0), so dot positions are level-layer points, and calls cycle once per
// frame while it exists.
class MiaoZhunXian : public engine::Node {
public:
    static constexpr int DOT_NUM = 15;
    static constexpr int DOT_NUM_MIAOZHUN = 20;
    // Dots keep this far from a side wall's bubble edge when folded.
    static constexpr float WALL_MARGIN = 4;
    static constexpr double DEGREES_TO_RADIANS = 0.017453292;

    // Null when the node cannot be set up.
    static MiaoZhunXian* create();
    ~MiaoZhunXian() override;
    bool init() override;

    // Builds the dots of `type` along `angle` (degrees, anticlockwise from +x).
    void addPaopaoSmall(int type, float angle);
    // Swings the built line about the launcher to `angle`; every dot keeps its distance.
    void setRotateMiaozhunxian(float angle);
    // One frame of the stream.
    void cycle();

    // Shows the dots from the launcher out to the first one for which
    // `touchesField` (given the dot's position) is true and hides the dots
    // beyond it; returns that dot's index, or -1 (nothing changed) when none
    // touches.
    int showUpToFirstTouch(const std::function<bool(const engine::Vec2&)>& touchesField);

    // The dots, farthest first, nearest last.
    virtual const RefArray<PaopaoSmall>& getXiaopaopaoArray() const { return m_xiaopaopaoArray; }

    Paopao_Type getPaopaoType() const { return m_paopaoType; }
    int getPaopaoNum() const { return m_paopaoNum; }
    bool getIsMiaoZhun() const { return m_isMiaoZhun; }
    int getFrameNum() const { return m_frameNum; }
    // Dot speed in points per frame: the build spacing over the frames between new dots.
    int getDotSpeed() const { return m_space / m_interval; }

private:
    MiaoZhunXian() = default;
    PaopaoSmall* makeDot(float vx, float vy, const engine::Vec2& position);
    void foldAtWalls(PaopaoSmall* dot) const;

    Paopao_Type m_paopaoType = Paopao_Kong;
    int m_space = 30;
    int m_interval = 10;
    int m_frameNum = 0;
    engine::Size m_winSize;
    float m_paopaoRadius = 0;
    int m_paopaoNum = 0;
    bool m_isMiaoZhun = false;
    RefArray<PaopaoSmall> m_xiaopaopaoArray;
};
