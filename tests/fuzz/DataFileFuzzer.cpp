// libFuzzer target: the level container and the save file readers on arbitrary bytes. Each input
// is read or refused with a reason (FormatError); what is read, written back and read again, is
// the same bit for bit: the game always reads what it writes.
#include "game/garage/LevelContainer.h"
#include "game/garage/UserData.h"
#include "game/garage/XmlRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void checkLevels(std::string_view text) {
    game::LevelContainer levels;
    try {
        levels = game::LevelContainer::LoadFromText(text);
    } catch (const game::xmlrecords::FormatError& refused) {
        if (!*refused.what()) std::abort();
        return;
    }
    const game::LevelContainer back = game::LevelContainer::LoadFromText(levels.toText());
    if (back.Levels.size() != levels.Levels.size()) std::abort();
    for (std::size_t i = 0; i < levels.Levels.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis)
            if (!sameBits(back.Levels[i].StartPosition[axis], levels.Levels[i].StartPosition[axis])) std::abort();
        if (back.Levels[i].DifficultyFactor != levels.Levels[i].DifficultyFactor) std::abort();
    }
}

void checkUserData(std::string_view text) {
    game::UserData data;
    try {
        data = game::UserData::fromText(text);
    } catch (const game::xmlrecords::FormatError& refused) {
        if (!*refused.what()) std::abort();
        return;
    }
    const game::UserData back = game::UserData::fromText(game::UserData::toText(data));
    if (!sameBits(back._iUser.x, data._iUser.x) || !sameBits(back._iUser.y, data._iUser.y) ||
        !sameBits(back._iUser.z, data._iUser.z) || back._iUser.name != data._iUser.name)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkLevels(text);
    checkUserData(text);
    return 0;
}
