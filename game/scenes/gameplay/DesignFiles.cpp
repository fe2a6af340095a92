#include "DesignFiles.h"

#include "LevelDesigns.h"
#include "VehicleDesigns.h"
#include "game/scenes/playtest/PlayMatrix.h"

namespace game::scenes {

namespace {

template <class Read>
void addProblems(const char* name, Read read, std::vector<std::string>& problems) {
    std::string path, text;
    if (!designFileText(name, path, text, problems)) return;
    const auto result = read(path, text);
    problems.insert(problems.end(), result.errors.begin(), result.errors.end());
}

} // namespace

std::vector<std::string> designFileProblems() {
    std::vector<std::string> problems;
    addProblems("Vehicles", readVehicleDesigns, problems);
    addProblems("Levels", readLevelDesigns, problems);
    addProblems("Drives", playtest::readDriveTable, problems);
    return problems;
}

} // namespace game::scenes
