#pragma once
// What the service dialogues share. The first watcher to see its flag set clears it and makes a
// copy of its dialogue template, so a dialogue comes up at most once per run (without a template
// the flag is still consumed). Closing a dialogue lets the game run at full speed again.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ServiceDialogue {
public:
    /// Clears `flag`; the copy of `dialogue` when the flag was set and there is a template.
    static engine::Ref<engine::GameObject> consume(bool& flag,
                                                   const engine::PrefabRef& dialogue);
    /// Time scale 1, and the dialogue's object goes at the end of the frame.
    static void close(engine::Component& dialogue);
};

} // namespace game
