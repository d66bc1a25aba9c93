#pragma once

#include <cstdint>
#include <string>

#include "board/BoardConstants.h"
#include "board/PaoPao.h"
#include "engine/armature/MovementEventType.h"

namespace engine {
class Armature;
}

// Every bubble on the board, in the launcher, in flight or falling. Shows the
// glow picture and, as children at its centre, the pictures and armatures of
// its type (tags in BoardConstants.h). The look is built once from the type.
class PaopaoBig : public PaoPao {
public:
    // A plain sprite; null on failure.
    static PaopaoBig* create();
    // The factory every caller uses: a bubble of that type with its look,
    // not yet added anywhere; null (logged) when the glow cannot be loaded.
    static PaopaoBig* initWithType(Paopao_Type type);

    // Adds the type's children centred on (x, y).
    void addSprite(Paopao_Type type, float x, float y);
    // Makes a bubble just taken off the board what a new bubble of its type
    // would be (every field fresh, scale 1, its colour unturned), keeping its
    // pictures; false, changing nothing, when its look is not just its type's
    // own pictures (a cloud, an armature, an effect's child), or when anything
    // else still holds it: only a new bubble is right then.
    bool resetForFall();
    static std::string getStringByType(Paopao_Type type);
    // Asks for the bubbles' armature files and pictures in the background,
    // ahead of a level; a bubble made before they are in loads them itself.
    static void preloadRes();

    virtual Paopao_Type getType() { return m_type; }
    virtual void setType(Paopao_Type type) { m_type = type; }
    virtual int getRemoveIndex() { return m_removeIndex; }
    virtual void setRemoveIndex(int index) { m_removeIndex = index; }
    virtual bool getIsSame() { return m_isSame; }
    virtual void setIsSame(bool value) { m_isSame = value; }
    virtual bool getIsPass() { return m_isPass; }
    virtual void setIsPass(bool value) { m_isPass = value; }
    virtual bool getIsChange() { return m_isChange; }
    virtual void setIsChange(bool value) { m_isChange = value; }
    virtual bool getIsAddCaihongArray() { return m_isAddCaihongArray; }
    virtual void setIsAddCaihongArray(bool value) { m_isAddCaihongArray = value; }
    virtual bool getIsShandianBomb() { return m_isShandianBomb; }
    virtual void setIsShandianBomb(bool value) { m_isShandianBomb = value; }

    int getScoreLianji() const { return m_scoreLianji; }
    void setScoreLianji(int value) { m_scoreLianji = value; }
    int getScoreLianji_kuangre() const { return m_scoreLianji_kuangre; }
    void setScoreLianji_kuangre(int value) { m_scoreLianji_kuangre = value; }
    int getCollideHudieTime() const { return m_collideHudieTime; }
    void setCollideHudieTime(int value) { m_collideHudieTime = value; }
    void setTiemLast(std::uint32_t milliseconds);

    // Neither moves the sprite nor touches the board.
    void setPaopaoRowAndCol(int row, int col);
    void setPaopaoState(int state);

    // Wall-clock milliseconds kept in 32 bits; only differences are used.
    static std::uint32_t getTimeNow();
    // A butterfly hit less than 100 ms after this bubble's previous one. The
    // difference is taken modulo 2^32, so a wrap of the clock does not count
    // as quick, and a bubble never hit before is never quick.
    bool isAddCollideHudieTime();

    // One frame of motion: a flying shot or a falling bubble; others stay.
    void cycle();
    void cycleFly();
    void cycleDown();
    // Clamp the position to the side walls / under the ceiling; true when clamped.
    bool isCollideW();
    bool isCollideH();

    // Blows the cloud away (the caller changes the type).
    void removeYun();
    void removeArmature(engine::Armature* armature, engine::MovementEventType event,
                        const std::string& name);

    // The cat's waiting face (0 or 1) and its moods (0 happy, 1 crying).
    void changeActionCat_xiaolian(int face);
    void changeActionCat_biaoqing(int mood);
    void changeActionCat_biaoqing_back(engine::Armature* armature, engine::MovementEventType event,
                                       const std::string& name);

    // The fire ball's flame follows its flight.
    void setHuoYanRotate();
    void changeHuoyanFashe();

    // The black hole's look after 1 or 2 swallowed shots.
    void setHeidongAction(int stage);

    int m_catFace = 0;
    // Side-wall hits count 1, ceiling hits 2.
    int m_bounceNum = 0;
    // Set when a falling bubble leaves the falling list (a jar or the bottom
    // of the screen took it); it never falls again.
    bool m_isOffDownArray = false;

private:
    PaopaoBig() = default;
    // The fields a new bubble starts with (its type and radius aside).
    void resetFields();

    int m_scoreLianji = 0;
    int m_scoreLianji_kuangre = 0;
    int m_collideHudieTime = 0;
    std::uint32_t m_timeLast = 0;
    bool m_hasHitHudie = false;
    Paopao_Type m_type = Paopao_Kong;
    int m_removeIndex = 0;
    bool m_isSame = false;
    bool m_isPass = false;
    bool m_isChange = false;
    bool m_isAddCaihongArray = false;
    bool m_isShandianBomb = false;
};
