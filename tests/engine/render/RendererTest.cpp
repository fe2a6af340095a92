#include "RenderFixture.h"
#include "engine/render/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace render_testing;

class RendererTest : public RenderTest {};

TEST_F(RendererTest, FixtureSceneShowsSkyGroundAndTheRedBox) {
    loadFixture(buildWorld);
    frame();
    auto picture = screen();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(isBluish(colorAt(*picture, 0.5f, 0.05f))) << "sky";
    EXPECT_TRUE(isGreenish(colorAt(*picture, 0.1f, 0.9f))) << "ground";
    // The camera's middle ray drops 6 × tan 8° ≈ 0.84 m on its way to the box, from height 2 to
    // about 1.16, close to the box's centre at height 1.
    EXPECT_TRUE(isReddish(colorAt(*picture, 0.5f, 0.5f))) << "box";
}

TEST_F(RendererTest, TheEnabledCameraWithTheHighestDepthRenders) {
    loadFixture([](engine::Scene& scene) {
        buildWorld(scene);
        addShape(scene, "Blue", engine::PrimitiveType::Sphere, {0.1f, 0.2f, 0.9f, 1}, {0, 1, -6}, {2, 2, 2});
        // Behind the first camera, looking the other way at the blue sphere.
        auto& back = addCamera(scene, {0, 2, 0}, {8, 180, 0});
        back.setName("Back");
        back.getComponent<engine::Camera>()->depth = 1.0f;
    });
    frame();
    EXPECT_TRUE(isBluish(colorAt(*screen(), 0.5f, 0.5f)));
    engine::GameObject::find("Back")->getComponent<engine::Camera>()->setEnabled(false);
    frame();
    EXPECT_TRUE(isReddish(colorAt(*screen(), 0.5f, 0.5f)));
}

TEST_F(RendererTest, ACodeBuiltMeshIsUploadedAgainWhenItsVersionChanges) {
    loadFixture([](engine::Scene& scene) {
        buildWorld(scene);
        engine::GameObject::find("Box")->setActive(false);
        // A car body the way physics keeps one: plain vertices, changed in place.
        auto body = engine::makeBox({2, 2, 2});
        body->name = "Body";
        auto& car = scene.createObject("Car");
        car.transform().setPosition({0, 1, 6});
        car.addComponent<engine::MeshRenderer>(body,
                                               engine::Material::create(engine::Material::Shader::Lit, kBox));
    });
    frames(2);
    ASSERT_TRUE(isReddish(colorAt(*screen(), 0.5f, 0.5f)));
    // Taken after the first frames, so the uploads that a new mesh needs are already in the count.
    const auto uploads = renderer().resources().uploadCount();
    frames(3);
    EXPECT_EQ(renderer().resources().uploadCount(), uploads) << "nothing changed: nothing sent again";

    // A crash squashes the body to the right: the middle of the screen is clear.
    auto mesh = engine::GameObject::find("Car")->getComponent<engine::MeshRenderer>()->mesh;
    // Each x shrinks to a fifth and moves 2.5 to the right: -1 becomes 2.3 and 1 becomes 2.7, so
    // the middle of the view at x = 0 is left empty.
    for (auto& p : mesh->mutablePositions())
        p.x = p.x * 0.2f + 2.5f;
    mesh->markChanged();
    frame();
    EXPECT_EQ(renderer().resources().uploadCount(), uploads + 1);
    EXPECT_FALSE(isReddish(colorAt(*screen(), 0.5f, 0.5f)));
    EXPECT_TRUE(isReddish(colorAt(*screen(), 0.74f, 0.5f)));
}

TEST_F(RendererTest, InvalidMeshesAreSkippedWithOneLogLine) {
    loadFixture([](engine::Scene& scene) {
        buildWorld(scene);
        auto broken = std::make_shared<engine::Mesh>("Broken");
        broken->setPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        broken->setIndices({0, 1, 7});
        scene.createObject("Wreck").addComponent<engine::MeshRenderer>(broken, engine::Material::create());
    });
    // Three frames with one expected log line show that the complaint is not repeated per frame.
    frames(3);
    EXPECT_EQ(log().count("Mesh 'Broken' is not drawn: an index points past the last vertex"), 1);
    EXPECT_TRUE(isReddish(colorAt(*screen(), 0.5f, 0.5f))) << "the rest of the scene still draws";
}

