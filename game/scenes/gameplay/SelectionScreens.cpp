#include "SelectionScreens.h"

#include "RampLayouts.h"
#include "VehicleDesigns.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/UiBuilder.h"
#include "game/garage/LockController.h"
#include "game/garage/RampSelectionGP.h"
#include "game/garage/VehicleContentHandler.h"
#include "game/garage/VehicleSelection.h"
#include "game/state/VehicleOwnership.h"
#include "game/scenes/PanelColors.h"

#include <array>
#include <string>

namespace game::scenes {

namespace {

using engine::Anchor;
using engine::TextAnchor;
namespace ui = engine::ui;

constexpr engine::Color kDialog{0.04f, 0.06f, 0.11f, 0.97f};

// Also recentres the panel; one without a RectTransform is left as it is.
void resize(engine::GameObject& panel, glm::vec2 size) {
    if (auto* rect = panel.getComponent<engine::RectTransform>()) rect->place(Anchor::Center, {0, 0}, size);
}

void buildVehicleScreen(GameplaySceneParts& parts) {
    ScreenObjects& screens = parts.screens;
    engine::GameObject& panel = *screens.vehicleScreen;
    resize(panel, {780, 560});
    // The plain buttons of the first cars give way to one locked button per vehicle.
    for (auto* old : screens.vehicleButtons)
        old->gameObject().setActive(false);

    auto& selection = panel.addComponent<VehicleSelection>();
    auto& list = ui::rect(panel, "VehicleList", {Anchor::Stretch, {0, 0}, {0, 0}});
    auto& content = list.addComponent<VehicleContentHandler>();
    content.VS = &selection;
    for (int i = 0; i < kVehicleCount; ++i) {
        const VehicleDesign& d = vehicleDesigns()[static_cast<std::size_t>(i)];
        const glm::vec2 at{-240.0f + 240.0f * static_cast<float>(i % 3),
                           150.0f - 115.0f * static_cast<float>(i / 3)};
        auto& button = ui::button(list, "Car" + std::to_string(i), d.name, {Anchor::Center, at, {220, 100}},
                                  d.paint * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f), 24);
        auto& lock = button.gameObject().addComponent<LockController>();
        lock.id = i;
        // One price and one ownership with the garage.
        lock.price = state::vehiclePrice(i);
        lock.prefix = std::string(state::kVehicleUnlockPrefix);
        lock.garageName = std::string(state::vehicleListings()[static_cast<std::size_t>(i)].garageName);
        auto& cover =
            ui::panel(button.gameObject(), "Lock", {Anchor::Stretch, {0, 0}, {0, 0}}, {0, 0, 0, 0.55f});
        cover.raycastTarget = false;
        ui::text(cover.gameObject(), "Locked", "LOCKED", {Anchor::Top, {0, -8}, {200, 30}}, 20);
        lock.lockImage = &cover.gameObject();
        lock.priceText = &ui::text(cover.gameObject(), "Price", "", {Anchor::Bottom, {0, 8}, {200, 32}}, 24,
                                   TextAnchor::MiddleCenter, kPanelGold);
        button.onClick.addListener([handler = engine::Ref<VehicleContentHandler>(&content),
                                    obj = engine::Ref<engine::GameObject>(&button.gameObject())] {
            if (handler && obj) handler->VehicleSelect(obj.get());
        });
    }

