#include "DailyRewardDialogue.h"

#include "engine/core/Engine.h"

#include "EconomyIcons.h"

#include "engine/ui/DialogueQueue.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiBuilder.h"
#include "game/economy/DailyRewardDialogueHandler.h"
#include "game/economy/DailyRewardUI.h"
#include "game/economy/DailyRewardsHandler.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/scenes/PanelColors.h"

namespace game {

namespace {

namespace ui = engine::ui;
using engine::Anchor;
using engine::TextAnchor;

constexpr int kRewardSortingOrder = 150;
constexpr engine::Color kRewardShade{0.0f, 0.0f, 0.0f, 0.65f};
constexpr engine::Color kRewardWindow{0.10f, 0.13f, 0.20f, 1.0f};
constexpr engine::Color kCell{0.18f, 0.23f, 0.34f, 1.0f};
constexpr engine::Color kGlow{1.0f, 0.84f, 0.15f, 0.28f};
constexpr glm::vec2 kCellSize{150.0f, 210.0f};
constexpr float kCellSpacing = 10.0f;
constexpr int kCycleDays = 7;
// The whole week stands in the visible part of the row, with a margin each side.
constexpr float kRowWidth = kCycleDays * kCellSize.x + (kCycleDays - 1) * kCellSpacing;
constexpr float kAreaWidth = kRowWidth + 10.0f;

// The kind decides what the number means: an amount of coins, an amount of diamonds or a product
// id. So day(Coins, 250) sets CoinsToGive to 250, while day(Product, 1) sets ProductIdToGive to 1
// and takes that product's icon. The fields of the other kinds keep their defaults.
DailyReward day(RewardType kind, int amountOrProduct) {
    DailyReward d;
    d.Reward = kind;
    switch (kind) {
    case RewardType::Coins:
        d.CoinsToGive = amountOrProduct;
        d.Icon = coinIcon();
        break;
    case RewardType::Diamonds:
        d.DiamondsToGive = amountOrProduct;
        d.Icon = diamondIcon();
        break;
    case RewardType::Product:
        d.ProductIdToGive = amountOrProduct;
        d.Icon = productIcon(amountOrProduct);
        break;
    }
    return d;
}

// The cycle: coins and diamonds, with a consumable product on days 4 and 7.
std::vector<DailyReward> rewardCycle() {
    using R = RewardType;
    // The place in the list is the day. The dialogue's row is measured for seven cells, so a
    // longer or shorter cycle needs a new width there.
    return {day(R::Coins, 250),   day(R::Diamonds, 2), day(R::Coins, 500),  day(R::Product, 0),
            day(R::Diamonds, 5), day(R::Coins, 1000), day(R::Product, 1)};
}

} // namespace

engine::PrefabRef dailyRewardCellPrefab() {
    return engine::Engine::current().cached([] {
        return engine::makePrefab("DailyRewardCell", [](engine::GameObject& root) {
            auto& rect = root.addComponent<engine::RectTransform>();
            rect.place(Anchor::Left, {0, 0}, kCellSize);
            root.addComponent<engine::Image>().color = kCell;
            auto& cell = root.addComponent<DailyRewardUI>();
            auto& heading = ui::text(root, "Heading", "Day", {Anchor::Top, {0, -8}, {140, 34}}, 26);
            heading.fontStyle = engine::Text::FontStyle::Bold;
            cell.Heading = &heading;
            cell.Icon = &ui::image(root, "Icon", {Anchor::Center, {0, 16}, {60, 60}}, nullptr);
            cell.Ammount = &ui::text(root, "Ammount", "", {Anchor::Bottom, {0, 58}, {140, 32}}, 28,
                                     TextAnchor::MiddleCenter, {1.0f, 0.84f, 0.15f, 1.0f});
            cell.Name = &ui::text(root, "Name", "", {Anchor::Bottom, {0, 24}, {144, 30}}, 19);
            // A claimed day is dimmed, and a green band over its heading says so: what the day
            // gave still reads under the dim, and nothing is printed over it.
            auto& claimed =
                ui::panel(root, "Claimed", {Anchor::Stretch, {0, 0}, {0, 0}}, {0.0f, 0.0f, 0.0f, 0.55f});
            auto& band = ui::panel(claimed.gameObject(), "ClaimedBand", {Anchor::Top, {0, -4}, {kCellSize.x, 44}},
                                   kPanelGood);
            ui::text(band.gameObject(), "ClaimedText", "CLAIMED", {Anchor::Center, {0, 0}, {140, 34}}, 22,
                     TextAnchor::MiddleCenter, ui::labelColorOn(kPanelGood))
                .fontStyle = engine::Text::FontStyle::Bold;
            cell.Claimed = &claimed.gameObject();
            claimed.gameObject().setActive(false);
        });
    });
}

engine::PrefabRef dailyRewardDialoguePrefab() {
    return engine::Engine::current().cached([] {
        return engine::makePrefab("DailyRewardDialogue", [](engine::GameObject& root) {
            root.addComponent<engine::Canvas>().sortingOrder = kRewardSortingOrder;
            root.addComponent<engine::RectTransform>();
            // It takes its turn with the notices of a first start, and keeps the keyboard to itself.
            root.addComponent<engine::DialogueQueue>();
            auto& modal = root.addComponent<engine::ModalScreen>();
            auto& handler = root.addComponent<DailyRewardDialogueHandler>();
            ui::panel(root, "Shade", {Anchor::Stretch, {0, 0}, {0, 0}}, kRewardShade);
            auto& window =
                ui::panel(root, "Window", {Anchor::Center, {0, 0}, {kAreaWidth + 60.0f, 520}}, kRewardWindow).gameObject();
            ui::text(window, "Title", "DAILY REWARDS", {Anchor::Top, {0, -40}, {700, 50}}, 38).fontStyle =
                engine::Text::FontStyle::Bold;
            ui::text(window, "Subtitle", "Come back every day for a bigger reward.",
                     {Anchor::Top, {0, -84}, {700, 30}}, 22, TextAnchor::MiddleCenter,
                     {0.75f, 0.8f, 0.9f, 1.0f});

            // The visible part of the row: the days scroll inside it.
            auto& area = ui::rect(window, "RewardArea", {Anchor::Center, {0, 12}, {kAreaWidth, 236}});
            area.addComponent<engine::RectMask>();
            auto& row = ui::rect(area, "RewardCells",
                                 {Anchor::Left, {0, 0}, {kRowWidth, 226}});
            auto& layout = row.addComponent<engine::HorizontalLayoutGroup>();
            layout.spacing = kCellSpacing;
            layout.childAlignment = TextAnchor::MiddleLeft;
            auto& glow = ui::panel(window, "ClaimGlow",
                                   {Anchor::Center, {0, 0}, kCellSize + glm::vec2(16.0f, 16.0f)}, kGlow);
            glow.raycastTarget = false;
            glow.gameObject().setActive(false);

            auto& claim = ui::button(window, "ClaimButton", "CLAIM", {Anchor::Bottom, {0, 44}, {260, 66}},
                                     kPanelGood, 30);
            claim.onClick.connect(handler, &DailyRewardDialogueHandler::ClaimDailyReward);
            modal.defaultButton = &claim;
            auto& noClaim = ui::rect(window, "NoClaim", {Anchor::Bottom, {0, 44}, {520, 70}});
            ui::text(noClaim, "NextRewardIn", "NEXT REWARD IN", {Anchor::Center, {-115, 0}, {250, 40}}, 24,
                     TextAnchor::MiddleRight, {0.75f, 0.8f, 0.9f, 1.0f});
            auto& countdown = ui::text(noClaim, "TimeDisplay", "", {Anchor::Center, {115, 0}, {200, 50}}, 38,
                                       TextAnchor::MiddleLeft, {1.0f, 0.84f, 0.15f, 1.0f});
            countdown.fontStyle = engine::Text::FontStyle::Bold;
            auto& close = ui::button(window, "CloseButton", "X", {Anchor::TopRight, {-36, -36}, {56, 56}},
                                     {0.35f, 0.38f, 0.45f, 1.0f}, 28);
            close.onClick.connect(handler, &DailyRewardDialogueHandler::CloseButtonPressed);
            modal.backButton = &close;

            handler.Rewards = rewardCycle();
            handler.TimeDisplay = &countdown;
            handler.Claim = &claim.gameObject();
            handler.NoClaim = &noClaim;
            handler.ClaimObjectGlow = &glow.gameObject();
            handler.RewardCellTemplate = dailyRewardCellPrefab();
            handler.RewardCellsParent = &row;
        });
    });
}

// The handler is added with or without a button. The button needs both a parent and the daily
// rewards setting, which is read once here, while the scene is built.
engine::GameObject& addDailyRewards(engine::Scene& scene, engine::GameObject* buttonParent) {
    auto& object = scene.createObject("DailyRewards");
    auto& handler = object.addComponent<DailyRewardsHandler>();
    handler.DailyRewardDialogueTemplate = dailyRewardDialoguePrefab();
    if (buttonParent && ORVAGameplaySettings::getDailyRewardsAllowed()) {
        // In the title band beside the title, its label clear of the picture before it.
        auto& button = ui::button(*buttonParent, "DailyRewardButton", "DAILY REWARD",
                                  {Anchor::TopRight, {-150, -90}, {260, 60}}, {0.85f, 0.6f, 0.1f, 1.0f}, 22);
        // The picture lets the pointer through, so a press on it still reaches the button.
        ui::image(button.gameObject(), "Gift", {Anchor::Left, {26, 0}, {34, 34}}, coinIcon()).raycastTarget = false;
        // Shifts the label 20 to the right, clear of the picture at the left edge. This relies on
        // the button's label child being named "Text".
        button.gameObject().findChild("Text")->requireComponent<engine::RectTransform>().anchoredPosition.x = 20.0f;
        // Captured as a Ref and not as a bare pointer, so a handler destroyed in the meantime is
        // noticed when the button is pressed.
        button.onClick.addListener([ref = engine::Ref<DailyRewardsHandler>(&handler)] {
            // One dialogue at a time. With daily rewards switched off the handler is gone.
            if (ref && !ref->DailyRewardDialogueInstance) ref->ShowDailyRewardScreen();
        });
    }
    return object;
}

} // namespace game