// What one quality level should yield on the 320-pixel-wide test screen: a sceneWidth of 160 is a
// 3D view at half size, 240 at three quarters.
struct QualityCase {
    int level;
    int sceneWidth;
    int antiAliasing;
    bool hasShadows;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in its messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const QualityCase& c, std::ostream* out) {
    *out << "quality level " << c.level;
}

// Takes the parameter through WithParamInterface because RenderTest already derives from the
// GoogleTest base class; TestWithParam would bring in a second one.
class QualityLevelTest : public RenderTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityLevelTest, EachLevelChangesWhatAFrameCosts) {
    const QualityCase c = GetParam();
    engine().application().setQualityLevel(c.level);
    loadFixture([](engine::Scene& scene) {
        buildWorld(scene);
        // 250 m away: within the best levels' draw distance, beyond the lowest's.
        addShape(scene, "Far", engine::PrimitiveType::Box, kBox, {0, 20, 250}, {10, 10, 10});
        // A grey wall behind the red box, drawn after it (the nearer first): only the depth
        // buffer keeps it from covering the box, whichever frame the scene is drawn into.
        addShape(scene, "Wall", engine::PrimitiveType::Box, {0.6f, 0.6f, 0.6f, 1.0f}, {0, 1, 12}, {8, 4, 1});
    });
    frame();
    const engine::RenderStats& stats = renderer().stats();
    EXPECT_EQ(stats.sceneWidth, c.sceneWidth);
    EXPECT_EQ(stats.antiAliasing, c.antiAliasing);
    EXPECT_EQ(stats.hadShadows, c.hasShadows);
    EXPECT_EQ(stats.drawCalls, c.level == 0 ? 3 : 4) << "the far box is beyond level 0's draw distance";
    const auto picture = screen();
    EXPECT_TRUE(isReddish(colorAt(*picture, 0.5f, 0.5f))) << "the box in front of the wall";
    // A smaller view is scaled up to the screen the right way up.
    EXPECT_TRUE(isBluish(colorAt(*picture, 0.5f, 0.05f))) << "sky";
    EXPECT_TRUE(isGreenish(colorAt(*picture, 0.1f, 0.9f))) << "ground";
    EXPECT_EQ(picture->width(), 320) << "the screen keeps its size; only the 3D view is scaled";
}

// The generated names contain a slash, as in EachLevelChangesWhatAFrameCosts/Level0, which
// screen() replaces before it uses them as file names.
INSTANTIATE_TEST_SUITE_P(Levels, QualityLevelTest,
                         ::testing::Values(QualityCase{0, 160, 0, false}, QualityCase{1, 240, 0, false},
                                           QualityCase{2, 320, 0, true}, QualityCase{3, 320, 2, true},
                                           QualityCase{4, 320, 4, true}, QualityCase{5, 320, 4, true}),
                         [](const auto& test) { return "Level" + std::to_string(test.param.level); });

TEST_F(RendererTest, AViewOfOnlyTheCamerasColourIsClearedAtTheScreensSizeAtEveryLevel) {
    // A menu's backdrop: no mesh, no sky. Scaling an empty frame up to the screen would cost a
    // full-screen pass for the same colour.
    constexpr engine::Color kBackdrop{0.06f, 0.08f, 0.13f, 1.0f};
    for (int level : {0, 3}) {
        engine().application().setQualityLevel(level);
        loadFixture([&](engine::Scene& scene) {
            engine::Camera* camera = addCamera(scene, {}, {}).getComponent<engine::Camera>();
            camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
            camera->backgroundColor = kBackdrop;
        });
        frame();
        EXPECT_EQ(renderer().stats().sceneWidth, 320) << level;
        const engine::Color corner = colorAt(*screen(), 0.05f, 0.05f), middle = colorAt(*screen(), 0.5f, 0.5f);
        for (const engine::Color& c : {corner, middle})
            EXPECT_NEAR(c.b, kBackdrop.b, 0.01f) << level;
    }
}

