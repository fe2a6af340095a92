#include "CardGiftScreen.h"

#include "engine/ui/ModalScreen.h"
#include "engine/ui/UiBuilder.h"
#include "game/economy/RandomCardGiftGenerator.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameplayScreensHandler.h"
#include "game/scenes/PanelColors.h"

namespace game::scenes {

namespace {

namespace ui = engine::ui;
using engine::Anchor;
using engine::TextAnchor;

constexpr int kCardSortingOrder = 7; // over the result canvas, under the commentary
// Opaque: the result screen waiting under the cards must not show through behind their title.
constexpr engine::Color kBackdrop{0.06f, 0.08f, 0.13f, 1.0f};
constexpr engine::Color kCardBack{0.78f, 0.22f, 0.20f, 1.0f};

// Early levels give small gifts; late ones bigger, and more of the catalogue.
std::vector<RandomCardTier> giftTiers() {
    // Tiers run from 0 to 2 and their ranges overlap or meet: 250 coins is the top of the first
    // and the bottom of the second. The last tier drops product 0 and adds 3, 4 and 5.
    RandomCardTier early;
    early.TierId = 0;
    early.Coins = {100, 150, 250};
    early.Diamonds = {1, 2};
    early.ProductIds = {0, 1};
    RandomCardTier middle;
    middle.TierId = 1;
    middle.Coins = {250, 400, 600};
    middle.Diamonds = {2, 3, 5};
    middle.ProductIds = {0, 1, 2};
    RandomCardTier late;
    late.TierId = 2;
    late.Coins = {500, 800, 1200};
    late.Diamonds = {5, 8};
    late.ProductIds = {1, 2, 3, 4, 5};
    return {early, middle, late};
}

} // namespace

engine::GameObject& addCardGiftScreen(engine::Scene& scene, GameplayScreensHandler& screens, GameController& controller) {
    auto& canvas = ui::canvas(scene, "RandomCardScreen", kCardSortingOrder);
    // The cards are the player's only choice while they are up: the result screen's buttons
    // under them take neither the pointer nor the keys.
    canvas.addComponent<engine::ModalScreen>();
    ui::panel(canvas, "Shade", {Anchor::Stretch, {0, 0}, {0, 0}}, kBackdrop);
    auto& title = ui::text(canvas, "Title", "LEVEL COMPLETE! PICK A CARD", {Anchor::Top, {0, -90}, {1000, 60}}, 44,
                           TextAnchor::MiddleCenter, kPanelGold);
    title.fontStyle = engine::Text::FontStyle::Bold;
    auto& gift = canvas.addComponent<RandomCardGiftGenerator>();
    gift.Tiers = giftTiers();
    gift.Message = "GiftDidGivenNonStatic";
    gift.ObjectToRecieveMessageAfterGiftRecieve = &screens.gameObject();
    for (int i = 0; i < 3; ++i) {
        auto& card = ui::button(canvas, "Card" + std::to_string(i), "?",
                                {Anchor::Center, {-240.0f + 240.0f * static_cast<float>(i), 0}, {190, 270}}, kCardBack, 90);
        card.onClick.connect(gift, &RandomCardGiftGenerator::GiveRandomGiftWithSelectedLevel);
        gift.Buttons.push_back(&card.gameObject());
    }
    // Found by name when the screen starts.
    ui::text(canvas, "RandomCardResult", "", {Anchor::Center, {0, 10}, {1000, 120}}, 40, TextAnchor::MiddleCenter,
             engine::colors::white);
    auto& done = ui::button(canvas, "DoneButton", "DONE", {Anchor::Bottom, {0, 110}, {260, 70}},
                            {0.15f, 0.65f, 0.28f, 1.0f}, 32);
    done.onClick.connect(gift, &RandomCardGiftGenerator::GiftMessage);
    gift.DoneButton = &done.gameObject();

    screens.RandomCardScreen = &canvas;
    screens.GiveCardOnLevelComplete = true;
    controller.EnableAfterGameComplete.push_back(&canvas);
    canvas.setActive(false);
    return canvas;
}

} // namespace game::scenes
