/*
 * Builds the shared scale and fade animations as lists of steps and runs each list as one sequence
 * on the node. The button forms take their steps from trembleSteps, while the window forms spell
 * out their own and run a fade beside them. A call-back goes in as the last step, so it comes
 * after the scaling. A null node is logged and nothing runs.
 */
#include "shell/CommonUseAction.h"

#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

namespace {

constexpr float kTrembleStepSeconds = 0.1f;
constexpr float kTremblePauseSeconds = 2.0f;

// Percent of the base scale added to x (and taken from y) at each step; the
// sign alternates. The tenth step is -1, not -2.
constexpr float kTremblePercents[] = {20, -20, 15, -15, 10, -10, 5, -5, 2, -1, 0};

// Squash-and-stretch around s: x = s + s * p / 100, y = s - s * p / 100.
std::vector<engine::FiniteTimeAction*> trembleSteps(float s) {
    std::vector<engine::FiniteTimeAction*> steps;
    for (float percent : kTremblePercents) {
        // The share is always positive and the sign only picks the axis that grows. For s = 2 and
        // 20 percent it is 0.4, giving x 2.4 and y 1.6; for -20 percent x is 1.6 and y 2.4. The
        // closing 0 brings both back to s.
        const float share = s * (percent < 0 ? -percent : percent) / 100;
        const float x = percent < 0 ? s - share : s + share;
        const float y = percent < 0 ? s + share : s - share;
        steps.push_back(engine::ScaleTo::create(kTrembleStepSeconds, x, y));
    }
    return steps;
}

bool checkNode(const engine::Node* node, const char* operation) {
    if (node) return true;
    engine::log("CommonUseAction::%s without a node, skipped", operation);
    return false;
}

void appendCallback(std::vector<engine::FiniteTimeAction*>& steps,
                    CommonUseAction::Callback callback) {
    // An empty call-back adds no step, because calling an empty std::function throws.
    if (callback) steps.push_back(engine::CallFunc::create(std::move(callback)));
}

void runTremble(engine::Node* node, bool forever, float scale) {
    std::vector<engine::FiniteTimeAction*> steps = trembleSteps(scale);
    if (forever) {
        // The pause belongs to the repeated sequence, so one cycle lasts 11 * 0.1 + 2 = 3.1 s.
        steps.push_back(engine::DelayTime::create(kTremblePauseSeconds));
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
    } else {
        node->runAction(engine::Sequence::create(steps));
    }
}

}  // namespace

void CommonUseAction::buttonTrembleAction(engine::Node* node, Callback callback) {
    if (!checkNode(node, "buttonTrembleAction")) return;
    std::vector<engine::FiniteTimeAction*> steps = trembleSteps(1.0f);
    appendCallback(steps, std::move(callback));
    node->runAction(engine::Sequence::create(steps));
}

void CommonUseAction::buttonTrembleActionForever(engine::Node* node, bool forever) {
    if (!checkNode(node, "buttonTrembleActionForever")) return;
    runTremble(node, forever, 1.0f);
}

void CommonUseAction::buttonTrembleActionForever(engine::Node* node, bool forever, float scale) {
    if (!checkNode(node, "buttonTrembleActionForever")) return;
    runTremble(node, forever, scale);
}

void CommonUseAction::windowTrembleAction(engine::Node* node, Callback callback) {
    if (!checkNode(node, "windowTrembleAction")) return;
    // The actions below run from the node's current values to their targets, so the small,
    // invisible start has to be set first.
    node->setScale(0.1f);
    node->setOpacity(0);
    // Runs beside the scaling and ends earlier, at 0.6 s; the scaling takes 0.15 + 7 * 0.1 + 4 *
    // 0.06 = 1.09 s and carries the call-back.
    node->runAction(engine::FadeTo::create(0.6f, 255));

    std::vector<engine::FiniteTimeAction*> steps = {engine::ScaleTo::create(0.15f, 1.0f)};
    for (float factor : {1.1f, 0.9f, 1.05f, 0.95f, 1.03f, 0.97f, 1.02f}) {
        steps.push_back(engine::ScaleTo::create(0.1f, factor));
    }
    for (float factor : {0.98f, 1.01f, 0.99f, 1.0f}) {
        steps.push_back(engine::ScaleTo::create(0.06f, factor));
    }
    appendCallback(steps, std::move(callback));
    node->runAction(engine::Sequence::create(steps));
}

void CommonUseAction::closeWindowTrembleAction(engine::Node* node, Callback callback) {
    if (!checkNode(node, "closeWindowTrembleAction")) return;
    // Lasts as long as the three 0.1 s steps below together; a change to one needs the same change
    // to the other, or the call-back no longer falls at the end of the fade.
    node->runAction(engine::FadeTo::create(0.3f, 0));
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::ScaleTo::create(0.1f, 1.05f),
        engine::DelayTime::create(0.1f),
        engine::ScaleTo::create(0.1f, 0.01f),
    };
    appendCallback(steps, std::move(callback));
    node->runAction(engine::Sequence::create(steps));
}