TEST_F(RendererTest, ShadowsDarkenTheGroundBehindTheBox) {
    engine().application().setQualityLevel(5);
    loadFixture([](engine::Scene& scene) {
        buildWorld(scene);
        // Sun low from the camera's right: the box's shadow falls to its left.
        engine::GameObject::find("Sun")->transform().setEulerAngles({30.0f, -90.0f, 0.0f});
    });
    frame();
    auto picture = screen();
    // Both points lie on the same screen row, so on flat ground they differ mainly in whether the
    // box blocks the sun.
    const engine::Color shadowed = colorAt(*picture, 0.22f, 0.68f), lit = colorAt(*picture, 0.85f, 0.68f);
    EXPECT_TRUE(isGreenish(lit));
    EXPECT_LT(shadowed.g, lit.g * 0.75f);
}

TEST_F(RendererTest, FogFadesFarGroundIntoTheFogColourInEveryMode) {
    using Mode = engine::RenderSettings::FogMode;
    auto groundNearHorizon = [this](bool fog, Mode mode) {
        loadFixture([fog, mode](engine::Scene& scene) {
            buildWorld(scene);
            auto* settings = engine::GameObject::find("Environment")->getComponent<engine::RenderSettings>();
            settings->fog = fog;
            settings->fogMode = mode;
            settings->fogColor = {0.9f, 0.9f, 0.9f, 1.0f};
            // At 50 m a density of 0.05 gives an exponent of 2.5, and by the usual formula e^-2.5
            // leaves about 8% of the ground's colour; squared, almost nothing. The linear fog ends
            // at 40 m, nearer than the sampled ground.
            settings->fogDensity = 0.05f;
            settings->fogEndDistance = 40.0f;
        });
        frame();
        // Ground some fifty metres out, just below the horizon.
        return colorAt(*screen(), 0.05f, 0.42f);
    };
    EXPECT_TRUE(isGreenish(groundNearHorizon(false, Mode::Linear)));
    // Each mode is its own build of the lit program.
    for (const Mode mode : {Mode::Linear, Mode::Exponential, Mode::ExponentialSquared}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const engine::Color foggy = groundNearHorizon(true, mode);
        // The ground's own colour has only 0.2 of red and of blue, so values this high must come
        // from the fog.
        EXPECT_GT(foggy.r, 0.75f);
        EXPECT_GT(foggy.b, 0.75f);
    }
    EXPECT_FALSE(log().contains("cannot be built"));
}

TEST_F(RendererTest, SkyRotationTurnsAPanoramaSky) {
    loadFixture([](engine::Scene& scene) {
        buildWorld(scene);
        // Half red, half blue around the horizon.
        auto picture = engine::Texture::solid(engine::colors::red, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 32; x < 64; ++x) {
                // Four bytes a pixel: the loop clears red at +0 and fills blue at +2, leaving
                // green and alpha as they were.
                const std::size_t at = static_cast<std::size_t>((y * 64 + x) * 4);
                picture->mutablePixels()[at] = 0;
                picture->mutablePixels()[at + 2] = 255;
            }
        picture->markChanged();
        auto sky = engine::Material::create(engine::Material::Shader::SkyPanorama);
        sky->setMainTexture(picture);
        engine::GameObject::find("Environment")->getComponent<engine::RenderSettings>()->skybox = sky;
    });
    frame();
    // Straight ahead is where the halves meet; a quarter of the screen to the left is red.
    const engine::Color before = colorAt(*screen(), 0.25f, 0.05f);
    engine::GameObject::find("Environment")
        ->getComponent<engine::RenderSettings>()
        ->skybox->setFloat("_Rotation", 180.0f);
    frame();
    const engine::Color after = colorAt(*screen(), 0.25f, 0.05f);
    // Half a turn swaps the halves. Only the swap is checked, not which colour came first, so the
    // direction of turning does not matter.
    EXPECT_NE(isReddish(before), isReddish(after));
    EXPECT_NE(isBluish(before), isBluish(after));
}

