/*
 * Reads one entry of a per-level table, with each getter passing its index through checkedIndex
 * first.
 */
#include "shell/LevelTables.h"

#include "engine/base/Log.h"

// Both -1 and MAP_LV_MAX come back as 0, so callers need no error path; the log names the getter
// that was asked.
int LevelTables::checkedIndex(const char* table, int index) {
    if (isValidIndex(index)) return index;
    engine::log("LevelTables::%s  index %d out of range, using level 1", table, index);
    return 0;
}

int LevelTables::getBackIndexID(int index) {
    return level_backIndexID[checkedIndex("getBackIndexID", index)];
}

// The index is the level minus one: 3 means level 4, which gives 9 bubbles.
int LevelTables::getFashePaopaoNum(int index) {
    return level_fashePaopaoNum[checkedIndex("getFashePaopaoNum", index)];
}

int LevelTables::getStageProp(int index) {
    return m_stage_prop[checkedIndex("getStageProp", index)];
}

int LevelTables::getStageMode(int index) {
    return m_stage_mode[checkedIndex("getStageMode", index)];
}

float LevelTables::getStageXing1(int index) {
    return m_stage_xing1[checkedIndex("getStageXing1", index)];
}

float LevelTables::getStageXing2(int index) {
    return m_stage_xing2[checkedIndex("getStageXing2", index)];
}

float LevelTables::getStageXing3(int index) {
    return m_stage_xing3[checkedIndex("getStageXing3", index)];
}
