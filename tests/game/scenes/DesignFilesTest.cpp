// The design files (resources/designs): vehicles, levels and the drive table are data the game
// reads at start, strictly, each problem named by its file and line; an edited file changes the
// game without a rebuild.

#include "game/scenes/gameplay/DesignFiles.h"
#include "game/scenes/gameplay/LevelDesigns.h"
#include "game/scenes/gameplay/VehicleDesigns.h"
#include "game/scenes/playtest/PlayMatrix.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

struct Broken {
    const char* what;
    const char* file;
    std::string text;
    const char* error; ///< its problem, as logged (one that follows from it may come after)
};

std::vector<std::string> problemsOf(const Broken& c) {
    const std::string file = c.file;
    if (file == "Vehicles.xml") return game::scenes::readVehicleDesigns(file, c.text).errors;
    if (file == "Levels.xml") return game::scenes::readLevelDesigns(file, c.text).errors;
    return game::playtest::readDriveTable(file, c.text).errors;
}

std::string vehicles(const std::string& first, int count = 9) {
    std::string text = "<VehicleDesigns>\n" + first;
    for (int i = 1; i < count; ++i) text += "<Vehicle name=\"V" + std::to_string(i) + "\"/>\n";
    return text + "</VehicleDesigns>\n";
}

std::string drives(const std::string& goodOfLevel10) {
    std::string text = "<DriveTable>\n<Drive name=\"Good\"/>\n<Drive name=\"ThrottleOnly\"/>\n"
                       "<Drive name=\"NitroAtTheLip\"/>\n<Hesitation>12</Hesitation>\n";
    for (int level = 1; level <= 9; ++level)
        text += "<GoodDrives level=\"" + std::to_string(level) + "\">Good Good Good</GoodDrives>\n";
    return text + goodOfLevel10 + "</DriveTable>\n";
}

TEST(DesignFiles, EachProblemIsNamedByItsFileAndLine) {
    const Broken cases[] = {
        {"a field no vehicle has", "Vehicles.xml",
         vehicles("<Vehicle name=\"A\">\n  <weight>1150</weight>\n</Vehicle>\n"),
         "Vehicles.xml:3: <Vehicle> has no field <weight>"},
        {"a number that is not one", "Vehicles.xml", vehicles("<Vehicle name=\"A\">\n  <mass>heavy</mass>\n</Vehicle>\n"),
         "Vehicles.xml:3: <mass> is not a number: 'heavy'"},
        {"a number with a unit", "Vehicles.xml", vehicles("<Vehicle name=\"A\"><mass>1150kg</mass></Vehicle>\n"),
         "Vehicles.xml:2: <mass> is not a number: '1150kg'"},
        {"a colour short of a channel", "Vehicles.xml", vehicles("<Vehicle name=\"A\"><paint>1 0 0</paint></Vehicle>\n"),
         "Vehicles.xml:2: <paint> is not four numbers (red, green, blue, opacity): '1 0 0'"},
        {"a field given twice", "Vehicles.xml",
         vehicles("<Vehicle name=\"A\">\n<mass>1</mass>\n<mass>2</mass>\n</Vehicle>\n"),
         "Vehicles.xml:4: <mass> is given twice"},
        {"a base that comes later", "Vehicles.xml", vehicles("<Vehicle name=\"A\" base=\"V1\"/>\n"),
         "Vehicles.xml:2: no vehicle before this one is named 'V1'"},
        {"a vehicle without a name", "Vehicles.xml", vehicles("<Vehicle/>\n"),
         "Vehicles.xml:2: <Vehicle> has no name=\"...\""},
        {"a vehicle short", "Vehicles.xml", vehicles("", 9), "Vehicles.xml:1: 8 vehicles; the garage has 9"},
        {"an element out of place", "Levels.xml", "<LevelDesigns>\n\n<Car/>\n</LevelDesigns>\n",
         "Levels.xml:3: <Car> has no place in <LevelDesigns>"},
        {"another kind of file", "Levels.xml", "<VehicleDesigns/>\n",
         "Levels.xml:1: the root element is <VehicleDesigns>, not <LevelDesigns>"},
        {"a file that is not XML", "Levels.xml", "<LevelDesigns>\n<Level title=\"A\">\n</LevelDesigns>\n",
         "Levels.xml: not well-formed XML"},
        {"a good drive the table lacks", "Drives.xml",
         drives("<GoodDrives level=\"10\">Good Good Fly</GoodDrives>\n"),
         "Drives.xml:1: level 10's good drive 'Fly' is no <Drive> of the table"},
        {"a ramp short", "Drives.xml", drives("<GoodDrives level=\"10\">Good Good</GoodDrives>\n"),
         "Drives.xml:15: names 2 drives; there are 3 ramps"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        const auto problems = problemsOf(c);
        ASSERT_FALSE(problems.empty());
        EXPECT_THAT(problems[0], HasSubstr(c.error));
        EXPECT_THAT(problems, Each(StartsWith(std::string(c.file) + ":")));
    }
}

// A copy of the game's resources whose design files a test edits.
class EditedDesigns : public ::testing::Test {
protected:
    EditedDesigns() {
        std::filesystem::copy(SD_SOURCE_DIR "/resources", m_resources.path(), std::filesystem::copy_options::recursive);
    }
    void edit(const char* file, const std::string& from, const std::string& to) {
        const auto path = m_resources.path() / "designs" / file;
        std::string text = testing_support::readFile(path);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(path, std::ios::binary) << text;
    }
    /// An engine on the edited copy, its log captured.
    std::unique_ptr<engine::Engine> start() {
        engine::EngineConfig config;
        config.persistentDataDir = m_data.path();
        config.resourcesDir = m_resources.path();
        config.logToStderr = false;
        config.logSinks.push_back(m_log);
        return std::make_unique<engine::Engine>(config);
    }
    std::vector<std::string> errorLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : m_log->entries())
            if (entry.level == engine::LogLevel::Error) lines.push_back(entry.text);
        return lines;
    }

    testing_support::ScratchDir m_resources, m_data;
    std::shared_ptr<engine::LogCapture> m_log = std::make_shared<engine::LogCapture>();
};

