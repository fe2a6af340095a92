#include "TargetCols.h"

#include "GameController.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <string>

namespace game {

void TargetCols::bindMethods(engine::MethodTable& t) {
    t.bind("ShowStatesNow", &TargetCols::ShowStatesNow);
}

SD_PROPERTY_TABLE(TargetCols)

std::int32_t TargetCols::toWholeDistance(float distance) {
    // The game never changes the rounding mode, so nearbyint rounds halves to even.
    return static_cast<std::int32_t>(std::nearbyint(distance));
}

void TargetCols::update() {
    if (!isFirstCollided) {
        distanceTravelled = 0.0f;
    } else if (FirstPoint && LastPoint) {
        // Measured to where the marker was left last frame, then the marker follows the car.
        distanceTravelled =
            glm::distance(FirstPoint->transform().position(), LastPoint->transform().position());
        // Has to come after the measurement, which therefore trails the car by one frame; the
        // first one after the landing uses the marker's earlier place.
        LastPoint->transform().setPosition(transform().position());
        // Scaled before rounding: 2.1 becomes 2.52 and shows as 3, whereas rounding first would
        // end at 2.
        distanceTravelled = distanceTravelled * 1.2f;
        NewDist = toWholeDistance(distanceTravelled);
    }
    // Outside the branches, so the text is also written before the landing, with NewDist as it
    // stands.
    if (distanceTravelledText) distanceTravelledText->text = std::to_string(NewDist);
}

void TargetCols::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("One")) return;
    isFirstCollided = true;
    invoke("ShowStatesNow", 13.0);
}

void TargetCols::ShowStatesNow() {
    GameController::Instance->GameComplete();
}

} // namespace game
