// The level container and the developer save file, read back and broken on purpose.

#include "game/garage/LevelContainer.h"
#include "game/garage/_GameSaveLoad.h"
#include "game/state/StrictXml.h"
#include "tests/support/TestEngine.h"

#include <fstream>

namespace {

using game::Level;
using game::LevelContainer;

// Binary mode keeps the bytes as written, without newline translation. A file that cannot be
// opened yields an empty string, not an error.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DataFilesTest : public testing_support::EngineTest {};

std::string nestedNotes(int depth) {
    std::string out;
    for (int i = 0; i < depth; ++i) out += "<Note>";
    for (int i = 0; i < depth; ++i) out += "</Note>";
    return out;
}

TEST_F(DataFilesTest, ALevelContainerReadsBackExactlyAndAnEmptyOneStaysEmpty) {
    LevelContainer levels;
    // Chosen to strain the number format: 0.1 has no exact binary form, 1e-7 tends to be written
    // with an exponent, and 123456.789 needs more than the six digits a stream prints by default.
    levels.Levels = {{{0.1f, -2.5f, 1e-7f}, 3}, {{123456.789f, 0.0f, -0.0f}, -1}};
    const auto file = dataDir() / "levels.xml";
    levels.Save(file);
    const std::string text = readAll(file);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("<?xml", 0), 0u) << "a declaration first";
    EXPECT_NE(text.find("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""), std::string::npos);
    const LevelContainer back = LevelContainer::Load(file);
    // Stops the test here on a wrong count, because the loop indexes both lists.
    ASSERT_EQ(back.Levels.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.Levels[i].StartPosition, levels.Levels[i].StartPosition) << "every float bit for bit";
        EXPECT_EQ(back.Levels[i].DifficultyFactor, levels.Levels[i].DifficultyFactor);
    }

    LevelContainer empty;
    empty.Save(file);
    // The closing bracket is left out so that both a self-closing element and an open and close
    // pair match. The root's tag cannot match, as it continues with a C.
    EXPECT_NE(readAll(file).find("<Levels"), std::string::npos) << "an empty Levels element is written";
    EXPECT_TRUE(LevelContainer::Load(file).Levels.empty());
}

TEST_F(DataFilesTest, ReadersSkipWhatTheyDoNotKnowAndKeepDefaultsForWhatIsMissing) {
    // Note and Extra are unknown elements. The first level gives only y, so x and z stay 0, and
    // its missing factor stays 0 as well.
    const LevelContainer read = LevelContainer::LoadFromText(R"(<LevelContainer><Note>hi</Note><Levels>
        <Level><Extra/><StartPosition><y>4</y></StartPosition></Level>
        <Level><DifficultyFactor>9</DifficultyFactor></Level></Levels></LevelContainer>)");
    ASSERT_EQ(read.Levels.size(), 2u);
    EXPECT_EQ(read.Levels[0].StartPosition, glm::vec3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(read.Levels[0].DifficultyFactor, 0);
    EXPECT_EQ(read.Levels[1].DifficultyFactor, 9);
}

TEST_F(DataFilesTest, BrokenOrForeignDocumentsAreErrorsForTheCaller) {
    for (const char* text : {"<UserData/>", "", "<LevelContainer><Levels>", "not xml at all",
                             "<LevelContainer><Levels/></LevelContainer><LevelContainer/>", "<LevelContainer a='1' a='2'/>",
                             "<LevelContainer><Levels><Level><DifficultyFactor>many</DifficultyFactor></"
                             "Level></Levels></LevelContainer>"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(LevelContainer::LoadFromText(text), std::runtime_error);
    }
    EXPECT_THROW(LevelContainer::Load(dataDir() / "missing.xml"), std::runtime_error);

    // As deep as any document may be, the root counting as one, is read; one more is refused.
    EXPECT_NO_THROW(LevelContainer::LoadFromText("<LevelContainer>" + nestedNotes(255) + "</LevelContainer>"));
    for (int depth : {256, 20000}) {
        try {
            LevelContainer::LoadFromText("<LevelContainer>" + nestedNotes(depth) + "</LevelContainer>");
            ADD_FAILURE() << depth << " deep was read";
        } catch (const std::runtime_error& refused) {
            EXPECT_NE(std::string(refused.what()).find("nested deeper than 256"), std::string::npos) << refused.what();
        }
    }
}

class SaveLoadPanelTest : public testing_support::EngineTest {
protected:
    game::_GameSaveLoad* panel = nullptr;
    engine::GameObject* player = nullptr;

    void build() {
        loadFixture([&](engine::Scene& s) {
            player = &s.createObject("Player");
            panel = &s.createObject("SaveLoad").addComponent<game::_GameSaveLoad>();
            panel->_Player = player;
            // Holds characters that are markup in XML, so the name survives a save and load only
            // if it is escaped on writing and unescaped on reading.
            panel->_PlayerName = "Ada & <Bob>";
        });
        // Gives the panel a frame to start before a test calls it.
        frame();
    }
    std::filesystem::path saveFile() const { return engine::app().persistentDataPath() / "SaveData.xml"; }
};

TEST_F(SaveLoadPanelTest, SavingTwiceKeepsTheLastPositionAndLoadingPutsTheObjectBack) {
    build();
    EXPECT_EQ(panel->_FileName, "SaveData.xml");
    EXPECT_EQ(panel->_Save.y, 80.0f);
    player->transform().setPosition({1.0f, 2.0f, 3.0f});
    panel->save();
    // These coordinates are exact in binary, so the comparison after loading can be strict.
    player->transform().setPosition({-4.5f, 0.25f, 9.0f});
    panel->save();
    EXPECT_TRUE(log().contains("File written."));
    const std::string text = readAll(saveFile());
    EXPECT_EQ(text.find("<x>1</x>"), std::string::npos) << "the second save replaced the first";
    EXPECT_NE(text.find("<x>-4.5</x>"), std::string::npos);

    // Moves the object off the saved spot, so only the load can bring it back there.
    player->transform().setPosition({0.0f, 0.0f, 0.0f});
    panel->load();
    EXPECT_EQ(player->transform().position(), glm::vec3(-4.5f, 0.25f, 9.0f));
    EXPECT_EQ(panel->myData._iUser.name, "Ada & <Bob>");
    EXPECT_TRUE(log().contains("File Read"));
}

TEST_F(SaveLoadPanelTest, AnEmptyOrDamagedFileChangesNothing) {
    build();
    for (const std::string& content : {std::string(), std::string("<UserData><_iUser><x>oops</x>"),
                                       std::string("<LevelContainer/>"),
                                       "<UserData><_iUser><x>1</x></_iUser>" + nestedNotes(20000) + "</UserData>"}) {
        SCOPED_TRACE(content.substr(0, 60));
        std::ofstream(saveFile(), std::ios::binary) << content;
        panel->myData._iUser.name = "kept";
        player->transform().setPosition({7.0f, 7.0f, 7.0f});
        panel->load();
        EXPECT_EQ(player->transform().position(), glm::vec3(7.0f));
        EXPECT_EQ(panel->myData._iUser.name, "kept");
    }
    // Over the size limit: refused by its size, before any of it is read.
    {
        std::ofstream{saveFile()};
        std::filesystem::resize_file(saveFile(), game::state::StrictXml::kMaxDocumentBytes + 1);
    }
    panel->load();
    EXPECT_EQ(player->transform().position(), glm::vec3(7.0f));
    EXPECT_TRUE(log().contains("over the limit of 4194304 bytes", engine::LogLevel::Error));
    std::filesystem::remove(saveFile());
    std::filesystem::create_directory(saveFile());
    panel->load();
    EXPECT_TRUE(log().contains("is not a regular file", engine::LogLevel::Error));
    std::filesystem::remove(saveFile());
    panel->load();
    EXPECT_EQ(player->transform().position(), glm::vec3(7.0f));
    EXPECT_TRUE(log().contains("no save file at"));
}

} // namespace
