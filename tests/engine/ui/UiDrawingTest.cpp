// The UI drawn for real: Dear ImGui draw lists over the 3D view, through the headless renderer.

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectMask.h"

#include <stb_image.h>

namespace {

using engine::Anchor;
namespace ui = engine::ui;

constexpr engine::Color kPanel{0.9f, 0.1f, 0.8f, 1.0f};
constexpr engine::Color kBox{0.1f, 0.2f, 0.95f, 1.0f};

class UiDrawingTest : public testing_support::EngineTest {
protected:
    // Adds a headless renderer whose screen is 320 by 180 pixels. The engine owns both modules, so
    // m_renderer is a borrowed pointer that lives no longer than the engine.
    UiDrawingTest() {
        m_renderer = &engine().addModule<engine::Renderer>(
            engine::RendererOptions{.width = 320, .height = 180, .isHeadless = true});
        engine().addModule<engine::UiSystem>();
    }

    // Static, so that it can be handed to loadFixture as a plain function and also called from a
    // lambda that captures nothing.
    static void buildScene(engine::Scene& scene) {
        auto& camera = scene.createObject("Camera");
        camera.addComponent<engine::Camera>().clearFlags = engine::Camera::ClearFlags::SolidColor;
        // The black clear colour is what the tests expect wherever neither the box nor the canvas
        // draws.
        camera.getComponent<engine::Camera>()->backgroundColor = engine::colors::black;
        auto& box = scene.createObject("Box");
        box.transform().setPosition({0, 0, 5});
        // Unlit, so the box reads back as kBox itself although the scene holds no light.
        box.addComponent<engine::MeshRenderer>(
            engine::primitiveMesh(engine::PrimitiveType::Box),
            engine::Material::create(engine::Material::Shader::Unlit, kBox));
        // A 1280 × 720 canvas on a 320 × 180 screen: a quarter scale.
        auto& canvas = ui::canvas(scene, "HUD");
        ui::panel(canvas, "Panel", {Anchor::TopLeft, {40, -40}, {400, 200}}, kPanel);
        auto& bar =
            ui::panel(canvas, "Bar", {Anchor::BottomRight, {-40, 40}, {400, 80}}, engine::colors::white);
        bar.type = engine::Image::Type::Filled;
        bar.setFillAmount(0.25f);
        ui::text(canvas, "Label", "HELLO", {Anchor::Bottom, {0, 200}, {600, 120}}, 100);
    }

