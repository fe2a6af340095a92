#include "AdOverlay.h"

namespace engine::ads {

void AdOverlay::show(const ShownAd&, std::function<void()>) {}
void AdOverlay::update(bool, double) {}
void AdOverlay::hide() {}
void AdOverlay::showBanners(const std::vector<std::string>&) {}

} // namespace engine::ads
