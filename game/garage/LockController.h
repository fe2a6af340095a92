#pragma once
// The lock of one vehicle button of the vehicle selection screen: its price, its price label,
// the lock overlay, and the unlock flag kept under `prefix` + `id`. Free vehicles (price 0 or
// less) unlock for good the first time their button is shown.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <string>

namespace engine {
class Text;
}

namespace game {

class LockController : public engine::Behaviour {
    SD_COMPONENT(LockController, engine::Behaviour)

public:
    std::int32_t price = 0;
    engine::Ref<engine::Text> priceText;
    std::int32_t totalCoins = 0;
    engine::Ref<engine::GameObject> lockImage;
    bool isLock = false;
    std::string prefix;
    /// Vehicle number: the index into the gameplay controller's vehicles and "SelectedVehicle".
    std::int32_t id = 0;

    void onEnable() override;
    void Unlock(bool u);
    void Purchased();

    static void bindMethods(engine::MethodTable& t);

private:
    std::int32_t unlockFlag() const;
    void setUnlockFlag() const;
};

} // namespace game
