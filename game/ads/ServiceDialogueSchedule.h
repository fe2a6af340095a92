#pragma once
// Which service dialogues are due in this run, decided once per process at the end of the ad
// start-up: the update dialogue every (skip count + 1)-th start while the live version is newer,
// the privacy dialogue once per installation, each information version once per installation.
// The watchers in the menus consume the flags it sets.

namespace game {

class ServiceDialogueSchedule {
public:
    static void run();
};

} // namespace game
