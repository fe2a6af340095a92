#pragma once
// The content of a selection screen's button container: what selecting and buying mean for this
// kind of content. The screen (VehicleSelection) calls it through these operations.

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class ContentHandler : public engine::Behaviour {
    SD_COMPONENT(ContentHandler, engine::Behaviour)

public:
    /// Prepares the content when shown.
    virtual void InitContent() = 0;
    /// Reacts to the purchase of button `o`.
    virtual void RefreshAfterPurchase(engine::GameObject* o) = 0;
    /// Reacts after the purchase has been handled.
    virtual void RefreshIgnorePurchase() = 0;
};

} // namespace game