TEST_F(EditedDesigns, TheShippedFilesReadClean) {
    auto engine = start();
    EXPECT_THAT(game::scenes::designFileProblems(), testing::IsEmpty());
    EXPECT_EQ(game::scenes::vehicleDesigns()[0].name, "Rally Hatch");
    EXPECT_EQ(game::scenes::levelDesigns()[9].title, "Big Air");
    EXPECT_EQ(game::playtest::goodDrive(8, 1).name, "NitroAtTheLip");
}

TEST_F(EditedDesigns, AnEditTakesEffectAtTheNextStart) {
    edit("Levels.xml", "<seconds>60</seconds>", "<seconds>30</seconds>");
    edit("Vehicles.xml", "<mass>1150</mass>", "<mass>1250</mass>");
    edit("Drives.xml", "<Hesitation>12</Hesitation>", "<Hesitation>5</Hesitation>");
    auto engine = start();
    EXPECT_EQ(game::scenes::levelDesigns()[0].levelTime, 1800.0f);
    EXPECT_EQ(game::scenes::vehicleDesigns()[0].tuning.mass, 1250.0f);
    EXPECT_EQ(game::scenes::vehicleDesigns()[3].tuning.mass, 1050.0f) << "the Le Mans gives its own mass";
    EXPECT_EQ(game::playtest::driveFor(game::playtest::DriveKind::Late, 0, 0).waitAtStart, 5.0);
    EXPECT_THAT(errorLines(), testing::IsEmpty());
}

TEST_F(EditedDesigns, ABrokenFileIsLoggedAndTheGameGoesOn) {
    edit("Vehicles.xml", "<mass>1150</mass>", "<mass>1150 kg</mass>");
    auto engine = start();
    const auto& hatch = game::scenes::vehicleDesigns()[0];
    EXPECT_EQ(hatch.tuning.mass, engine::VehicleTuning{}.mass) << "the field keeps its default";
    EXPECT_EQ(hatch.tuning.maxEngineForce, 8200.0f) << "the rest of the vehicle is read";
    const std::string file = (m_resources.path() / "designs" / "Vehicles.xml").string();
    EXPECT_THAT(errorLines(), ElementsAre(file + ":9: <mass> is not a number: '1150 kg'"));
    EXPECT_THAT(game::scenes::designFileProblems(), ElementsAre(errorLines()[0]));
}

} // namespace
