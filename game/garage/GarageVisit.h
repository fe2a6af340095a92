#pragma once
// A visit to the walk-around garage: a button asks for it and the next gameplay scene that is
// built opens in the garage instead of with the car at the start. Lives for the process only.

#include "engine/core/ProcessStatic.h"

namespace game {

struct GarageVisit {
    inline static engine::ProcessStatic<bool> isRequested{false};

    static void request() { isRequested = true; }
    /// Whether a visit was asked for, clearing the request.
    static bool take() {
        const bool requested = isRequested.get();
        isRequested = false;
        return requested;
    }
};

} // namespace game
