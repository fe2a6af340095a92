#pragma once
// Rotating tips in one label: every `DelayPerText` seconds it fades out, and a second later
// fades in on another text, in random order with no repeat within a pass.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Fader;
class Text;
} // namespace engine

namespace game {

class RandomHelp : public engine::Behaviour {
    SD_COMPONENT(RandomHelp, engine::Behaviour)

public:
    std::vector<std::string> texts;
    std::vector<bool> Checked;
    bool FreeBit = false;
    float DelayPerText = 5.0f;
    engine::Ref<engine::Text> Display;
    engine::Ref<engine::Fader> Fade;
    std::int32_t HelpIndex = -1;
    bool DontAnimateIfSingleObject = true;

    void start() override;
    void ChangeText();
    void FadeTextIn();
    bool AllDone() const;
    int GetRandomIndex();

    static void bindProperties(engine::PropertyTable& t);
    static void bindMethods(engine::MethodTable& t);

private:
    void showNext();
};

} // namespace game
