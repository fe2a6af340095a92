#pragma once
// A box on the track: pays 10 coins the first time the car hits it.

#include "PropHitScorer.h"

namespace game {

class BoxColDetections : public PropHitScorer {
    SD_COMPONENT(BoxColDetections, PropHitScorer)

public:
    SD_PROPERTY(engine::Ref<engine::GameObject>, BoxScoreText);
    SD_PROPERTY(bool, isBoxCollidedBefore) = false;

    // A flag set through the property table does not outlast this call.
    void start() override { isBoxCollidedBefore = false; }
    void onCollisionEnter(const engine::Collision& collision) override {
        scoreHit(collision, BoxScoreText, isBoxCollidedBefore, 10);
    }
    void HideScoreTexts() { hideScore(BoxScoreText); }

    static void bindMethods(engine::MethodTable& t) {
        t.bind("HideScoreTexts", &BoxColDetections::HideScoreTexts);
    }
};

} // namespace game
