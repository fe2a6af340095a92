#pragma once
// A label that shows a slider's value between a prefix and a postfix, each time it is enabled.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace game {

class SliderValueText : public engine::Behaviour {
    SD_COMPONENT(SliderValueText, engine::Behaviour)

public:
    SD_PROPERTY(std::string, Prefix);
    SD_PROPERTY(std::string, Postfix);
    SD_PROPERTY(engine::Ref<engine::Text>, T);
    SD_PROPERTY(engine::Ref<engine::Slider>, SliderValue, required);

    void start() override;
    void onEnable() override;

    SD_PROPERTY_TABLE_IN_SOURCE;
};

} // namespace game
