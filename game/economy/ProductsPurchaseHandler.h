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
    static void bindProperties(engine::PropertyTable& t);

    std::vector<ProductInfo>* ProductsGPSettings = nullptr; // the catalogue, taken on start
    std::vector<ProductDisplay> Products;                   // what to show, in display order
    engine::Ref<engine::GameObject> ProducUIParent;
    engine::PrefabRef ProductUICell; // carries a ProductUI

    void start() override;

    void PurchaseProductWithCoinsWithProductId(int id);
    void PurchaseProductWithDiamondsWithProductId(int id);

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
