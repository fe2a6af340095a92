/*
 * Copies the engine's persistent data path into a string property once, when the component starts.
 */
#include "PersistanceStoragePath.h"

#include "engine/core/Engine.h"

namespace game {

void PersistanceStoragePath::bindProperties(engine::PropertyTable& t) {
    t.property("PPath", &PersistanceStoragePath::PPath);
}

void PersistanceStoragePath::start() { PPath = engine::app().persistentDataPath().string(); }

} // namespace game
