// Every colour the interface draws, as --dump-scene prints it for every scene, comes from the
// palette of docs/UI-STYLE.md at an opacity the guide gives it. The palette is read from the
// guide's own tables, so a colour added to the guide (with its contrast figures) is allowed at
// once, and one used without it fails here.

#include "app/SceneCheck.h"
#include "engine/ui/UiBuilder.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/gameplay/VehicleDesigns.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Opacity {
    float low = 1.0f, high = 1.0f;
};

struct PaletteColour {
    std::string name;
    engine::Color rgb;
    std::vector<Opacity> opacities;
};

constexpr float kSlack = 0.006f; // the dump prints a few decimals

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> cellsOf(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '|') {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return cells;
}

/// The palette's colours from the guide's tables under "## Palette": each row's name and RGB,
/// the opacities its row states ("62 % opaque", "45-75 %"; none: opaque), and each car's paint
/// for the row that names it. A row the reader cannot take is a failure, not a colour skipped.
std::vector<PaletteColour> readPalette(const std::string& guide) {
    std::vector<PaletteColour> palette;
    std::istringstream lines(guide);
    bool isInPalette = false;
    const std::regex number(R"((\d+(?:\.\d+)?))");
    const std::regex percent(R"((\d+)(?:\s*-\s*(\d+))?\s*%)");
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("## ")) isInPalette = line == "## Palette";
        if (!isInPalette || !line.starts_with("|") || line.starts_with("| ---")) continue;
        const std::vector<std::string> cells = cellsOf(line);
        if (cells.size() < 2 || cells[0].find("name") != std::string::npos) continue;
        const std::string& name = cells[0];
        const std::string& rgb = cells[1];
        if (rgb.find("paint") != std::string::npos) {
            // A car's paint, and the 80 % of it its button in CHOOSE A CAR wears; opaque.
            for (const auto& design : game::scenes::vehicleDesigns())
                for (float shade : {1.0f, 0.8f})
                    palette.push_back({name, design.paint * glm::vec4(shade, shade, shade, 1.0f), {Opacity{}}});
            continue;
        }
        PaletteColour colour{name, {}, {}};
        for (std::sregex_iterator p(rgb.begin(), rgb.end(), percent), end; p != end; ++p) {
            const float low = std::stof((*p)[1]) / 100.0f;
            colour.opacities.push_back({low, (*p)[2].matched ? std::stof((*p)[2]) / 100.0f : low});
        }
        if (colour.opacities.empty() || rgb.find("or opaque") != std::string::npos) colour.opacities.push_back({});
        std::vector<float> values;
        const std::string beforeOpacity = rgb.substr(0, rgb.find_first_of(",("));
        for (std::sregex_iterator n(beforeOpacity.begin(), beforeOpacity.end(), number), end; n != end; ++n)
            values.push_back(std::stof((*n)[1]));
        if (values.size() == 3) {
            colour.rgb = {values[0], values[1], values[2], 1.0f};
        } else if (rgb.find("black") != std::string::npos) {
            colour.rgb = {0.0f, 0.0f, 0.0f, 1.0f};
        } else if (rgb.find("white") != std::string::npos || beforeOpacity.find("1 1 1") != std::string::npos) {
            colour.rgb = {1.0f, 1.0f, 1.0f, 1.0f};
        } else {
            ADD_FAILURE() << "the guide's palette row '" << name << "' has no colour the test can read: '" << rgb << "'";
            continue;
        }
        palette.push_back(colour);
    }
    return palette;
}

/// A colour the interface draws: the graphic's object path, and its colour.
struct Drawn {
    std::string path;
    engine::Color color;
};

/// The `color` of every Image and Text in a --dump-scene listing.
std::vector<Drawn> drawnColours(const std::string& dump) {
    std::vector<Drawn> out;
    std::vector<std::string> path;
    std::string component;
    const std::regex colour(R"(^\s*color = \(([-\d.e]+), ([-\d.e]+), ([-\d.e]+), ([-\d.e]+)\))");
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos || line.starts_with("Scene ")) continue;
        const std::string content = line.substr(indent);
        if (content.starts_with("+ ")) {
            component = content.substr(2);
        } else if (std::smatch m; std::regex_search(line, m, colour)) {
            if (component == "Image" || component == "Text") {
                std::string where;
                for (const std::string& p : path) where += (where.empty() ? "" : "/") + p;
                out.push_back({where + " (" + component + ")", {std::stof(m[1]), std::stof(m[2]), std::stof(m[3]),
                                                               std::stof(m[4])}});
            }
        } else if (content.find(" = ") == std::string::npos) {
            // An object: two spaces a level.
            path.resize(indent / 2 - 1);
            path.push_back(content.substr(0, content.find("  [")));
            component.clear();
        }
    }
    return out;
}

