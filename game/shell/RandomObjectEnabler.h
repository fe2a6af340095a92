#pragma once
// A showcase of one object at a time: every `DelayPerObject` seconds it fades out, and 1.5 s
// later fades in on another object, in random order with no repeat within a pass.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <vector>

namespace engine {
class Fader;
}

namespace game {

class RandomObjectEnabler : public engine::Behaviour {
    SD_COMPONENT(RandomObjectEnabler, engine::Behaviour)

public:
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, Objects, required);
    SD_PROPERTY(float, DelayPerObject) = 5.0f;
    SD_PROPERTY(engine::Ref<engine::Fader>, Fade);
    /// Which have been shown in this round (filled at start).
    SD_PROPERTY(std::vector<bool>, Checked);
    SD_PROPERTY(bool, FreeBit) = false;
    SD_PROPERTY(std::int32_t, LastObjectIndex) = -1;
    SD_PROPERTY(bool, DontAnimateIfSingleObject) = true;

    void start() override;
    void ChangeObject();
    void FadeObjectIn();
    bool AllDone() const;
    int GetRandomIndex();

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
