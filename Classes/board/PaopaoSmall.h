#pragma once

#include <string>

#include "board/BoardConstants.h"
#include "board/PaoPao.h"

// One dot of the aim line, showing the colour of the ready bubble.
class PaopaoSmall : public PaoPao {
public:
    // A plain sprite; null on failure.
    static PaopaoSmall* create();
    // A dot showing the type's dot picture; null (logged) when it cannot be loaded.
    static PaopaoSmall* initWithType(Paopao_Type type);

    virtual Paopao_Type getType() { return m_type; }
    virtual void setType(Paopao_Type type) { m_type = type; }

    // One frame: moves by (m_vx, m_vy), with no tests.
    void cycle();

    static std::string getStringByType(Paopao_Type type);
    // Has the dots' pictures loaded in the background, ahead of the first aim.
    static void preloadRes();

private:
    PaopaoSmall() = default;

    Paopao_Type m_type = Paopao_Kong;
};
