#pragma once

#include "engine/base/Ref.h"

// An entry of the level's list of freed goal items; only the count of the
// list matters, the value says nothing more (a freed bird holds 0).
class GoalItem : public engine::Ref {
public:
    static GoalItem* create(int value) {
        auto* item = new GoalItem(value);
        item->autorelease();
        return item;
    }

    int getValue() const { return m_value; }

private:
    explicit GoalItem(int value) : m_value(value) {}

    int m_value;
};
