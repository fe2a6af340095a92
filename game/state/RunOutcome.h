#pragma once
// How a run of a level ended, and where code outside gameplay asks for the run in progress: the
// gameplay controller names itself the source when it wakes, so the tutorial's watchers can keep
// off the result screens without knowing the controller. With no source a run has no outcome.

#include "engine/core/ProcessStatic.h"

#include <functional>

namespace game {

/// How a run of a level ended. One run has one outcome: the first one reported.
enum class RunOutcome { None, Complete, TryAgain, Failed, TimeUp };

const char* runOutcomeName(RunOutcome outcome);

} // namespace game

namespace game::state {

inline engine::ProcessStatic<std::function<RunOutcome()>> runOutcomeSource;

/// The outcome of the run in progress (None without a gameplay controller).
inline RunOutcome currentRunOutcome() {
    const auto& source = runOutcomeSource.get();
    return source ? source() : RunOutcome::None;
}

} // namespace game::state