    auto& purchase =
        ui::panel(panel, "VehiclePurchaseDialogue", {Anchor::Center, {0, 0}, {480, 220}}, kDialog)
            .gameObject();
    ui::text(purchase, "Question", "Unlock this car for good?", {Anchor::Top, {0, -46}, {440, 60}}, 28);
    auto& yes = ui::button(purchase, "VehiclePurchaseYes", "YES", {Anchor::Bottom, {-100, 26}, {170, 58}}, kPanelGood);
    yes.onClick.connect(selection, &VehicleSelection::YES);
    auto& close =
        ui::button(purchase, "VehiclePurchaseClose", "CLOSE", {Anchor::Bottom, {100, 26}, {170, 58}}, kPanelNeutral);
    close.onClick.connect(selection, &VehicleSelection::closeDailogue);
    // Both dialogues own the input while shown: the car list under them cannot be pressed.
    auto& purchaseModal = purchase.addComponent<engine::ModalScreen>();
    purchaseModal.defaultButton = &yes;
    purchaseModal.backButton = &close;
    auto& notEnough =
        ui::panel(panel, "NotEnoughCoinsDialogue", {Anchor::Center, {0, 0}, {480, 200}}, kDialog)
            .gameObject();
    ui::text(notEnough, "Message", "Not enough coins for this car yet.", {Anchor::Top, {0, -50}, {440, 50}},
             26);
    auto& notEnoughClose =
        ui::button(notEnough, "NotEnoughCoinsClose", "CLOSE", {Anchor::Bottom, {0, 24}, {170, 58}}, kPanelNeutral);
    notEnoughClose.onClick.connect(selection, &VehicleSelection::closeDailogue);
    auto& notEnoughModal = notEnough.addComponent<engine::ModalScreen>();
    notEnoughModal.defaultButton = &notEnoughClose;
    notEnoughModal.backButton = &notEnoughClose;
    purchase.setActive(false);
    notEnough.setActive(false);
    selection.PurchaseDialogue = &purchase;
    selection.NotEnoughCoinsDialogue = &notEnough;
    // The back button sits above the list so it stays reachable.
    if (screens.vehicleBack) screens.vehicleBack->gameObject().setParent(&panel, false);
}

void buildRampScreen(GameplaySceneParts& parts) {
    ScreenObjects& screens = parts.screens;
    engine::GameObject& panel = *screens.rampScreen;
    resize(panel, {640, 340});
    auto& ramps = panel.addComponent<RampSelectionGP>();
    ramps.RampSelection = &panel;
    auto& page1 = ui::rect(panel, "RampPage1", {Anchor::Stretch, {0, 0}, {0, 0}});
    auto& page2 = ui::rect(panel, "RampPage2", {Anchor::Stretch, {0, 0}, {0, 0}});
    ramps.Button_1 = &page1;
    ramps.Button_2 = &page2;
    // Two ramps a page.
    for (std::size_t i = 0; i < screens.rampButtons.size(); ++i) {
        engine::Button& button = *screens.rampButtons[i];
        button.gameObject().setParent(i < 2 ? &page1 : &page2, false);
        if (auto* rect = button.gameObject().getComponent<engine::RectTransform>())
            rect->place(Anchor::Center, {i % 2 ? 110.0f : -110.0f, 0.0f}, {200, 90});
        button.onClick.removeAllListeners();
        button.onClick.addListener([gp = engine::Ref<RampSelectionGP>(&ramps), i] {
            if (gp) gp->rampSelection(static_cast<int>(i));
        });
    }
    ui::button(page1, "RampNext", "MORE >", {Anchor::Bottom, {160, 24}, {160, 50}}, kPanelNeutral, 22)
        .onClick.connect(ramps, &RampSelectionGP::NextClicked);
    ui::button(page2, "RampPrevious", "< BACK", {Anchor::Bottom, {160, 24}, {160, 50}}, kPanelNeutral, 22)
        .onClick.connect(ramps, &RampSelectionGP::BackClicked);
    // The only way back: the pause screen it was opened from closed behind it, so the drive goes on.
    auto& close = ui::button(panel, "RampClose", "CLOSE", {Anchor::Bottom, {-160, 24}, {160, 50}}, kPanelNeutral, 22);
    close.onClick.connect(ramps, &RampSelectionGP::BackClick);
    panel.getComponent<engine::ModalScreen>()->backButton = &close;
    page2.setActive(false);
}

} // namespace

// Meant to run once per scene, as a second call would add the components and the list again. The
// two builders touch different panels, so their order does not matter.
void buildSelectionScreens(GameplaySceneParts& parts) {
    buildVehicleScreen(parts);
    buildRampScreen(parts);
}

} // namespace game::scenes
