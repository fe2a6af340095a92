#pragma once
// The lock of one vehicle button of the vehicle selection screen: its price, its price label,
// the lock overlay, and the unlock flag kept under `prefix` + `id`. Free vehicles (price 0 or
// less) unlock for good the first time their button is shown.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace game {

class LockController : public engine::Behaviour {
    SD_COMPONENT(LockController, engine::Behaviour)

public:
    SD_PROPERTY(std::int32_t, price) = 0;
    SD_PROPERTY(engine::Ref<engine::Text>, priceText);
    SD_PROPERTY(std::int32_t, totalCoins) = 0;
    SD_PROPERTY(engine::Ref<engine::GameObject>, lockImage);
    SD_PROPERTY(bool, isLock) = false;
    SD_PROPERTY(std::string, prefix);
    /// Vehicle number: the index into the gameplay controller's vehicles and "SelectedVehicle".
    SD_PROPERTY(std::int32_t, id) = 0;
    /// The same vehicle's name in the garage's list, when it has one: bought there, it is
    /// unlocked here too (the garage's purchase writes only its own flag).
    SD_PROPERTY(std::string, garageName);

    void onEnable() override;
    void Unlock(bool u);
    void Purchased();

    static void bindMethods(engine::MethodTable& t);

private:
    std::int32_t unlockFlag() const;
    void setUnlockFlag() const;
};

} // namespace game
