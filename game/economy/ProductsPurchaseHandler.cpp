#include "ProductsPurchaseHandler.h"

#include "engine/core/Engine.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/ProductUI.h"

namespace game {

using engine::Debug;

SD_PROPERTY_TABLE(ProductsPurchaseHandler)

void ProductsPurchaseHandler::bindMethods(engine::MethodTable& t) {
    t.bind("PurchaseProductWithCoinsWithProductId", &ProductsPurchaseHandler::PurchaseProductWithCoinsWithProductId);
    t.bind("PurchaseProductWithDiamondsWithProductId",
           &ProductsPurchaseHandler::PurchaseProductWithDiamondsWithProductId);
}


void ProductsPurchaseHandler::start() {
    ProductsGPSettings = &ORVAGameplaySettings::getProducts();
    std::vector<ProductInfo>& catalogue = *ProductsGPSettings;
    for (const ProductDisplay& display : Products) {
        // display.ProductId is used as a position in the catalogue, so it is checked against the
        // size; a bad one loses only its own cell.
        if (display.ProductId < 0 || static_cast<std::size_t>(display.ProductId) >= catalogue.size()) {
            Debug::logWarning("Product store: no catalogue product ", display.ProductId, " to show (",
                              catalogue.size(), " in the catalogue)");
            continue;
        }
        auto& cellObject = engine::Engine::current().instantiate(ProductUICell, ProducUIParent.get());
        // One name per cell, so each can be told apart (ProductCell0, ProductCell1, ...).
        cellObject.setName(cellObject.name() + std::to_string(display.ProductId));
        ProductUI* cell = cellObject.getComponent<ProductUI>();
        if (!cell) {
            Debug::logError("Product store: the cell template has no ProductUI");
            // Removes the unusable cell, so no blank one stays in the row.
            engine::destroy(&cellObject);
            continue;
        }
        ProductInfo& info = catalogue[static_cast<std::size_t>(display.ProductId)];
        // The entry holds one cell reference, so a product listed twice ends up linked to its last
        // cell.
        info.Product = engine::Ref<ProductUI>(cell);
        info.RefreshPurchasedCount();
        info.RefreshUI();
        const int id = info.ProductId;
        // The listeners hold this reference and a copy of the id, not a bare pointer, and test it
        // first, so a press after the handler is gone does nothing.
        const engine::Ref<ProductsPurchaseHandler> self(this);
        if (cell->CoinPurchaseButton)
            cell->CoinPurchaseButton->onClick.addListener([self, id] {
                if (self) self->PurchaseProductWithCoinsWithProductId(id);
            });
        if (cell->DiamondPurchaseButton)
            cell->DiamondPurchaseButton->onClick.addListener([self, id] {
                if (self) self->PurchaseProductWithDiamondsWithProductId(id);
            });
        if (cell->Icon) cell->Icon->sprite = display.Icon;
    }
}

// Does nothing before start has taken the catalogue, or for an id that no entry carries.
void ProductsPurchaseHandler::PurchaseProductWithCoinsWithProductId(int id) {
    if (!ProductsGPSettings) return;
    for (ProductInfo& info : *ProductsGPSettings)
        if (info.ProductId == id) info.TryPurchaseWithCoins();
}

void ProductsPurchaseHandler::PurchaseProductWithDiamondsWithProductId(int id) {
    if (!ProductsGPSettings) return;
    for (ProductInfo& info : *ProductsGPSettings)
        if (info.ProductId == id) info.TryPurchaseWithDiamonds();
}

} // namespace game
