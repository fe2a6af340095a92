#include "PersistanceStoragePath.h"

#include "engine/core/Engine.h"

namespace game {

SD_PROPERTY_TABLE(PersistanceStoragePath)

void PersistanceStoragePath::start() { PPath = engine::app().persistentDataPath().string(); }

} // namespace game
