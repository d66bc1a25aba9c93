#pragma once

#include <string>

#include "engine/armature/MovementEventType.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Armature;
}

// A butterfly resting in one of the six slots above the jars. Falling
// bubbles bounce off it; each bump plays its bump animation and then its idle
// one again. It shows nothing of its own: its look is the armature child.
class HuDie : public engine::Sprite {
public:
    static constexpr const char* ARMATURE_FILE = "bubble01.ExportJson";
    static constexpr const char* ARMATURE_NAME = "bubble01";
    static constexpr int ARMATURE_TAG = 1;
    static constexpr int ARMATURE_Z = 1;
    // Looks are 1 to TYPE_MAX.
    static constexpr int TYPE_MAX = 5;

    // Autoreleased, of a random look 1 to 5, idle, in no slot (index pos 0)
    // and not yet hittable; null when the sprite cannot be set up.
    static HuDie* create();

    // Adds the armature, playing the idle animation of the look.
    void initSprite();
    // 0 plays the idle animation; any other index the bump, which returns to idle.
    void setActionIndex(int index);
    // End of the bump: back to idle once it has completed.
    void changeAction(engine::Armature* armature, engine::MovementEventType event,
                      const std::string& name);
    // Hook for an extra effect on a bump; there is none.
    void addCollideEffect();

    // The animation names of a look; empty for a look outside 1 to 5.
    static std::string getIdleName(int type);
    static std::string getBumpName(int type);

    virtual int getType() const { return m_type; }
    virtual void setType(int type) { m_type = type; }
    virtual int getIndexPos() const { return m_indexPos; }
    virtual void setIndexPos(int indexPos) { m_indexPos = indexPos; }
    virtual bool getIsCanCollide() const { return m_isCanCollide; }
    virtual void setIsCanCollide(bool isCanCollide) { m_isCanCollide = isCanCollide; }

private:
    HuDie() = default;
    void playLook(engine::Armature* armature, const std::string& name);

    int m_type = 0;
    int m_indexPos = 0;
    bool m_isCanCollide = false;
};
