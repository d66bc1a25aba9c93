/*
 * Makes the aim line's dots, each a sprite with one colour picture, and moves a dot by its own
 * velocity each frame, leaving walls and spacing to its owner.
 */
#include "board/PaopaoSmall.h"

#include "engine/base/Log.h"
#include "engine/textures/TextureCache.h"

PaopaoSmall* PaopaoSmall::create() {
    auto* dot = new PaopaoSmall();
    if (!dot->init()) {
        dot->release();
        return nullptr;
    }
    dot->autorelease();
    return dot;
}

PaopaoSmall* PaopaoSmall::initWithType(Paopao_Type type) {
    auto* dot = new PaopaoSmall();
    const std::string picture = getStringByType(type);
    if (!dot->initWithFile(picture)) {
        engine::log("PaopaoSmall: cannot make an aim dot of type %d (%s)", static_cast<int>(type),
                    picture.c_str());
        dot->release();
        return nullptr;
    }
    dot->autorelease();
    // Set only once the picture has loaded, so the type and the picture shown agree. A later
    // setType changes the type alone and leaves the picture.
    dot->setType(type);
    return dot;
}

void PaopaoSmall::cycle() { setPosition(getPositionX() + m_vx, getPositionY() + m_vy); }

void PaopaoSmall::preloadRes() {
    auto* pictures = engine::TextureCache::getInstance();
    // Clouded types share these five pictures, so they need no entries.
    for (Paopao_Type colour : {Paopao_Hong, Paopao_Huang, Paopao_Lan, Paopao_Lv, Paopao_Zi}) {
        pictures->addImageAsync(getStringByType(colour), nullptr);
    }
}

std::string PaopaoSmall::getStringByType(Paopao_Type type) {
    switch (type) {
    case Paopao_Huang:
    case Paopao_YunHuang:
        return "dianHuang.png";
    case Paopao_Lan:
    case Paopao_YunLan:
        return "dianLan.png";
    case Paopao_Lv:
    case Paopao_YunLv:
        return "dianLv.png";
    case Paopao_Zi:
    case Paopao_YunZi:
        return "dianZi.png";
    // Red, clouded red and every type without a colour of its own get the red dot.
    default:
        return "dianHong.png";
    }
}
