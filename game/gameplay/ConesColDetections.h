#pragma once
// A traffic cone: pays 10 coins the first time the car hits it.

#include "PropHitScorer.h"

namespace game {

class ConesColDetections : public PropHitScorer {
    SD_COMPONENT(ConesColDetections, PropHitScorer)

public:
    SD_PROPERTY(engine::Ref<engine::GameObject>, ConeScoreText);
    SD_PROPERTY(bool, isConeCollidedBefore) = false;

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
};

} // namespace game
