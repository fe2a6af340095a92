// Photo mode: numbered pictures at four times the screen size, the free look, the dolly, pause
// and the sequence capture.

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/garage/ScreenShotScript.h"
#include "game/state/PrefKeys.h"
#include "game/state/TimeHolds.h"
#include "tests/support/TestEngine.h"

namespace {

namespace keys = game::state::keys;
using engine::KeyCode;

// Drives the photo script on a camera with injected keys, mouse axes and wheel, then reads the
// outcome from its fields, its transform, the log, the time scale and the stored picture number. A
// test calls build first, because that creates the camera and sets photo. Picture numbers live in
// the store and not only in the component, so they outlast a restart. Movement is off until a test
// sets AllowMovement, while the photo, pause and sequence keys work without it.
class PhotoModeTest : public testing_support::EngineTest {
protected:
    game::ScreenShotScript* photo = nullptr;

    // The renderer is optional because only the test that opens the picture file needs one. The
    // closing frame lets the script run once before a test touches it.
    void build(bool withRenderer = false) {
        if (withRenderer)
            engine().addModule<engine::Renderer>(
                engine::RendererOptions{.width = 64, .height = 36, .isHeadless = true});
        loadFixture([&](engine::Scene& s) {
            auto& camera = s.createObject("PhotoCamera");
            camera.addComponent<engine::Camera>();
            photo = &camera.addComponent<game::ScreenShotScript>();
        });
        frame();
    }
    /// One frame with `key` released in it.
    void tap(KeyCode key) {
        // One physics step a frame, so the step sees the release too.
        engine().input().pressKey(key);
        frame(0.02);
        engine().input().releaseKey(key);
        frame(0.02);
    }
    std::filesystem::path photoFile(int n) const {
        return engine::app().persistentDataPath() / ("Image " + std::to_string(n) + ".png");
    }
};

// The number is stored before build, so the script has to pick up 41 on its start and name the
// next picture 42.
TEST_F(PhotoModeTest, PhotosAreNumberedOnFromTheLastRunAtFourTimesTheScreen) {
    keys::ImageName.set(41);
    build(true);
    EXPECT_EQ(photo->imageName, 41);
    photo->TakeScreenShot();
    frames(2);
    EXPECT_EQ(keys::ImageName.get(), 42);
    EXPECT_TRUE(log().contains("photo 42 goes to " + photoFile(42).string()));
    EXPECT_TRUE(log().contains("Done Screen Shot Capture"));
    auto* renderer = engine().module<engine::Renderer>();
    // The picture file is opened only where the renderer draws; elsewhere the number and the log
    // lines carry the test. A 64 by 36 screen would give a picture of 256 by 144.
    if (renderer->isRenderingOn()) {
        auto picture = engine::Texture::load(photoFile(42));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), 4 * engine::app().screenWidth());
        EXPECT_EQ(picture->height(), 4 * engine::app().screenHeight());
    }

    restart();
    // The photo pointer belongs to the run that restart ended, so build must set it anew. The
    // number is then checked without a frame in between, so TakeScreenShot itself has to store it.
    build();
    photo->TakeScreenShot();
    EXPECT_EQ(keys::ImageName.get(), 43) << "the next run goes on counting";
}

TEST_F(PhotoModeTest, ThePitchStaysWithinItsLimitsHoweverFarTheMouseGoes) {
    build();
    photo->AllowMovement = true;
    engine().input().setAxisOverride("Mouse Y", 1.0f); // 15 degrees a frame
    // Ten frames at 15 degrees would add up to 150, so the limit of 60 is reached after four and
    // must hold for the rest.
    frames(10);
    EXPECT_FLOAT_EQ(photo->rotationY, 60.0f);
    EXPECT_NEAR(photo->transform().forward().y, std::sin(glm::radians(60.0f)), 1e-4f)
        << "looking 60 degrees up";
    engine().input().setAxisOverride("Mouse Y", -1.0f);
    frames(20);
    EXPECT_FLOAT_EQ(photo->rotationY, -60.0f);
    EXPECT_NEAR(photo->transform().forward().y, -std::sin(glm::radians(60.0f)), 1e-4f);
    engine().input().setAxisOverride("Mouse Y", std::nullopt);
    engine().input().setAxisOverride("Mouse X", 1.0f);
    frames(2); // 30 degrees of yaw
    const glm::vec3 f = photo->transform().forward();
    // Pitch shortens x and z by the same factor, cos 60 = 0.5, which cancels in atan2 and leaves
    // the pure yaw, counted from +z towards +x.
    EXPECT_NEAR(std::atan2(f.x, f.z), glm::radians(30.0f), 1e-3f);
    EXPECT_NEAR(f.y, -std::sin(glm::radians(60.0f)), 1e-4f) << "turning keeps the pitch";
}

