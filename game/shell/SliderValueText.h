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
    std::string Prefix;
    std::string Postfix;
    engine::Ref<engine::Text> T;
    engine::Ref<engine::Slider> SliderValue;

    void start() override;
    void onEnable() override;

    static void bindProperties(engine::PropertyTable& t);
};

} // namespace game
