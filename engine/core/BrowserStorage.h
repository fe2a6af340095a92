#pragma once
// Where the preference store lives in a browser: a file on the page's in-memory file system,
// loaded from the browser's IndexedDB before the game starts and written back after every write
// group; a second tab of the game finds the store held (the page asks for it through the Web
// Locks API before the game starts). On the desktop the store is a file like any other: nothing
// is held elsewhere and every write is on disk already.
namespace engine::browser {

/// Another tab of the game holds the store: this one must not write it.
bool isStoreHeldElsewhere();
/// Writes the store's folder back to the browser's storage (a write already on its way is
/// followed by one more, so the last group always lands).
void persistStore();

} // namespace engine::browser
