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

    engine::Ref<engine::Image> theButton;
    /// Kept for the scene; the threshold is always a half.
    float MinimumThreshold = 0.5f;

    void start() override;

    static void bindProperties(engine::PropertyTable& t);
};

} // namespace game
