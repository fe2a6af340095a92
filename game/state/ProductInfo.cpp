#include "ProductInfo.h"

#include "PrefKeys.h"

namespace game {

void ProductInfo::RefreshPurchasedCount() {
    PurchasedCount = state::keys::Product(ProductId).get();
}

} // namespace game
