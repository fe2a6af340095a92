#pragma once
// The product store screen: one cell per product to show, built from the catalogue on start,
// each cell's buttons buying its product with coins or diamonds.

#include "ProductDisplay.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/state/ProductInfo.h"

#include <cstdint>
#include <vector>

namespace game {

class ProductsPurchaseHandler : public engine::Behaviour {
    SD_COMPONENT(ProductsPurchaseHandler, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    std::vector<ProductInfo>* ProductsGPSettings = nullptr; // the catalogue, taken on start
    SD_PROPERTY(std::vector<ProductDisplay>, Products);                   // what to show, in display order
    SD_PROPERTY(engine::Ref<engine::GameObject>, ProducUIParent, required);
    SD_PROPERTY(engine::PrefabRef, ProductUICell, required); // carries a ProductUI

    void start() override;

    void PurchaseProductWithCoinsWithProductId(int id);
    void PurchaseProductWithDiamondsWithProductId(int id);

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
