#include "RampLayouts.h"

#include "TrackLayout.h"

namespace game::scenes {

const std::array<RampLayout, kRampCount>& rampLayouts() {
    using namespace track;
    constexpr float h = kApproachHeight;
    static const std::array<RampLayout, kRampCount> layouts{{
        {"Straight", {{kLaunchStartZ, h}, {kLipZ, h + 4.0f}}, {0.93f, 0.55f, 0.12f, 1.0f}},
        {"Kicker",
         {{kLaunchStartZ, h}, {-11.0f, h + 0.6f}, {-6.0f, h + 1.8f}, {-2.5f, h + 3.2f}, {kLipZ, h + 4.5f}},
         {0.85f, 0.20f, 0.22f, 1.0f}},
        {"Table", {{kLaunchStartZ, h}, {-7.0f, h + 3.0f}, {kLipZ, h + 3.4f}}, {0.20f, 0.55f, 0.85f, 1.0f}},
    }};
    return layouts;
}

} // namespace game::scenes
