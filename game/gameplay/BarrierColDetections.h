#pragma once
// A track barrier: pays 20 coins the first time the car hits it.

#include "PropHitScorer.h"

namespace game {

class BarrierColDetections : public PropHitScorer {
    SD_COMPONENT(BarrierColDetections, PropHitScorer)

public:
    SD_PROPERTY(engine::Ref<engine::GameObject>, BarrierScoreText);
    SD_PROPERTY(bool, isBarrierCollidedBefore) = false;

    // Clears a value set through the property table, so the barrier starts unhit.
    void start() override { isBarrierCollidedBefore = false; }
    void onCollisionEnter(const engine::Collision& collision) override {
        scoreHit(collision, BarrierScoreText, isBarrierCollidedBefore, 20);
    }
    void HideScoreTexts() { hideScore(BarrierScoreText); }

    static void bindMethods(engine::MethodTable& t) {
        t.bind("HideScoreTexts", &BarrierColDetections::HideScoreTexts);
    }
};

} // namespace game
