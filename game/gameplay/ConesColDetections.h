/*
 * Hands a cone's collisions to the shared scoring base, together with its own score text, hit flag
 * and award.
 */
#pragma once
// A traffic cone: pays 10 coins the first time the car hits it.

#include "PropHitScorer.h"

namespace game {

class ConesColDetections : public PropHitScorer {
    SD_COMPONENT(ConesColDetections, PropHitScorer)

public:
    engine::Ref<engine::GameObject> ConeScoreText;
    bool isConeCollidedBefore = false;

    // A flag set to true through the property table does not survive start(), so the cone begins
    // the level unhit.
    void start() override { isConeCollidedBefore = false; }
    void onCollisionEnter(const engine::Collision& collision) override {
        scoreHit(collision, ConeScoreText, isConeCollidedBefore, 10);
    }
    void HideScoreTexts() { hideScore(ConeScoreText); }

    static void bindMethods(engine::MethodTable& t) {
        t.bind("HideScoreTexts", &ConesColDetections::HideScoreTexts);
    }
    static void bindProperties(engine::PropertyTable& t) {
        t.property("ConeScoreText", &ConesColDetections::ConeScoreText);
        t.property("isConeCollidedBefore", &ConesColDetections::isConeCollidedBefore);
    }
};

} // namespace game