    engine::Renderer* m_renderer = nullptr;
};

// Compares red, green and blue one by one and ignores alpha. The default tolerance of 0.06 is
// about 15 steps of an 8-bit channel: enough for rounding, far less than the 0.8 between the reds
// of kPanel and kBox.
bool near(const engine::Color& a, const engine::Color& b, float tolerance = 0.06f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

TEST_F(UiDrawingTest, CanvasIsDrawnOverTheWorldAtTheScreensScale) {
    loadFixture(buildScene);
    frame();
    auto picture = m_renderer->readScreen();
    ASSERT_TRUE(picture) << "rendering is off";
    EXPECT_TRUE(near(picture->pixel(160, 90), kBox)) << "the 3D box in the middle";
    // The panel covers x 10..110, y 10..60 at this scale.
    EXPECT_TRUE(near(picture->pixel(20, 20), kPanel));
    // These two points lie five pixels inside and five pixels outside the panel's lower right
    // corner at (110, 60), so a wrong scale or offset of the canvas fails one of them.
    EXPECT_TRUE(near(picture->pixel(105, 55), kPanel));
    EXPECT_TRUE(near(picture->pixel(115, 65), engine::colors::black));
    // The bar (x 200..300, y 150..170) is filled from the left to a quarter.
    EXPECT_TRUE(near(picture->pixel(210, 160), engine::colors::white));
    // The fill is 25 pixels wide, a quarter of 100. This point is inside the bar but past the
    // fill, and it must show the background, because the rest of the bar is not drawn at all.
    EXPECT_TRUE(near(picture->pixel(240, 160), engine::colors::black));
    // Some of the label's pixels are white text over black.
    int lit = 0;
    // The label is 600 by 120 units, centred 200 units above the bottom edge, which is x 85..235
    // and y 100..130 on the screen; the scan stays inside that. Testing red keeps the box out of
    // the count, since kBox has a red of only 0.1.
    for (int y = 105; y < 130; ++y)
        for (int x = 100; x < 220; ++x)
            lit += picture->pixel(x, y).r > 0.8f ? 1 : 0;
    EXPECT_GT(lit, 50);
}

TEST_F(UiDrawingTest, AMaskShowsWhatIsBelowItOnlyInsideItsRectangle) {
    loadFixture([](engine::Scene& scene) {
        buildScene(scene);
        // A loading bar's text revealed by a mask that widens with progress: a quarter here.
        auto& mask = ui::rect(*engine::GameObject::find("HUD"), "Mask", {Anchor::Left, {0, 0}, {1280, 200}});
        mask.addComponent<engine::RectMask>();
        // Scaling works about the pivot. With the pivot on the left edge the mask stays at x 0
        // while it shrinks from 1280 to 320 canvas units, which is 80 pixels on the screen.
        mask.getComponent<engine::RectTransform>()->pivot = {0.0f, 0.5f};
        mask.transform().setLocalScale({0.25f, 1.0f, 1.0f});
        // Four times the mask's width: the whole screen's width once scaled with it.
        ui::panel(mask, "Reveal", {Anchor::Left, {0, 0}, {5120, 200}}, engine::colors::white);
    });
    frame();
    auto picture = m_renderer->readScreen();
    ASSERT_TRUE(picture);
    // Only the mask's quarter of the screen shows.
    EXPECT_TRUE(near(picture->pixel(70, 90), engine::colors::white));
    // The panel below the mask is 5120 * 0.25 = 1280 units wide and would reach this point too.
    // Only clipping at x 80 keeps it from being white.
    EXPECT_FALSE(near(picture->pixel(90, 90), engine::colors::white));
}

TEST_F(UiDrawingTest, ScreenshotsAtAMultipleOfTheScreenShowTheSameFrame) {
    loadFixture(buildScene);
    // A request is only noted here; the picture is taken by the next frame, so both requests have
    // to come before frame().
    m_renderer->requestScreenshot(dataDir() / "shot1.png");
    m_renderer->requestScreenshot(dataDir() / "photo" / "shot4.png", 4);
    frame();
    for (auto [file, scale] : {std::pair{"shot1.png", 1}, std::pair{"photo/shot4.png", 4}}) {
        const auto path = dataDir() / file;
        // Reads the saved file back instead of asking the renderer, so the size, the row order and
        // the colours are checked as they were written to disk.
        auto picture = engine::Texture::load(path);
        ASSERT_TRUE(picture) << path;
        EXPECT_EQ(picture->width(), 320 * scale);
        EXPECT_EQ(picture->height(), 180 * scale);
        // Each sample point grows with the picture: (20, 20) becomes (80, 80) at scale 4. A larger
        // picture must show the same layout in finer detail, not a wider view.
        EXPECT_TRUE(near(picture->pixel(160 * scale, 90 * scale), kBox)) << file;
        EXPECT_TRUE(near(picture->pixel(20 * scale, 20 * scale), kPanel)) << file;
        EXPECT_TRUE(near(picture->pixel(115 * scale, 65 * scale), engine::colors::black)) << file;
        EXPECT_TRUE(log().contains("Screenshot saved to " + path.string() + " (" +
                                   std::to_string(320 * scale) + "x" + std::to_string(180 * scale) + ")"));
    }
    // A second frame without new requests must save nothing. If the requests stayed queued, the
    // count below would be 4.
    frame();
    EXPECT_EQ(log().count("Screenshot saved to"), 2) << "each request is one picture";
}

TEST_F(UiDrawingTest, TheFrameFiguresOfF3AreOverTheWindowAndNeverInThePicture) {
    auto& ui = *engine().module<engine::UiSystem>();
    loadFixture(buildScene);
    frame();
    const auto without = m_renderer->readScreen();
    ASSERT_TRUE(without) << "rendering is off";
    EXPECT_FALSE(ui.frameStatsOverlay().isShown());

    engine().input().pressKey(engine::KeyCode::F3);
    frame();
    engine().input().releaseKey(engine::KeyCode::F3);
    frame();
    ASSERT_TRUE(ui.frameStatsOverlay().isShown());
    EXPECT_NE(ui.frameStatsOverlay().text().find(" fps, frame time p50 "), std::string::npos)
        << ui.frameStatsOverlay().text();
    EXPECT_NE(ui.frameStatsOverlay().text().find("render scale 1.00"), std::string::npos);
    const auto with = m_renderer->readScreen();
    ASSERT_TRUE(with);
    EXPECT_EQ(with->pixels(), without->pixels()) << "the figures are drawn over the window only";

    engine().input().pressKey(engine::KeyCode::F3);
    frame();
    EXPECT_FALSE(ui.frameStatsOverlay().isShown()) << "F3 again puts them away";
}

} // namespace
