#include "DailyReward.h"

#include "engine/core/Engine.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wallet.h"

namespace game {

using engine::Debug;
namespace keys = state::keys;

namespace {

// A label the template leaves unset is skipped, so the others still get their text.
void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

} // namespace

void DailyReward::Init(const ProductInfo* info, int index, engine::GameObject* parent,
                       const engine::PrefabRef& cellTemplate) {
    auto& cell = engine::instantiate(cellTemplate, parent);
    cell.setName(cell.name() + std::to_string(index + 1)); // DailyRewardCell1 for day 1

    DailyRewardUI* ui = cell.getComponent<DailyRewardUI>();
    // Stored before the check, so a template without the component leaves UI empty and the
    // dialogue passes over this day.
    UI = engine::Ref<DailyRewardUI>(ui);
    if (!ui) {
        Debug::logError("Daily rewards: the day cell template has no DailyRewardUI");
        return;
    }
    switch (Reward) {
    case RewardType::Coins:
        setText(ui->Ammount, std::to_string(CoinsToGive));
        setText(ui->Name, "Coins");
        break;
    case RewardType::Diamonds:
        setText(ui->Ammount, std::to_string(DiamondsToGive));
        setText(ui->Name, "Diamonds");
        break;
    case RewardType::Product:
        // Without a product, as when the day's index lies outside the catalogue, the template's
        // own texts stay.
        if (info) {
            setText(ui->Ammount, std::to_string(info->AmmountToAddWhenPurchased));
            setText(ui->Name, info->ProductName);
        }
        break;
    }
    setText(ui->Heading, "Day " + std::to_string(index + 1));
    if (ui->Icon) ui->Icon->sprite = Icon;
}

std::string propertyText(const std::vector<DailyReward>& days) {
    std::string out = "[";
    for (std::size_t i = 0; i < days.size(); ++i) {
        const DailyReward& d = days[i];
        // The separator goes before each entry but the first, so an empty cycle gives "[]".
        out += i ? ", " : "";
        switch (d.Reward) {
        case RewardType::Coins: out += std::to_string(d.CoinsToGive) + " coins"; break;
        case RewardType::Diamonds: out += std::to_string(d.DiamondsToGive) + " diamonds"; break;
        case RewardType::Product: out += "product " + std::to_string(d.ProductIdToGive); break;
        }
    }
    return out + "]";
}

std::string DailyReward::GiveReward() const {
    Debug::log("Giving Reward 2");
    std::string text;
    switch (Reward) {
    case RewardType::Product: {
        auto& products = ORVAGameplaySettings::getProducts();
        if (ProductIdToGive < 0 || static_cast<std::size_t>(ProductIdToGive) >= products.size()) {
            Debug::logWarning("Daily rewards: no catalogue product ", ProductIdToGive, " to give");
            return {};
        }
        ProductInfo& product = products[static_cast<std::size_t>(ProductIdToGive)];
        product.UpdatePurchase();
        text = "Congratulations You Have Recieved " + product.ProductName;
        state::announceTrade(state::thingText(product.ProductName, "RECEIVED"));
        break;
    }
    case RewardType::Coins:
        state::addToWallet(keys::TotalCoins, CoinsToGive, state::walletwriters::kReward);
        text = "Congratulations You Have Recieved " + std::to_string(CoinsToGive) + " Coins";
        state::announceTrade(state::creditText(CoinsToGive, "COINS"));
        break;
    case RewardType::Diamonds:
        state::addToWallet(keys::TotalDiamonds, DiamondsToGive, state::walletwriters::kReward);
        Debug::log("Giving Reward 3 ", keys::TotalDiamonds.get());
        text = "Congratulations You Have Recieved " + std::to_string(DiamondsToGive) + " Diamonds";
        state::announceTrade(state::creditText(DiamondsToGive, "DIAMONDS"));
        break;
    }
    state::countTrade(&state::TradeCounts::rewards);
    Debug::log(text);
    return text;
}

} // namespace game
