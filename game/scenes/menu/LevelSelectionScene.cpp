#include "LevelSelectionScene.h"

#include "MenuButton.h"
#include "MenuKit.h"

#include "game/shell/LevelSelectionButton.h"
#include "game/shell/SelectionSceneButtons.h"
#include "game/shell/SelectionScreenBackHandler.h"
#include "game/state/ORVAGameplaySettings.h"

#include <string>

namespace game {

namespace {

namespace ui = engine::ui;
using engine::Anchor;
using namespace game::menu;

// Five columns at a spacing of 200 fill the 1000 units of the grid's parent; the wider style, at
// 180, still leaves 20 between neighbours.
constexpr int kColumns = 5;

/// The style's parent with one button a level, in order; `tile` is a button or a toggle style.
engine::GameObject& levelButtons(engine::GameObject& canvas, SelectionSceneButtons& selection, const char* name,
                                 int levels, bool isTile, engine::Text& chosen) {
    auto& parent = ui::rect(canvas, name, {Anchor::Center, {0, 10}, {1000, 330}});
    const glm::vec2 size = isTile ? glm::vec2{170, 140} : glm::vec2{180, 110};
    for (int i = 0; i < levels; ++i) {
        const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * 200.0f;
        const float y = i / kColumns == 0 ? 80.0f : -80.0f;
        const std::string number = std::to_string(i + 1);
        auto& button = menuButton(parent, ("Level" + number).c_str(), number.c_str(), {Anchor::Center, {x, y}, size},
                                  isTile ? kOrange : kBlue, isTile ? 52 : 44);
        auto& level = button.gameObject().addComponent<LevelSelectionButton>();
        level.t = button.gameObject().findChild("Text")->getComponent<engine::Text>();
        auto& lock = ui::panel(button.gameObject(), "Lock", {Anchor::Stretch, {0, 0}, {0, 0}}, {0.0f, 0.0f, 0.0f, 0.75f})
                         .gameObject();
        // Low in the cell, under the level's number rather than on it.
        ui::text(lock, "LockText", "LOCKED", {Anchor::Bottom, {0, 6}, {size.x, 24}}, 18, engine::TextAnchor::MiddleCenter,
                 {0.75f, 0.80f, 0.90f, 1.0f});
        level.Lock = &lock;
        button.onClick.addListener([selected = engine::Ref<SelectionSceneButtons>(&selection),
                                    label = engine::Ref<engine::Text>(&chosen), i, number] {
            if (selected) selected->LevelDidSelected(i);
            if (label) label->text = "LEVEL " + number;
        });
    }
    return parent;
}

} // namespace

void buildLevelSelectionScene(engine::Scene& scene) {
    auto& canvas = menuCanvas(scene, "LevelSelectionCanvas", "SELECT LEVEL");
    addAdLayer(scene);
    auto& screen = scene.createObject("LevelSelection");
    auto& selection = screen.addComponent<SelectionSceneButtons>();
    screen.addComponent<SelectionScreenBackHandler>();

    auto& chosen = ui::text(canvas, "ChosenLevel", "LEVEL 1", {Anchor::Bottom, {0, 150}, {400, 44}}, 32,
                            engine::TextAnchor::MiddleCenter, menu::kGold);
    // Both grids get the same count. The list below is filled in written order, simple buttons
    // first and tiles second, so a style's place in it must not change.
    const int levels = ORVAGameplaySettings::getTotalNoOfLevels();
    // One parent per button style of the settings; the selection shows the configured one.
    selection.LevelButtonStyleParents = {&levelButtons(canvas, selection, "SimpleButtons", levels, false, chosen),
                                         &levelButtons(canvas, selection, "ScrollableButtons", levels, true, chosen)};

    menuButton(canvas, "BackButton", "BACK", {Anchor::TopLeft, {130, -60}, {200, 64}}, kGrey)
        .onClick.connect(selection, &SelectionSceneButtons::BackButtonPress);
    menuButton(canvas, "StoreButton", "STORE", {Anchor::Bottom, {-230, 60}, {200, 64}}, kBlue)
        .onClick.connect(selection, &SelectionSceneButtons::StoreButtonPressed);
    menuButton(canvas, "ProductsButton", "PRODUCTS", {Anchor::Bottom, {0, 60}, {220, 64}}, kBlue)
        .onClick.connect(selection, &SelectionSceneButtons::ProductsPurchaseButtonPressed);
    menuButton(canvas, "PlayButton", "PLAY", {Anchor::BottomRight, {-140, 60}, {220, 72}}, kGreen, 36)
        .onClick.connect(selection, &SelectionSceneButtons::NextButtonPressed);
    iconAdPosition(canvas);
}

} // namespace game
