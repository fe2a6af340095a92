/*
 * Hands each collision to the shared prop scorer with this box's score text, its hit flag and its
 * worth of 10 coins. Each box has its own flag, so three boxes can pay 30 coins in all.
 */
#pragma once
// A box on the track: pays 10 coins the first time the car hits it.

#include "PropHitScorer.h"

namespace game {

class BoxColDetections : public PropHitScorer {
    SD_COMPONENT(BoxColDetections, PropHitScorer)

public:
    engine::Ref<engine::GameObject> BoxScoreText;
    bool isBoxCollidedBefore = false;

    // A flag set through the property table does not outlast this call.
    void start() override { isBoxCollidedBefore = false; }
    void onCollisionEnter(const engine::Collision& collision) override {
        scoreHit(collision, BoxScoreText, isBoxCollidedBefore, 10);
    }
    void HideScoreTexts() { hideScore(BoxScoreText); }

    static void bindMethods(engine::MethodTable& t) {
        t.bind("HideScoreTexts", &BoxColDetections::HideScoreTexts);
    }
    static void bindProperties(engine::PropertyTable& t) {
        t.property("BoxScoreText", &BoxColDetections::BoxScoreText);
        t.property("isBoxCollidedBefore", &BoxColDetections::isBoxCollidedBefore);
    }
};

} // namespace game