TEST_F(PhotoModeTest, KeysFlyAndTheWheelDolliesOnlyWhenMovementIsAllowed) {
    build();
    engine().input().pressKey(KeyCode::W);
    frames(30);
    EXPECT_EQ(photo->transform().position(), glm::vec3(0.0f)) << "movement is off by default";

    photo->AllowMovement = true;
    frames(30); // half a second at 20 units a second
    EXPECT_NEAR(photo->transform().position().z, 10.0f, 0.05f);
    engine().input().releaseKey(KeyCode::W);
    frame();
    const glm::vec3 before = photo->transform().position();
    frame(); // a scroll of 0: nothing moves, no zoom state changes
    EXPECT_EQ(photo->transform().position(), before);
    EXPECT_EQ(photo->ZoomAmount, 0.0f);
    engine().input().scroll(-0.5f);
    frame();
    // Half a notch backwards moves the camera 5 units, so a full unit of scroll is worth 10.
    EXPECT_NEAR(photo->transform().position().z, before.z - 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(photo->ZoomAmount, -0.5f);
}

TEST_F(PhotoModeTest, FandPWorkWithoutMovementAndPauseIsRestoredByPressingItAgain) {
    build();
    tap(KeyCode::F);
    EXPECT_GE(keys::ImageName.get(), 1);
    tap(KeyCode::P);
    EXPECT_TRUE(photo->paused);
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.0f);
    // This tap arrives while the time scale is 0, so the script must notice keys in frames where
    // game time stands still.
    tap(KeyCode::P);
    EXPECT_FALSE(photo->paused);
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);
    EXPECT_TRUE(log().contains("Resume"));
}

TEST_F(PhotoModeTest, ASequenceFreezesTimeForEachPictureAndGoesOnAfterPauseAndResume) {
    build();
    engine().time().setFixedDeltaTime(0.02);
    tap(KeyCode::I);
    EXPECT_TRUE(photo->StartRecording);
    // 12 pictures a second: the first after just over 1/12 s of game time.
    frames(6, 0.02);
    EXPECT_EQ(keys::ImageName.get(), 1);
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.0f) << "frozen for the picture";
    // At 12 pictures a second these 0.6 s would bring about seven more pictures if time still ran.
    frames(30, 0.02);
    EXPECT_EQ(keys::ImageName.get(), 1) << "frozen time stops the sequence";
    tap(KeyCode::P);
    tap(KeyCode::P); // resume: time runs, the next picture follows
    frames(6, 0.02);
    EXPECT_EQ(keys::ImageName.get(), 2);

    // The second picture has frozen time again, so pause and resume set it running before O ends
    // the sequence.
    tap(KeyCode::P);
    tap(KeyCode::P);
    tap(KeyCode::O);
    frames(3, 0.02);
    EXPECT_FALSE(photo->TakingScreenShots);
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f) << "stopping the sequence gives time back";
    const int shots = keys::ImageName.get();
    frames(30, 0.02);
    EXPECT_EQ(keys::ImageName.get(), shots);
}

TEST_F(PhotoModeTest, AnIdleCameraLeavesTheTimeScaleToThePauseScreen) {
    build();
    engine().time().holdTimeScale(game::state::timeholds::kPauseScreen, 0.01f); // a pause screen of the level
    frames(120, 0.02);
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.01f);
}

} // namespace
