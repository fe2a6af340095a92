#include "IconAdTemplate.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/IconAdHandler.h"
#include "game/ads/IconAdPosition.h"

namespace game {

namespace {
constexpr int kIconAdSortingOrder = 50;
}

engine::PrefabRef iconAdPrefab() {
    return engine::Engine::current().cached([] {
        return engine::makePrefab("IconAd", [](engine::GameObject& root) {
            root.addComponent<engine::Canvas>().sortingOrder = kIconAdSortingOrder;
            root.addComponent<engine::RectTransform>();
            auto& handler = root.addComponent<IconAdHandler>();
            auto& icon = engine::ui::panel(root, "Icon", {engine::Anchor::BottomLeft, {24, 24}, {96, 96}},
                                           engine::colors::white);
            icon.requireComponent<engine::RectTransform>().pivot = {0.0f, 0.0f};
            handler.icon = &icon;
            icon.gameObject().addComponent<engine::Button>().onClick.connect(
                handler, &IconAdHandler::IconAdDidPressed);
            icon.gameObject().addComponent<IconAdPosition>();
        });
    });
}

} // namespace game
