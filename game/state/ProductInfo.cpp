#include "ProductInfo.h"

#include "PrefKeys.h"
#include "ProductUI.h"
#include "RatingEventReport.h"
#include "Wallet.h"

namespace game {

using engine::Debug;
namespace keys = state::keys;

namespace {

// What a purchase pays with: the balance, the price and the switch of that currency.
struct Currency {
    // A reference to a key of the catalogue, which lives as long as the program; a temporary key
    // must not be bound here.
    const state::IntKey& wallet;
    std::int32_t price;
    bool isSold;
    const char* logName;
};

void setActive(engine::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

template <class T>
void setObjectActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.get()) c->gameObject().setActive(active);
}

/// The checks shared by both currencies, in the order they are tested; true when it may be bought.
bool mayBuy(const ProductInfo& product, const Currency& currency) {
    const std::int32_t balance = currency.wallet.get();
    Debug::log("Trying To Purchase ", product.ProductId, " Price  ", currency.price, currency.logName, balance);
    if (!currency.isSold) {
        Debug::log("Out 1");
        return false;
    }
    // A balance equal to the price is enough: 100 coins buy a product costing 100 and leave 0.
    if (balance < currency.price) {
        Debug::log("Out 2");
        return false;
    }
    if (!product.CanPurchase()) {
        Debug::log("Out 3");
        return false;
    }
    return true;
}

} // namespace

void ProductInfo::RefreshPurchasedCount() {
    PurchasedCount = keys::Product(ProductId).get();
}

void ProductInfo::Init() {
    RefreshPurchasedCount();
    RefreshUI();
}

bool ProductInfo::TryPurchaseWithCoins() {
    const Currency coins{keys::TotalCoins, PriceInCoins, PurchaseWithCoins, " Total Coins "};
    if (!mayBuy(*this, coins)) return false;
    // The product and the wallet are saved as one: a process killed here keeps both or neither.
    engine::prefs().transaction([&] {
        UpdatePurchase();
        state::setWallet(keys::TotalCoins, keys::TotalCoins.get() - PriceInCoins, state::walletwriters::kPurchase);
    });
    state::reportRatingEvent("AnyCoinPurchase");
    state::announceTrade(state::thingText(ProductName, "BOUGHT"));
    return true;
}

bool ProductInfo::TryPurchaseWithDiamonds() {
    const Currency diamonds{keys::TotalDiamonds, PriceInDiamonds, PurchaseWithDiamonds, " Total Diamonds "};
    if (!mayBuy(*this, diamonds)) return false;
    engine::prefs().transaction([&] {
        state::setWallet(keys::TotalDiamonds, keys::TotalDiamonds.get() - PriceInDiamonds, state::walletwriters::kPurchase);
        UpdatePurchase();
    });
    state::announceTrade(state::thingText(ProductName, "BOUGHT"));
    return true;
}

bool ProductInfo::CanPurchase() const {
    // Consumables pass whatever their count; any other product is refused once its count is not
    // zero.
    if (!Consumeable && PurchasedCount != 0) {
        Debug::log("Non-Consumable Already Purchased, Cannot Purchase More");
        return false;
    }
    return true;
}

void ProductInfo::UpdatePurchase() {
    const auto key = keys::Product(ProductId);
    // Starts from the copy in memory and stores the new total, not a difference: a count of 3 with
    // an amount of 5 stores 8. A stale copy would overwrite the stored count.
    PurchasedCount = state::addClamped(PurchasedCount, AmmountToAddWhenPurchased);
    // The display reads PurchasedCount and not the store, so it may be refreshed before the value
    // is saved, but not before the addition above.
    RefreshUI();
    key.set(PurchasedCount);
    Debug::log("Updating Product ", key.name, key.get());
}

void ProductInfo::RefreshUI() {
    ProductUI* cell = Product.get();
    // A product need not have a cell; purchases then work without any display.
    if (!cell) return;
    std::string stat;
    if (cell->Name) cell->Name->text = ProductName;
    if (cell->Ammount) cell->Ammount->text = std::to_string(AmmountToAddWhenPurchased);
    // Turns false only for a non-consumable already owned, which then hides both purchase buttons
    // below. The wallet balance plays no part in it.
    bool isBuyable = true;
    if (Consumeable) {
        stat += " Consumeable ";
        if (cell->ConsumablePurchasedCount) cell->ConsumablePurchasedCount->text = std::to_string(PurchasedCount);
        setActive(cell->NonConsumableLockedImage.get(), false);
        setActive(cell->NonConsumablePurchasedImage.get(), false);
    } else {
        stat += " Non-Consumeable ";
        setObjectActive(cell->ConsumablePurchasedCount, false);
        if (PurchasedCount != 0) {
            setActive(cell->NonConsumableLockedImage.get(), false);
            setActive(cell->NonConsumablePurchasedImage.get(), true);
            isBuyable = false;
        } else {
            // The locked image is left as the cell shows it.
            setActive(cell->NonConsumablePurchasedImage.get(), false);
        }
    }
    if (isBuyable && (PurchaseWithCoins || PurchaseWithDiamonds)) stat += " Purchase with ";
    // Applies the same rule to each currency and adds its name to the debug text, so stat must not
    // be shown until both calls are done.
    const auto showPrice = [&](bool isSold, const char* name, engine::Ref<engine::Button>& button,
                               engine::Ref<engine::Text>& label, std::int32_t price) {
        if (isBuyable && isSold) {
            stat += name;
            setObjectActive(button, true);
            if (label) label->text = std::to_string(price);
        } else {
            setObjectActive(button, false);
            setObjectActive(label, false);
        }
    };
    showPrice(PurchaseWithCoins, " Coins ", cell->CoinPurchaseButton, cell->PriceInCoins, PriceInCoins);
    showPrice(PurchaseWithDiamonds, " Diamonds ", cell->DiamondPurchaseButton, cell->PriceInDiamonds,
              PriceInDiamonds);
    if (cell->DebugStat) cell->DebugStat->text = stat;
}

} // namespace game
