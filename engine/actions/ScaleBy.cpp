/*
 * Moves a node's two scale axes from the values read at the start to those values times fixed
 * factors. The end is worked out anew in each update, so starting the action again multiplies
 * whatever scale the target has by then.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleBy;
    return finishCreate(action, action->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleBy::initWithDuration(float duration, float scaleX, float scaleY) {
    factorX_ = scaleX;
    factorY_ = scaleY;
    return ActionInterval::initWithDuration(duration);
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const {
    // One zero axis rules out the whole reverse, which divides by both factors; 2 and 4 become 0.5
    // and 0.25.
    if (factorX_ == 0 || factorY_ == 0) {
        log("ScaleBy::reverse: a factor of 0 has no reverse");
        return nullptr;
    }
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (!target_) return;
    float endX = startX_ * factorX_, endY = startY_ * factorY_;
    if (t >= 1) {
        target_->setScale(endX, endY);
        return;
    }
    // Start 2 with factor 3 ends at 6, so t = 0.5 sets 4.
    target_->setScale(startX_ + (endX - startX_) * t, startY_ + (endY - startY_) * t);
}

}  // namespace engine