// A picture made in code costs nothing until it is drawn, is made once, and draws as the same
// picture given ready-made would.
TEST_F(RendererTest, APictureMadeInCodeIsMadeOnceWhenFirstDrawn) {
    int made = 0;
    engine::TextureRef picture = engine::Texture::later(8, 8, [&made] {
        ++made;
        std::vector<std::uint8_t> blue(8 * 8 * 4, 0);
        for (std::size_t at = 0; at < blue.size(); at += 4) blue[at + 2] = blue[at + 3] = 255;
        return blue;
    });
    EXPECT_EQ(picture->size(), glm::ivec2(8, 8)) << "known before it is made";
    engine::GameObject* box = nullptr;
    loadFixture([&](engine::Scene& scene) {
        buildWorld(scene);
        box = engine::GameObject::find("Box");
        auto& look = *box->getComponent<engine::MeshRenderer>()->material;
        look.setColor(engine::colors::white);
        look.setMainTexture(picture);
        box->setActive(false);
    });
    frame();
    EXPECT_EQ(made, 0) << "not drawn yet";
    box->setActive(true);
    frame();
    EXPECT_TRUE(isBluish(colorAt(*screen(), 0.5f, 0.6f)));
    frame();
    EXPECT_EQ(made, 1);
}

// Programs linked in one run are kept in the data folder and taken back by the next. An entry cut
// short, damaged, not one of ours or refused by the driver is logged and built from source
// again, and written anew; the picture is the same throughout.
TEST_F(RendererTest, KeptProgramsAreTakenBackAndASpoiltEntryIsBuiltAgain) {
    const auto picture = [&](engine::Renderer& drawer) {
        loadFixture(buildWorld);
        frame();
        auto shown = drawer.readScreen();
        return shown ? shown->pixels() : std::vector<std::uint8_t>{};
    };
    const std::vector<std::uint8_t> built = picture(renderer());
    ASSERT_FALSE(built.empty());
    if (!renderer().programCache().isOn()) GTEST_SKIP() << "the driver hands out no linked programs";
    const auto folder = dataDir() / "persistent" / "shader-cache";
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    ASSERT_GE(entries.size(), 4u) << "the interface's, the lit, the shadow and the sky programs";
    ASSERT_EQ(renderer().programCache().stored(), static_cast<int>(entries.size()));

    const auto fnv1a = [](std::string_view bytes) {
        std::uint64_t hash = 14695981039346656037ull;
        for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
        return hash;
    };
    struct Spoil {
        const char* says;
        std::function<void(std::string&)> spoil;
    };
    const Spoil spoils[] = {
        {"is cut short", [](std::string& e) { e.resize(e.size() / 2); }},
        {"is damaged", [](std::string& e) { e[e.size() - 7] ^= 0x5a; }},
        {"is not one of ours", [](std::string& e) { e.replace(0, 4, "JUNK"); }},
        // Whole and checked, but not a program the driver can use.
        {"is refused by the driver", [&](std::string& e) {
             std::fill(e.begin() + 24, e.end(), '\x11');
             const std::uint64_t sum = fnv1a(std::string_view(e).substr(24));
             std::memcpy(e.data() + 16, &sum, sizeof sum);
         }},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        std::string entry = testing_support::readFile(entries[i]);
        spoils[i].spoil(entry);
        std::ofstream(entries[i], std::ios::binary | std::ios::trunc) << entry;
    }

    const auto startAgain = [&] {
        restart();
        return &engine().addModule<engine::Renderer>(
            engine::RendererOptions{.width = 320, .height = 180, .isHeadless = true});
    };
    engine::Renderer* second = startAgain();
    EXPECT_TRUE(picture(*second) == built);
    for (const Spoil& s : spoils)
        EXPECT_TRUE(log().contains(std::string(") ") + s.says + "; it is built from source again",
                                   engine::LogLevel::Warning))
            << s.says;
    EXPECT_EQ(second->programCache().loaded(), static_cast<int>(entries.size()) - 4);
    EXPECT_EQ(second->programCache().stored(), 4);

    engine::Renderer* third = startAgain();
    EXPECT_TRUE(picture(*third) == built);
    EXPECT_EQ(third->programCache().loaded(), static_cast<int>(entries.size())) << "all taken back";
    EXPECT_EQ(third->programCache().stored(), 0);
    EXPECT_FALSE(log().contains("Shader cache", engine::LogLevel::Warning));
}

