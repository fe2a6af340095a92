#include "BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's script (web/page.js) mounts the store's folder, loads it and asks for the lock
// before the game starts; these read and act on what it set up.
EM_JS(int, sd_store_held_elsewhere, (), { return Module.sdStoreHeld ? 1 : 0; });
EM_JS(void, sd_persist_store, (), {
    if (Module.sdPersistStore) Module.sdPersistStore();
});

namespace engine::browser {
bool isStoreHeldElsewhere() { return sd_store_held_elsewhere() != 0; }
void persistStore() { sd_persist_store(); }
} // namespace engine::browser
#else
namespace engine::browser {
bool isStoreHeldElsewhere() { return false; }
void persistStore() {}
} // namespace engine::browser
#endif
