#include "Warning.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace game {

SD_PROPERTY_TABLE(Warning)

void Warning::start() {
    if (WarningText) WarningText->setActive(false);
}

void Warning::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    engine::Debug::log("player is detected");
    if (WarningText) WarningText->setActive(true);
}

void Warning::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    engine::Debug::log("player is escaped");
    if (WarningText) WarningText->setActive(false);
}

} // namespace game