TEST_F(RendererTest, DebugLinesShowForTheirFrameOrTheirDuration) {
    loadFixture([](engine::Scene& scene) {
        buildWorld(scene);
        engine::GameObject::find("Box")->setActive(false);
    });
    // A line one pixel high through the middle of the view (the camera looks 8 degrees down).
    auto lineAcross = [this] {
        auto picture = screen();
        for (int y = 85; y <= 95; ++y) {
            const engine::Color c = picture->pixel(160, y);
            if (c.r > 0.5f && c.b < 0.2f) return true; // anti-aliasing blends it with the ground
        }
        return false;
    };
    // A point 8 m from the camera along its line of sight, at height 2 - 1.11 ≈ 0.89: on the
    // middle row of the screen and still above the ground. The box is switched off because it
    // would stand in front.
    const glm::vec3 left{-10.0f, 2.0f - 8.0f * std::sin(glm::radians(8.0f)),
                         8.0f * std::cos(glm::radians(8.0f))};
    const glm::vec3 right = left + glm::vec3(20, 0, 0);
    engine::drawDebugLine(left, right, engine::colors::yellow);
    frame();
    EXPECT_TRUE(lineAcross());
    frame();
    EXPECT_FALSE(lineAcross()) << "a line without a duration is drawn once";
    engine::drawDebugLine(left, right, engine::colors::yellow, 0.1);
    frames(3);
    EXPECT_TRUE(lineAcross());
    frames(5);
    EXPECT_FALSE(lineAcross());
}

TEST_F(RendererTest, PhotoModePicturesGoToTheDataFolderAtFourTimesTheScreen) {
    loadFixture(buildWorld);
    const auto file = engine::ScreenCapture::captureScreenshot("Image 42.png", 4);
    EXPECT_EQ(file, engine().application().persistentDataPath() / "Image 42.png");
    frame();
    auto picture = engine::Texture::load(file);
    ASSERT_TRUE(picture);
    // Four times the fixture's 320 × 180 screen in each direction.
    EXPECT_EQ(picture->size(), glm::ivec2(1280, 720));
    EXPECT_TRUE(isReddish(colorAt(*picture, 0.5f, 0.5f)));
}

/// Sets an environment variable for the life of the object.
struct ScopedEnvironment {
    ScopedEnvironment(const char* variable, const char* value) : name(variable) {
        ::setenv(variable, value, 1);
    }
    ~ScopedEnvironment() { ::unsetenv(name); }
    // The caller's pointer, kept and not copied, so the text must outlive the object, as a string
    // literal does.
    const char* name;
};

// Starts from the plain engine fixture: RenderTest would add its renderer in the constructor,
// before the test body could set the driver variable.
class NoGraphicsTest : public testing_support::EngineTest {};

TEST_F(NoGraphicsTest, TheGameRunsOnWithRenderingOff) {
    // A video driver that does not exist stands for a machine without any.
    ScopedEnvironment noVideo("SDL_VIDEODRIVER", "no-such-driver");
    auto& renderer = engine().addModule<engine::Renderer>(
        engine::RendererOptions{.width = 64, .height = 64, .isHeadless = true});
    loadFixture([](engine::Scene& scene) { addCamera(scene, {}, {}); });
    frames(2);
    const auto shot = dataDir() / "shot.png";
    renderer.requestScreenshot(shot);
    frames(2);
    EXPECT_FALSE(renderer.isRenderingOn());
    EXPECT_FALSE(renderer.readScreen());
    EXPECT_EQ(log().count("Rendering is off: no video driver"), 1);
    EXPECT_TRUE(log().contains("Screenshot '" + shot.string() + "' not written: rendering is off",
                               engine::LogLevel::Error));
    EXPECT_EQ(engine().time().frameCount(), 5);
}

} // namespace
