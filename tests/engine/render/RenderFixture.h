#pragma once
// A fresh engine with a headless renderer at a small screen size, and the fixture scene most
// render tests look at: a gradient sky, a green ground, a red box in front of the camera and
// the sun.

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestEngine.h"

#include <algorithm>
#include <cstdlib>

namespace render_testing {

inline constexpr engine::Color kSkyTop{0.10f, 0.30f, 0.85f, 1.0f};
inline constexpr engine::Color kGround{0.20f, 0.60f, 0.20f, 1.0f};
inline constexpr engine::Color kBox{0.90f, 0.05f, 0.05f, 1.0f};

inline engine::GameObject& addCamera(engine::Scene& scene, const glm::vec3& position,
                                     const glm::vec3& euler) {
    auto& camera = scene.createObject("Camera");
    camera.addComponent<engine::Camera>();
    camera.transform().setPosition(position);
    camera.transform().setEulerAngles(euler);
    return camera;
}

inline engine::MeshRenderer& addShape(engine::Scene& scene, const std::string& name,
                                      engine::PrimitiveType type, const engine::Color& color,
                                      const glm::vec3& position, const glm::vec3& scale) {
    auto& o = scene.createObject(name);
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    return o.addComponent<engine::MeshRenderer>(
        engine::primitiveMesh(type), engine::Material::create(engine::Material::Shader::Lit, color));
}

/// Sky, ground, sun, the red box 6 m in front of a camera 2 m up looking slightly down.
inline void buildWorld(engine::Scene& scene) {
    auto& settings = scene.createObject("Environment").addComponent<engine::RenderSettings>();
    settings.skybox =
        engine::Material::createSky(kSkyTop, {0.7f, 0.8f, 0.9f, 1.0f}, {0.3f, 0.3f, 0.3f, 1.0f});
    auto& sun = scene.createObject("Sun");
    sun.addComponent<engine::Light>();
    sun.transform().setEulerAngles({50.0f, -30.0f, 0.0f});
    addShape(scene, "Ground", engine::PrimitiveType::Plane, kGround, {0, 0, 0}, {200, 1, 200});
    addShape(scene, "Box", engine::PrimitiveType::Box, kBox, {0, 1, 6}, {2, 2, 2});
    addCamera(scene, {0, 2, 0}, {8, 0, 0});
}

class RenderTest : public testing_support::EngineTest {
protected:
    RenderTest(int width = 320, int height = 180) {
        m_renderer = &engine().addModule<engine::Renderer>(
            engine::RendererOptions{.width = width, .height = height, .isHeadless = true});
    }

    engine::Renderer& renderer() { return *m_renderer; }

    /// The last frame shown; fails the test when rendering is off. With SD_TEST_PICTURES set
    /// to a folder, every frame looked at is also saved there for a person to look at.
    engine::TextureRef screen() {
        auto picture = m_renderer->readScreen();
        EXPECT_TRUE(picture) << "rendering is off";
        if (const char* folder = std::getenv("SD_TEST_PICTURES"); picture && folder && *folder) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name =
                std::string(test->test_suite_name()) + "." + test->name() + "." + std::to_string(m_saved++);
            std::replace(name.begin(), name.end(), '/', '_');
            picture->savePng(std::filesystem::path(folder) / (name + ".png"));
        }
        return picture;
    }

private:
    engine::Renderer* m_renderer = nullptr;
    int m_saved = 0;
};

/// The colour at a point given as fractions of the picture's width and height from the top-left.
inline engine::Color colorAt(const engine::Texture& picture, float fx, float fy) {
    return picture.pixel(static_cast<int>(fx * static_cast<float>(picture.width())),
                         static_cast<int>(fy * static_cast<float>(picture.height())));
}

inline bool isReddish(const engine::Color& c) {
    return c.r > 0.35f && c.r > 2.5f * c.g && c.r > 2.5f * c.b;
}
inline bool isGreenish(const engine::Color& c) {
    return c.g > 0.2f && c.g > 1.5f * c.r && c.g > 1.5f * c.b;
}
inline bool isBluish(const engine::Color& c) {
    return c.b > 0.4f && c.b > c.r * 1.2f;
}

} // namespace render_testing
