#include "RampLayouts.h"

#include "TrackLayout.h"

namespace game::scenes {

const std::array<RampLayout, kRampCount>& rampLayouts() {
    using namespace track;
    constexpr float h = kApproachHeight;
    static const std::array<RampLayout, kRampCount> layouts{{
        {"Straight", {{kLaunchStartZ, h}, {kLipZ, h + 4.0f}}, {0.93f, 0.55f, 0.12f, 1.0f}},
        // Curves up to a steeper lip: a higher, shorter flight.
        {"Kicker", {{kLaunchStartZ, h}, {-11.0f, h + 0.45f}, {-6.0f, h + 1.45f}, {kLipZ, h + 3.5f}},
         {0.85f, 0.20f, 0.22f, 1.0f}},
        // Gentle, then a short sharp step: a flatter, longer flight.
        {"Step", {{kLaunchStartZ, h}, {-5.0f, h + 1.9f}, {kLipZ, h + 3.5f}}, {0.20f, 0.55f, 0.85f, 1.0f}},
    }};
    return layouts;
}

} // namespace game::scenes
