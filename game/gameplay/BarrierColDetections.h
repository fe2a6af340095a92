/*
 * Hands each collision to the shared prop scorer with this barrier's score text, its hit flag and
 * its worth of 20 coins. The flag belongs to the single barrier, so hitting one does not use up
 * the payment of another.
 */
#pragma once
// A track barrier: pays 20 coins the first time the car hits it.

#include "PropHitScorer.h"

namespace game {

class BarrierColDetections : public PropHitScorer {
    SD_COMPONENT(BarrierColDetections, PropHitScorer)

public:
    engine::Ref<engine::GameObject> BarrierScoreText;
    bool isBarrierCollidedBefore = false;

    // Clears a value set through the property table, so the barrier starts unhit.
    void start() override { isBarrierCollidedBefore = false; }
    void onCollisionEnter(const engine::Collision& collision) override {
        scoreHit(collision, BarrierScoreText, isBarrierCollidedBefore, 20);
    }
    void HideScoreTexts() { hideScore(BarrierScoreText); }

    static void bindMethods(engine::MethodTable& t) {
        t.bind("HideScoreTexts", &BarrierColDetections::HideScoreTexts);
    }
    static void bindProperties(engine::PropertyTable& t) {
        t.property("BarrierScoreText", &BarrierColDetections::BarrierScoreText);
        t.property("isBarrierCollidedBefore", &BarrierColDetections::isBarrierCollidedBefore);
    }
};

} // namespace game
