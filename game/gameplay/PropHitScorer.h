#pragma once
// What barriers, boxes and cones share: the first hit by the car pays the prop's coins into the
// wallet and pops up its score text; three seconds later the text goes and the prop stops scoring.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class PropHitScorer : public engine::Behaviour {
    SD_COMPONENT(PropHitScorer, engine::Behaviour)

protected:
    /// Pays once per level: `hitBefore` is cleared only when the prop is first enabled.
    void scoreHit(const engine::Collision& collision, const engine::Ref<engine::GameObject>& popup,
                  bool& hitBefore, int coins);
    void hideScore(const engine::Ref<engine::GameObject>& popup);
};

} // namespace game
