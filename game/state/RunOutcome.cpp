#include "RunOutcome.h"

namespace game {

const char* runOutcomeName(RunOutcome outcome) {
    switch (outcome) {
    case RunOutcome::None: return "none";
    case RunOutcome::Complete: return "complete";
    case RunOutcome::TryAgain: return "try again";
    case RunOutcome::Failed: return "failed";
    case RunOutcome::TimeUp: return "time up";
    }
    return "?";
}

} // namespace game
