#pragma once
// What the sandbox puts on screen: the full-screen test ad and the banner strips.

#include "AdSandbox.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ads {

class AdOverlay {
public:
    void show(const ShownAd& ad, std::function<void()> closeButton);
    void update(bool isClosable, double secondsLeft);
    void hide();
    void showBanners(const std::vector<std::string>& networks);
};

} // namespace engine::ads
