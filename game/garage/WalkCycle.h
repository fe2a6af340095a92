#pragma once
// WalkCycle: the garage's walking character swings its legs and arms as it walks. The cycle moves
// on with the distance walked (a longer stride when running), and the swing grows with the pace,
// which follows the walking speed smoothly so a stop settles into standing. The pace and the
// cycle's phase follow from the walk on every frame; the limbs are posed only for the frames that
// are drawn, so a picture is the same whether or not the frames before it were.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class CharacterController;
}

namespace game {

class WalkCycle : public engine::Behaviour {
    SD_COMPONENT(WalkCycle, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::CharacterController>, walk);
    /// The drawn figure as a whole (it bobs and leans), and its joints, each turning about its
    /// own x axis: hips and shoulders swing, knees and elbows bend.
    SD_PROPERTY(engine::Ref<engine::GameObject>, figure);
    SD_PROPERTY(engine::Ref<engine::GameObject>, leftHip);
    SD_PROPERTY(engine::Ref<engine::GameObject>, rightHip);
    SD_PROPERTY(engine::Ref<engine::GameObject>, leftKnee);
    SD_PROPERTY(engine::Ref<engine::GameObject>, rightKnee);
    SD_PROPERTY(engine::Ref<engine::GameObject>, leftShoulder);
    SD_PROPERTY(engine::Ref<engine::GameObject>, rightShoulder);
    SD_PROPERTY(engine::Ref<engine::GameObject>, leftElbow);
    SD_PROPERTY(engine::Ref<engine::GameObject>, rightElbow);
    /// Metres of one whole cycle (two steps) at a walking pace; it lengthens as the pace rises.
    SD_PROPERTY(float, strideLength) = 1.8f;
    /// The pace of an ordinary walk, m/s: the swing below is the one at this pace.
    SD_PROPERTY(float, walkingPace) = 4.0f;
    SD_PROPERTY(float, legSwing) = 28.0f; ///< degrees each way at a walking pace
    SD_PROPERTY(float, armSwing) = 22.0f;
    SD_PROPERTY(float, kneeBend) = 45.0f; ///< degrees at most, while a leg swings forward

    void update() override;
    void lateUpdate() override;

    /// The walking speed as the limbs show it, m/s.
    float pace() const { return m_pace; }
    /// Where in the cycle the figure is, 0..1 (0 and 0.5: the legs pass each other).
    float phase() const { return m_phase; }
    /// Puts the limbs where the pace and the phase have them.
    void pose();

private:
    float m_pace = 0.0f;
    float m_phase = 0.0f;
};

} // namespace game
