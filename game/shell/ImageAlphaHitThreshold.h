#pragma once
// Clicks on the image count only where it is at least half opaque.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
}

namespace game {

class ImageAlphaHitThreshold : public engine::Behaviour {
    SD_COMPONENT(ImageAlphaHitThreshold, engine::Behaviour)

public:
    static constexpr float kHitThreshold = 0.5f;

    SD_PROPERTY(engine::Ref<engine::Image>, theButton);
    /// Kept for the scene; the threshold is always a half.
    SD_PROPERTY(float, MinimumThreshold) = 0.5f;

    void start() override;

    SD_PROPERTY_TABLE_IN_SOURCE;
};

} // namespace game
