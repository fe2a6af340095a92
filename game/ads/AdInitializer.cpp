#include "AdInitializer.h"

#include "engine/core/Log.h"

namespace game {

void AdInitializer::AdFileDidLoaded() {
    // The brand download and the rest of the start-up continue from here.
    engine::Debug::log("Ad File Did Loaded");
}

} // namespace game
