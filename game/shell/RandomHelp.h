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
    SD_PROPERTY(std::vector<std::string>, texts);
    /// Which have been shown in this round (filled at start).
    SD_PROPERTY(std::vector<bool>, Checked);
    SD_PROPERTY(bool, FreeBit) = false;
    SD_PROPERTY(float, DelayPerText) = 5.0f;
    SD_PROPERTY(engine::Ref<engine::Text>, Display);
    SD_PROPERTY(engine::Ref<engine::Fader>, Fade);
    SD_PROPERTY(std::int32_t, HelpIndex) = -1;
    SD_PROPERTY(bool, DontAnimateIfSingleObject) = true;

    void start() override;
    void ChangeText();
    void FadeTextIn();
    bool AllDone() const;
    int GetRandomIndex();

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);

private:
    void showNext();
};

} // namespace game
