#include "JointsManager.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/DamageManager.h"

namespace game {

SD_PROPERTY_TABLE(JointsManager)

namespace {
// Without a damage manager the score is dropped. The caller has cleared its flag by then, so the
// loss is not paid later either.
void addDamage(float score) {
    if (DamageManager* manager = DamageManager::Instance.get().get()) manager->increaseDamageScore(score);
}
} // namespace

void JointsManager::start() {
    // The lookup replaces any references and flags set through the properties, so the joints found
    // on this object are the ones that count.
    hingeJoint = engine::Ref<engine::HingeJoint>(gameObject().getComponent<engine::HingeJoint>());
    fixedJoint = engine::Ref<engine::FixedJoint>(gameObject().getComponent<engine::FixedJoint>());
    hasHingeJoint = static_cast<bool>(hingeJoint);
    hasFixedJoint = static_cast<bool>(fixedJoint);
}

void JointsManager::fixedUpdate() {
    // A broken joint lets go at once and its component goes away at the end of the frame.
    if (hasHingeJoint && (!hingeJoint || hingeJoint->isBroken())) {
        hasHingeJoint = false;
        addDamage(hingeJointScore);
        return;
    }
    // The flag tells a joint that has gone from one that never existed: an empty reference pays
    // only while its flag is still set.
    if (hasFixedJoint && (!fixedJoint || fixedJoint->isBroken())) {
        hasFixedJoint = false;
        addDamage(fixedJointScore);
    }
}

} // namespace game
