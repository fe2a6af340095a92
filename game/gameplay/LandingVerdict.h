#pragma once
// LandingVerdict: the commentator's verdict on a landing waits until the landing holds. The
// landing zones report which verdict the car earned (the first zone it touches); the verdict is
// spoken once the car has had all four wheels down for `holdSeconds` of game time without the run
// failing or timing out, and never if it wipes out first. One verdict per landing.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class HelpManager;

class LandingVerdict : public engine::Behaviour {
    SD_COMPONENT(LandingVerdict, engine::Behaviour)

public:
    enum class Verdict { None, Perfect, Short, VeryShort };

    SD_PROPERTY(engine::Ref<HelpManager>, Help, required);
    SD_PROPERTY(float, holdSeconds) = 0.5f;

    /// The landing zones: the verdict the car earned where it came down.
    void PerfectLanding() { earn(Verdict::Perfect); }
    void ShortLanding() { earn(Verdict::Short); }
    void VeryShortLanding() { earn(Verdict::VeryShort); }

    void fixedUpdate() override;
    Verdict pending() const { return m_pending; }

    static void bindMethods(engine::MethodTable& t);
    SD_PROPERTY_TABLE_IN_SOURCE;

private:
    void earn(Verdict verdict);

    Verdict m_pending = Verdict::None;
    bool m_hasSpoken = false;
    float m_heldFor = 0.0f;
};

} // namespace game
