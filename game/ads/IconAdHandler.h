#pragma once
// The cross-promotion icon ad: it downloads the document's icons one after another, shows each
// for DelayPerAd seconds of game time (the rotation stands still while the game is paused), and
// a tap opens the store page of the icon on screen. An icon that fails to download is skipped;
// the one shown before stays, and stays the one a tap opens.

#include "engine/core/Component.h"
#include "engine/net/DecodedImage.h"
#include "engine/ui/Image.h"

#include <cstdint>

namespace game {

class IconAdHandler : public engine::Behaviour {
    SD_COMPONENT(IconAdHandler, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<engine::Image>, icon);
    SD_PROPERTY(std::int32_t, currentindex) = 0;
    SD_PROPERTY(float, DelayPerAd) = 5.0f;
    SD_PROPERTY(std::int32_t, currentshowingiconindex) = -1;

    void start() override;
    /// One rotation step: download, show, wait, then the next icon's step.
    engine::Routine ChangeIcon();
    void IconAdDidPressed();

    static void bindMethods(engine::MethodTable& t);
    SD_PROPERTY_TABLE_IN_SOURCE;

private:
    void showIcon(const engine::net::DecodedImage& picture);
};

} // namespace game
