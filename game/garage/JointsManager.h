#pragma once
// JointsManager: a prop held by a hinge and/or a fixed joint that adds to the level's damage
// score when a joint breaks. Each joint pays once; when both break in one step the fixed joint
// pays a step later.

#include "engine/core/Component.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace game {

class JointsManager : public engine::Behaviour {
    SD_COMPONENT(JointsManager, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(float, fixedJointScore) = 2.5f;
    SD_PROPERTY(float, hingeJointScore) = 5.0f;
    SD_PROPERTY(bool, hasHingeJoint) = false;
    SD_PROPERTY(bool, hasFixedJoint) = false;
    SD_PROPERTY(engine::Ref<engine::HingeJoint>, hingeJoint);
    SD_PROPERTY(engine::Ref<engine::FixedJoint>, fixedJoint);

    void start() override;
    void fixedUpdate() override;
};

} // namespace game