bool isIn(const PaletteColour& p, const engine::Color& c) {
    if (std::abs(p.rgb.r - c.r) > kSlack || std::abs(p.rgb.g - c.g) > kSlack || std::abs(p.rgb.b - c.b) > kSlack)
        return false;
    for (const Opacity& o : p.opacities)
        if (c.a >= o.low - kSlack && c.a <= o.high + kSlack) return true;
    return false;
}

/// The colours of a dump outside the palette, one line each.
std::vector<std::string> outsidePalette(const std::string& dump, const std::vector<PaletteColour>& palette) {
    std::vector<std::string> faults;
    for (const Drawn& d : drawnColours(dump)) {
        // What draws nothing has no colour to show.
        if (d.color.a <= kSlack) continue;
        bool isKnown = false;
        for (const PaletteColour& p : palette) isKnown = isKnown || isIn(p, d.color);
        if (!isKnown) {
            std::ostringstream line;
            line << d.path << ": (" << d.color.r << ", " << d.color.g << ", " << d.color.b << ", " << d.color.a << ")";
            faults.push_back(line.str());
        }
    }
    return faults;
}

class PaletteTest : public testing_support::EngineTest {
protected:
    PaletteTest() : m_palette(readPalette(readFile(std::string(SD_SOURCE_DIR) + "/docs/UI-STYLE.md"))) {}

    /// The scene as --dump-scene prints it (as its first frame built it), and again a second
    /// later, when what its start-up opens (the daily reward, the first-run notices) is up too.
    std::string dumpOf(const std::string& scene) {
        engine().scenes().loadScene(scene);
        frame();
        std::ostringstream printed;
        app::printSceneTree(engine().activeScene(), printed);
        frames(60);
        if (engine().scenes().activeSceneName() == scene) app::printSceneTree(engine().activeScene(), printed);
        return printed.str();
    }

    std::vector<PaletteColour> m_palette;
};

TEST_F(PaletteTest, EveryColourTheInterfaceDrawsInEverySceneIsThePalettes) {
    ASSERT_GE(m_palette.size(), 10u) << "the guide's palette was not read";
    game::registerScenes(engine().scenes());
    int graphics = 0;
    for (const std::string& scene : game::sceneNames()) {
        SCOPED_TRACE(scene);
        const std::string dump = dumpOf(scene);
        graphics += static_cast<int>(drawnColours(dump).size());
        for (const std::string& fault : outsidePalette(dump, m_palette))
            ADD_FAILURE() << "not in docs/UI-STYLE.md's palette: " << fault;
    }
    EXPECT_GT(graphics, 500) << "the dumps' colours were not read";
}

// A fixture scene: one colour of the palette at a stated opacity, one at an opacity the guide does
// not give it, one outside the palette, and a hidden graphic.
TEST_F(PaletteTest, AColourOutsideThePaletteOrAtAnotherOpacityIsFound) {
    namespace ui = engine::ui;
    loadFixture([](engine::Scene& s) {
        auto& canvas = ui::canvas(s, "Canvas");
        ui::panel(canvas, "Hud", {}, {0.04f, 0.06f, 0.10f, 0.62f});
        ui::panel(canvas, "HalfWindow", {}, {0.10f, 0.13f, 0.20f, 0.5f});
        ui::text(canvas, "Purple", "?", {}, 24, engine::TextAnchor::MiddleCenter, {0.5f, 0.2f, 0.9f, 1.0f});
        ui::panel(canvas, "Hidden", {}, {0.5f, 0.2f, 0.9f, 0.0f});
    });
    std::ostringstream printed;
    app::printSceneTree(engine().activeScene(), printed);
    EXPECT_EQ(outsidePalette(printed.str(), m_palette),
              (std::vector<std::string>{"Canvas/HalfWindow (Image): (0.1, 0.13, 0.2, 0.5)",
                                        "Canvas/Purple (Text): (0.5, 0.2, 0.9, 1)"}));
}

} // namespace
