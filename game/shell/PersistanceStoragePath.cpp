#include "PersistanceStoragePath.h"

#include "engine/core/Engine.h"

namespace game {

void PersistanceStoragePath::start() { PPath = engine::app().persistentDataPath().string(); }

} // namespace game
