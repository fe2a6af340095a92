/*
 * Holds the commentator's lines in five pools, one function each. A pool is a local static built
 * on the first call and returned by const reference, so callers share one copy and may keep the
 * reference. Sizes differ, four lines in the first and three in the others, so a picker must go by
 * size().
 */
#include "Commentary.h"

namespace game::scenes::commentary {

const std::vector<std::string>& goodGoing() {
    static const std::vector<std::string> lines{"Flat out and dead straight!", "Lovely line, keep it pinned!",
                                                "That's how you hit a ramp!", "The crowd is on its feet!"};
    return lines;
}

const std::vector<std::string>& tryToImprove() {
    static const std::vector<std::string> lines{"Get those wheels back on the deck!", "Wobbly... straighten it up!",
                                                "Easy, keep all four down!"};
    return lines;
}

// For jumps that fall far short; near misses have their own pool.
const std::vector<std::string>& badGoing() {
    static const std::vector<std::string> lines{"Way short! That's not going to cut it.", "Ouch. Not enough speed there.",
                                                "That landing needs a lot more air."};
    return lines;
}

const std::vector<std::string>& perfectLanding() {
    static const std::vector<std::string> lines{"PERFECT LANDING!", "Bullseye! Right in the target!",
                                                "Textbook! Stuck it!"};
    return lines;
}

// Despite the name, these lines are for landings that only just miss the target.
const std::vector<std::string>& worstLanding() {
    static const std::vector<std::string> lines{"Just short of the target!", "Clipped the edge... so close!",
                                                "Nearly! A bit more speed next time."};
    return lines;
}

} // namespace game::scenes::commentary
