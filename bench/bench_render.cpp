// Cost of a frame: a scene of 300 meshes under the sun with 50 UI elements over it, at
// 1280 × 720 on Mesa's software rasteriser, at each quality level.
//
//   frame/ours/level:N  Engine::step with the renderer and the UI layer: the scene walk,
//                       culling and sorting, shadow map, sky, meshes, UI layout and drawing
//   frame/bare/level:N  the same pictures made with OpenGL and Dear ImGui directly, with the same
//                       shaders and shapes: the shadow pass, the sky, 300 draws into a frame of the level's
//                       resolution and anti-aliasing, 50 ImGui rectangles and texts
//   gameplay/quality:N  a frame of the real gameplay scene (level 0) during a jump: the car driven
//                       down the descent and off the ramp, and the world held (time scale 0)
//                       a second into the flight, so every frame draws the same view of the
//                       car in the air over the gap; at quality 0, 3 (the engine's default) and 5,
//                       beside the synthetic scene
//
// The field of meshes lies inside the camera's view and every level's shadow area, so both sides
// draw the same 300 meshes in each pass; ours reports an error when its renderer culled any. The
// rasteriser's thread count is fixed for the whole run (LP_NUM_THREADS, 2 unless set) and the
// figures are the process's CPU time over all its threads.
//
// Run: cmake --preset bench && cmake --build --preset bench -j 4 && build/bench/bench/bench_render

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiSystem.h"
#include "engine/net/NetModule.h"
#include "engine/physics/VehicleController.h"
#include "game/gameplay/GameController.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/state/PrefKeys.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <imgui.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The size of the final picture. The 3D part may be drawn smaller, according to the level's
// resolution scale, but the UI is laid out in these pixels.
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kMeshes = 300;
constexpr glm::vec3 kEye{0.0f, 6.0f, -12.0f};

// Indexed by i % 4 on both sides. A row has 20 meshes, a multiple of four, so a column has the
// same shape from front to back.
const engine::PrimitiveType kShapes[] = {engine::PrimitiveType::Box, engine::PrimitiveType::Cylinder,
                                         engine::PrimitiveType::Sphere, engine::PrimitiveType::Wedge};

/// Where the i-th mesh stands: a field of props in front of the camera, 20 across and 15 deep,
/// all of it in view and within the shadow area of every quality level.
glm::vec3 meshPosition(int i) {
    // Mesh 0 stands at x = -15.2, z = 8 and mesh 299 at x = 15.2, z = 30.4. The integer division i
    // / 20 picks the row.
    return {(static_cast<float>(i % 20) - 9.5f) * 1.6f, 0.75f, 8.0f + static_cast<float>(i / 20) * 1.6f};
}

// Builds the synthetic scene that Bench registers under the name "Bench". BareFrame repeats its
// positions, colours, camera and panel layout as literal numbers, so a change here has to be made
// there too.
void buildScene(engine::Scene& scene) {
    auto& settings = scene.createObject("Environment").addComponent<engine::RenderSettings>();
    settings.skybox =
        engine::Material::createSky({0.2f, 0.4f, 0.8f, 1}, {0.8f, 0.85f, 0.9f, 1}, {0.3f, 0.3f, 0.3f, 1});
    settings.fog = true;
    auto& sun = scene.createObject("Sun");
    sun.addComponent<engine::Light>();
    sun.transform().setEulerAngles({45, -30, 0});
    for (int i = 0; i < kMeshes; ++i) {
        auto& o = scene.createObject("Prop" + std::to_string(i));
        o.transform().setPosition(meshPosition(i));
        o.transform().setLocalScale({1.5f, 1.5f, 1.5f});
        // The red part rises from 0.3 to 0.898 over the field, so no two meshes have the same
        // colour and a material is created for each of them.
        o.addComponent<engine::MeshRenderer>(
            engine::primitiveMesh(kShapes[i % 4]),
            engine::Material::create(engine::Material::Shader::Lit,
                                     {0.3f + 0.002f * static_cast<float>(i), 0.5f, 0.4f, 1}));
    }
    auto& camera = scene.createObject("Camera");
    camera.addComponent<engine::Camera>();
    camera.transform().setPosition(kEye);
    camera.transform().lookAt({0, 0, 30});

    // 50 UI elements: panels, texts, buttons, sliders and toggles.
    namespace ui = engine::ui;
    auto& hud = ui::canvas(scene, "HUD");
    // Ten panels with five elements each (the panel, two texts, a button and a slider) make the
    // 50. Panel 7 goes to column 2 of the second row: x = 520, y = -360, with y counted upwards
    // from the top left corner.
    for (int i = 0; i < 10; ++i) {
        const float x = 20.0f + static_cast<float>(i % 5) * 250.0f,
                    y = -20.0f - static_cast<float>(i / 5) * 340.0f;
        auto& panel = ui::panel(hud, "Panel", {engine::Anchor::TopLeft, {x, y}, {230, 320}}).gameObject();
        ui::text(panel, "Title", "Panel " + std::to_string(i), {engine::Anchor::Top, {0, -10}, {200, 40}},
                 26);
        ui::text(panel, "Body", "Coins 1234 Diamonds 56", {engine::Anchor::Top, {0, -60}, {200, 60}}, 18);
        ui::button(panel, "Ok", "OK", {engine::Anchor::Bottom, {0, 20}, {160, 50}});
        ui::slider(panel, "Volume", {engine::Anchor::Center, {0, -10}, {200, 30}}, 0.0f, 1.0f, 0.5f);
    }
}

/// The bare side: the same pictures with OpenGL and ImGui called directly, with the same GLSL
/// (so both sides shade the same pixels) and none of the engine in between.
class BareFrame {
public:
    // Needs a current OpenGL context, which frameBare provides by calling bench() first. It also
    // reads the engine's shared fonts and primitive meshes, so that both sides work from the same
    // data.
    BareFrame() {
        // The lit program as the renderer builds it for this scene: its fog compiled in, and the
        // shadow lookups only in the variant for the levels that have a shadow map.
        build(m_litFog, engine::shaders::kLitVertex, engine::shaders::kLitFragment, "#define FOG_EXPONENTIAL_SQUARED\n");
        build(m_litFogShadows, engine::shaders::kLitVertex, engine::shaders::kLitFragment,
              "#define WITH_SHADOWS\n#define FOG_EXPONENTIAL_SQUARED\n");
        build(m_depth, engine::shaders::kShadowVertex, engine::shaders::kShadowFragment);
        build(m_sky, engine::shaders::kSkyVertex, engine::shaders::kSkyFragment);
        build(m_gui, engine::shaders::kGuiVertex, engine::shaders::kGuiFragment);
        // The four shapes of the scene, each in a buffer in the renderer's vertex layout.
        for (int k = 0; k < 4; ++k)
            upload(m_shapes[k], *engine::primitiveMesh(kShapes[k]));
        // The sky triangle is drawn without vertex attributes, yet the core profile still wants a
        // vertex array bound for a draw call.
        glGenVertexArrays(1, &m_emptyVao);
        glGenVertexArrays(1, &m_guiVao);
        glBindVertexArray(m_guiVao);
        glGenBuffers(1, &m_guiVbo);
        glGenBuffers(1, &m_guiEbo);
        glBindBuffer(GL_ARRAY_BUFFER, m_guiVbo);
        // The element buffer binding is recorded in the bound vertex array, so m_guiVao has to be
        // bound at this point.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_guiEbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                              reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                              reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
        // Four bytes per colour, normalised to 0..1 for the shader.
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                              reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
        glBindVertexArray(0);
        // The font atlas on the card, bottom row first as the UI shader expects.
        const auto& atlas = *engine::UiFonts::shared().texture();
        // Bytes per row at four bytes per pixel. Output row 0 takes the atlas's last row, height -
        // 1, and so on upwards.
        const std::size_t row = static_cast<std::size_t>(atlas.width()) * 4;
        std::vector<std::uint8_t> bottomUp(atlas.pixels().size());
        for (int y = 0; y < atlas.height(); ++y)
            std::memcpy(bottomUp.data() + static_cast<std::size_t>(y) * row,
                        atlas.pixels().data() + static_cast<std::size_t>(atlas.height() - 1 - y) * row, row);
        m_font = texture(atlas.width(), atlas.height(), bottomUp.data());
        // One opaque white texel, bound as the main texture of the lit pass because the scene's
        // materials are made from a colour without a texture.
        const std::uint32_t white = 0xFFFFFFFFu;
        m_white = texture(1, 1, &white);
        // The engine's UI has an ImGui context of its own. The current one is remembered and put
        // back, so that building the bare side does not redirect the engine's ImGui calls.
        ImGuiContext* previous = ImGui::GetCurrentContext();
        // The context borrows the engine's font atlas rather than building a second one; ImGui
        // does not free a shared atlas when the context is destroyed.
        m_context = ImGui::CreateContext(engine::UiFonts::shared().atlas());
        ImGui::SetCurrentContext(m_context);
        ImGui::GetIO().IniFilename = nullptr; // never writes imgui.ini
        ImGui::SetCurrentContext(previous ? previous : m_context);
    }
    ~BareFrame() {
        // If the context being destroyed is the current one, the current pointer is set to null
        // instead of being restored to freed memory.
        ImGuiContext* previous = ImGui::GetCurrentContext();
        ImGui::DestroyContext(m_context);
        ImGui::SetCurrentContext(previous == m_context ? nullptr : previous);
    }

    // One whole frame: shadow map if the level has one, meshes, sky, copy to the full-size target,
    // UI on top. GL state outlives the call and the engine draws in the same context, so the
    // passes set the switches they depend on.
    void draw(int level) {
        const engine::QualitySettings q = engine::QualitySettings::forLevel(level);
        // The scale applies to both sides and the result is cut to whole pixels: a scale of 0.75
        // would give 960 × 540.
        const int w = static_cast<int>(kWidth * q.resolutionScale),
                  h = static_cast<int>(kHeight * q.resolutionScale);
        // The aspect ratio is that of the full picture, 1280 / 720, and does not depend on the
        // level's scale.
        const glm::mat4 projection =
            glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, q.drawDistance);
        const glm::mat4 view = glm::lookAt(kEye, glm::vec3(0, 0, 30), glm::vec3(0, 1, 0));
        // The light's eye is 90 m from its target at (0, 0, 30), well within the depth range of
        // 0.1 to 200. The box of 80 × 80 m around that target holds the field, which is about 30 m
        // wide and 22 m deep.
        const glm::mat4 lightViewProjection =
            glm::ortho(-40.f, 40.f, -40.f, 40.f, 0.1f, 200.f) *
            glm::lookAt(glm::vec3(30, 60, -30), glm::vec3(0, 0, 30), glm::vec3(0, 1, 0));
        // glClear obeys the scissor box and the depth mask, so both are reset before the first
        // clear; with the mask off, the old depth would stay.
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        // Levels without a shadow map skip this pass, and the later steps that depend on the map
        // test the same size.
        if (q.shadowMapSize > 0) {
            m_shadow.ensure(q.shadowMapSize, q.shadowMapSize);
            m_shadow.bind();
            glClear(GL_DEPTH_BUFFER_BIT);
            glEnable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glUseProgram(m_depth);
            glUniformMatrix4fv(glGetUniformLocation(m_depth, "uLightViewProjection"), 1, GL_FALSE,
                               glm::value_ptr(lightViewProjection));
            drawBoxes(m_depth, false);
        }
        // The sample count is capped at 4, whatever the level asks for.
        m_scene.ensure(w, h, std::min(q.antiAliasing, 4));
        m_scene.bind();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The meshes, lit, shadowed and fogged.
        glEnable(GL_DEPTH_TEST);
        // Back faces are culled in this pass alone; the shadow pass before it and the sky after it
        // run with culling off.
        glEnable(GL_CULL_FACE);
        // The variant without shadow lookups serves the levels that have no map, so they do not
        // pay for sampling one.
        const GLuint lit = q.shadowMapSize > 0 ? m_litFogShadows : m_litFog;
        glUseProgram(lit);
        glUniformMatrix4fv(glGetUniformLocation(lit, "uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(projection * view));
        glUniformMatrix4fv(glGetUniformLocation(lit, "uLightViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(lightViewProjection));
        glUniform3f(glGetUniformLocation(lit, "uLightDirection"), -0.35f, 0.7f, 0.6f);
        glUniform3f(glGetUniformLocation(lit, "uLightColor"), 1, 0.96f, 0.88f);
        glUniform3f(glGetUniformLocation(lit, "uAmbient"), 0.38f, 0.4f, 0.45f);
        glUniform3fv(glGetUniformLocation(lit, "uCameraPosition"), 1, glm::value_ptr(kEye));
        glUniform1i(glGetUniformLocation(lit, "uFogMode"), 3);
        glUniform3f(glGetUniformLocation(lit, "uFogColor"), 0.6f, 0.68f, 0.76f);
        glUniform3f(glGetUniformLocation(lit, "uFogParams"), 0.01f, 0.0f, 300.0f);
        glUniform4f(glGetUniformLocation(lit, "uUvTransform"), 1, 1, 0, 0);
        // 0 means no shadow map, 2 soft shadows and 1 hard ones. The size is tested first, so a
        // level without a map gets 0 even if it asks for soft shadows.
        glUniform1i(glGetUniformLocation(lit, "uShadowMode"), q.shadowMapSize == 0 ? 0
                                                                : q.hasSoftShadows   ? 2
                                                                                     : 1);
        glUniform1f(glGetUniformLocation(lit, "uShadowStrength"), 0.75f);
        // The width of one shadow texel in texture coordinates, 1/2048 for a map of 2048. Zero
        // without a map, which also avoids dividing by zero.
        glUniform1f(glGetUniformLocation(lit, "uShadowTexel"),
                    q.shadowMapSize ? 1.0f / static_cast<float>(q.shadowMapSize) : 0.0f);
        glUniform1i(glGetUniformLocation(lit, "uMainTexture"), 0);
        glUniform1i(glGetUniformLocation(lit, "uShadowMap"), 1);
        // The shadow map goes on unit 1 to match uShadowMap. Unit 0 is made active again
        // afterwards and must stay so, because drawGui binds the font to whichever unit is active.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, q.shadowMapSize ? m_shadow.texture() : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_white);
        drawBoxes(lit, true);
        // The sky at the far plane, after the meshes: only the pixels they left clear are shaded.
        glEnable(GL_DEPTH_TEST);
        // The cleared depth is 1, the same as the far plane, so the default test of strictly less
        // would reject the sky everywhere.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glUseProgram(m_sky);
        glm::mat4 rotation = view;
        // Column 3 holds the view's translation. Resetting it leaves the rotation alone, so the
        // sky depends on the direction of view and not on where the camera stands.
        rotation[3] = glm::vec4(0, 0, 0, 1);
        glUniformMatrix4fv(glGetUniformLocation(m_sky, "uInverseViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(glm::inverse(projection * rotation)));
        glUniform4f(glGetUniformLocation(m_sky, "uTop"), 0.2f, 0.4f, 0.8f, 1);
        glUniform4f(glGetUniformLocation(m_sky, "uHorizon"), 0.8f, 0.85f, 0.9f, 1);
        glUniform4f(glGetUniformLocation(m_sky, "uGround"), 0.3f, 0.3f, 0.3f, 1);
        glUniform1f(glGetUniformLocation(m_sky, "uExposure"), 1.0f);
        glUniform3f(glGetUniformLocation(m_sky, "uSunDirection"), -0.35f, 0.7f, 0.6f);
        glUniform3f(glGetUniformLocation(m_sky, "uSunColor"), 1, 1, 1);
        glBindVertexArray(m_emptyVao);
        // A single triangle; its three corners have to come from the vertex shader, as no buffer
        // supplies any.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // Put back because no other line here sets the depth function: the next frame's shadow and
        // mesh passes count on GL_LESS.
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        m_screen.ensure(kWidth, kHeight);
        // OpenGL cannot resolve samples and scale in the same blit. A multisampled frame of, say,
        // 960 × 540 is first resolved at its own size and then stretched to 1280 × 720; at equal
        // sizes, or without samples, one blit does both jobs.
        if (q.antiAliasing > 0 && (w != kWidth || h != kHeight)) {
            m_resolve.ensure(w, h);
            m_scene.blitTo(m_resolve);
            m_resolve.blitTo(m_screen);
        } else {
            m_scene.blitTo(m_screen);
        }
        m_screen.bind();
        // Drawn after the scaling and straight into the full-size target, so the UI keeps its
        // sharpness at levels that render the scene smaller.
        drawGui();
        // GL calls may return before the drawing is done. Waiting here puts the rasteriser's work
        // inside the iteration that caused it.
        glFinish();
    }

    engine::TextureRef picture() const {
        // Reads the target that draw() fills, so at least one frame must have been drawn.
        return engine::Texture::create(kWidth, kHeight, m_screen.readPixels());
    }

private:
    static GLuint texture(int w, int h, const void* pixels) {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        // Without mipmaps the default minifying filter would leave the texture incomplete, so a
        // plain linear one has to be set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        return t;
    }
    // Compiles both stages with the same defines and links them into a new program, whose name is
    // written to the reference.
    static void build(GLuint& program, const char* vs, const char* fs, const std::string& defines = {}) {
        // The defines go after the #version line, which GLSL wants first.
        auto compile = [&defines](GLenum kind, const char* source) {
            std::string text = source;
            // Inserts just behind the first line break, so the defines become lines of their own
            // under #version. An empty string leaves the source as it was.
            text.insert(text.find('\n') + 1, defines);
            const char* parts = text.c_str();
            GLuint s = glCreateShader(kind);
            glShaderSource(s, 1, &parts, nullptr);
            glCompileShader(s);
            return s;
        };
        program = glCreateProgram();
        glAttachShader(program, compile(GL_VERTEX_SHADER, vs));
        glAttachShader(program, compile(GL_FRAGMENT_SHADER, fs));
        glLinkProgram(program);
    }
    struct Shape {
        GLuint vertexArray = 0;
        GLsizei indexCount = 0;
    };
    // Turns the mesh's separate arrays into one interleaved buffer. Normals and texture
    // coordinates are read at the position's index, so the mesh must have one of each for every
    // vertex.
    static void upload(Shape& shape, const engine::Mesh& mesh) {
        struct Vertex {
            glm::vec3 position, normal;
            // The scene's meshes have no vertex colours, so this is filled with opaque white; it
            // is there to give a vertex the renderer's layout.
            std::uint32_t color;
            glm::vec2 uv;
        };
        std::vector<Vertex> vertices;
        for (std::size_t i = 0; i < mesh.vertexCount(); ++i)
            vertices.push_back({mesh.positions()[i], mesh.normals()[i], 0xFFFFFFFFu, mesh.uvs()[i]});
        glGenVertexArrays(1, &shape.vertexArray);
        glBindVertexArray(shape.vertexArray);
        GLuint buffers[2];
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        // Indices are four bytes wide, which matches GL_UNSIGNED_INT in drawBoxes.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * 4),
                     mesh.indices().data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        // Unbound so that a later element buffer binding does not replace the one this shape has
        // recorded.
        glBindVertexArray(0);
        shape.indexCount = static_cast<GLsizei>(mesh.indices().size());
    }
    // Serves the shadow and the lit pass. The given program must already be in use, because
    // glUniform writes to the current program while the locations come from the parameter.
    void drawBoxes(GLuint program, bool isLit) const {
        const GLint model = glGetUniformLocation(program, "uModel");
        const GLint normal = glGetUniformLocation(program, "uNormalMatrix"),
                    color = glGetUniformLocation(program, "uColor");
        for (int i = 0; i < kMeshes; ++i) {
            // Scaled first and then moved, as in buildScene. The transform is rebuilt for each
            // mesh in each pass instead of being cached.
            const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), meshPosition(i)), glm::vec3(1.5f));
            glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(m));
            if (isLit) {
                // An identity is enough here: the meshes are scaled evenly and not rotated, so
                // their normals keep their direction.
                glUniformMatrix3fv(normal, 1, GL_FALSE, glm::value_ptr(glm::mat3(1.0f)));
                glUniform4f(color, 0.3f + 0.002f * static_cast<float>(i), 0.5f, 0.4f, 1.0f);
            }
            const Shape& shape = m_shapes[i % 4];
            glBindVertexArray(shape.vertexArray);
            glDrawElements(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }
    void drawGui() {
        // Swaps in the private context for the duration of the call and restores the engine's at
        // the end; the frame built in between is invisible to the engine's UI.
        ImGuiContext* previous = ImGui::GetCurrentContext();
        ImGui::SetCurrentContext(m_context);
        // ImGui needs a display size and a time step above zero before NewFrame.
        ImGui::GetIO().DisplaySize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        // The background list takes shapes without a window, which leaves out ImGui's own layout
        // work.
        ImDrawList* list = ImGui::GetBackgroundDrawList();
        ImFont* font = engine::UiFonts::shared().font(26.0f, false);
        // The engine's anchors worked out by hand, with y counted downwards. The button is 160
        // wide in a 230 wide panel, so it starts at (230 - 160) / 2 = 35; it ends 20 above the
        // bottom of 320 and is 50 high, so it covers y from 250 to 300.
        for (int i = 0; i < 10; ++i) {
            const float x = 20.0f + static_cast<float>(i % 5) * 250.0f,
                        y = 20.0f + static_cast<float>(i / 5) * 340.0f;
            list->AddRectFilled({x, y}, {x + 230, y + 320}, IM_COL32(12, 18, 25, 184));
            list->AddText(font, 26.0f, {x + 15, y + 10}, IM_COL32_WHITE, "Panel");
            list->AddText(font, 18.0f, {x + 15, y + 60}, IM_COL32_WHITE, "Coins 1234 Diamonds 56");
            list->AddRectFilled({x + 35, y + 250}, {x + 195, y + 300}, IM_COL32(40, 115, 217, 255));
            list->AddText(font, 24.0f, {x + 95, y + 262}, IM_COL32_WHITE, "OK");
            list->AddRectFilled({x + 15, y + 165}, {x + 215, y + 177}, IM_COL32(40, 40, 46, 217), 6.0f);
            // The slider's knob, at the middle of the bar because the engine's slider is set to
            // 0.5.
            list->AddCircleFilled({x + 115, y + 171}, 15.0f, IM_COL32_WHITE, 24);
        }
        ImGui::Render();
        const ImDrawData* data = ImGui::GetDrawData();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(m_gui);
        // Bottom is the height and top is 0, which puts the origin at the top left as ImGui's
        // coordinates expect.
        const glm::mat4 projection =
            glm::ortho(0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight), 0.0f);
        glUniformMatrix4fv(glGetUniformLocation(m_gui, "uProjection"), 1, GL_FALSE,
                           glm::value_ptr(projection));
        // One texture serves the whole UI: ImGui draws filled shapes from a white spot in the same
        // atlas that holds the glyphs.
        glBindTexture(GL_TEXTURE_2D, m_font);
        glBindVertexArray(m_guiVao);
        // Indices start again at zero in each list, so a list is uploaded and drawn before the
        // next one replaces it.
        for (int n = 0; n < data->CmdListsCount; ++n) {
            const ImDrawList* l = data->CmdLists[n];
            glBufferData(GL_ARRAY_BUFFER, l->VtxBuffer.Size * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                         l->VtxBuffer.Data, GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         l->IdxBuffer.Size * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)), l->IdxBuffer.Data,
                         GL_STREAM_DRAW);
            // Offsets in a command are counted in indices and vertices. The first is turned into
            // bytes for GL and the second is passed as the base vertex; the index type follows the
            // size ImGui was built with.
            for (const ImDrawCmd& cmd : l->CmdBuffer)
                glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                                         sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                         reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)),
                                         static_cast<GLint>(cmd.VtxOffset));
        }
        glBindVertexArray(0);
        glDisable(GL_BLEND);
        ImGui::SetCurrentContext(previous);
    }

    Shape m_shapes[4];
    GLuint m_litFog = 0, m_litFogShadows = 0, m_depth = 0, m_sky = 0, m_gui = 0, m_emptyVao = 0, m_guiVao = 0, m_guiVbo = 0,
           m_guiEbo = 0;
    GLuint m_font = 0, m_white = 0;
    // Plain framebuffers: the same glGenFramebuffers and glBlitFramebuffer calls either way.
    engine::RenderTarget m_scene, m_resolve, m_screen, m_shadow{engine::RenderTarget::Kind::DepthOnly};
    ImGuiContext* m_context = nullptr;
};

/// The engine being measured, with a renderer and the UI: the synthetic scene, or the real
/// gameplay scene as the game sets it up. One engine exists at a time, so asking for the other
/// scene ends this one.
struct Bench {
    enum class Content { Synthetic, Gameplay };

    explicit Bench(Content what) : content(what) {
        const auto dir = std::filesystem::temp_directory_path() / "stuntdrive-bench-render";
        std::filesystem::remove_all(dir);
        engine::EngineConfig config;
        config.persistentDataDir = dir;
        config.inMemoryPrefs = what == Content::Synthetic;
        config.logToStderr = false;
        config.randomSeed = 1;
        engine = std::make_unique<engine::Engine>(config);
        renderer = &engine->addModule<engine::Renderer>(
            engine::RendererOptions{.width = kWidth, .height = kHeight, .isHeadless = true});
        engine->addModule<engine::UiSystem>();
        if (what == Content::Synthetic) {
            engine->scenes().registerScene("Bench", buildScene);
            engine->scenes().loadScene("Bench");
        } else {
            engine::net::NetModule::of(*engine);
            game::registerScenes(engine->scenes());
            namespace keys = game::state::keys;
            keys::firstTime.set(2);
            keys::TotalLevels.set(10);
            keys::UnlockedLevelsCount.set(1);
            engine->scenes().loadScene("Gameplay");
        }
        engine->runFrames(3, 1.0 / 60.0);
        if (what == Content::Gameplay) isMidJump = holdMidJump();
    }

    /// On the throttle off the ramp (drawn at quality 0: the drive there is not measured), then
    /// the world held a second into the flight; false when the car never leaves the ground.
    bool holdMidJump() {
        auto* controller = game::GameController::Instance.get().get();
        engine::GameObject* car = controller ? controller->currentVehicleObj.get() : nullptr;
        auto* vehicle = car ? car->getComponent<engine::VehicleController>() : nullptr;
        if (!vehicle) return false;
        engine->application().setQualityLevel(0);
        vehicle->setThrottle(1.0f);
        int airborneFrames = 0;
        for (int frame = 0; frame < 60 * 20 && airborneFrames < 60; ++frame) {
            engine->step(1.0 / 60.0);
            const bool isAirborne = vehicle->groundedWheelCount() == 0 && car->transform().position().z > 1.0f;
            airborneFrames = isAirborne ? airborneFrames + 1 : 0;
        }
        engine->time().setTimeScale(0.0f);
        const glm::vec3 at = car->transform().position();
        jumpHeight = at.y;
        jumpDistance = at.z;
        jumpSeconds = engine->time().time();
        return airborneFrames >= 60;
    }
    bool isMidJump = false;
    // Where the car is held: its height and how far along the track, and when it got there.
    float jumpHeight = 0.0f;
    float jumpDistance = 0.0f;
    double jumpSeconds = 0.0;
    Content content;
    std::unique_ptr<engine::Engine> engine;
    engine::Renderer* renderer = nullptr;
};

// Returns the running engine if it holds the wanted scene and replaces it otherwise. A replacement
// makes references from earlier calls dangle, so a benchmark asks for its own at the start.
Bench& bench(Bench::Content content = Bench::Content::Synthetic) {
    static std::unique_ptr<Bench> current;
    if (!current || current->content != content) {
        // Must come first: make_unique would otherwise build the second engine while the first is
        // still alive.
        current.reset();
        current = std::make_unique<Bench>(content);
    }
    return *current;
}

/// With SD_BENCH_PICTURES set to a folder, each side's last frame is written there to compare.
void savePicture(const engine::TextureRef& picture, const char* side, std::int64_t level) {
    const char* folder = std::getenv("SD_BENCH_PICTURES");
    if (!folder || !*folder || !picture) return;
    // Level 3 of the engine's side, for example, becomes level3-ours.png.
    picture->savePng(std::filesystem::path(folder) / ("level" + std::to_string(level) + "-" + side + ".png"));
}

// Sets the level, runs one untimed step and checks what it drew before measuring, so a scene that
// is not comparable ends in an error and not in a figure.
void frameOurs(benchmark::State& state) {
    Bench& b = bench();
    if (!b.renderer->isRenderingOn()) return state.SkipWithError("rendering is off");
    b.engine->application().setQualityLevel(static_cast<int>(state.range(0)));
    // This step also takes on whatever the change of level sets off, and fills the statistics
    // tested below.
    b.engine->step(1.0 / 60.0);
    const engine::RenderStats& stats = b.renderer->stats();
    // The main pass must have drawn 300 meshes and culled none. The shadow pass is checked only
    // when the frame had one, since some levels may go without.
    if (stats.drawCalls != kMeshes || stats.culled != 0 || (stats.hadShadows && stats.shadowDrawCalls != kMeshes))
        return state.SkipWithError(("ours drew " + std::to_string(stats.drawCalls) + " meshes (" +
                                    std::to_string(stats.culled) + " culled) and " +
                                    std::to_string(stats.shadowDrawCalls) + " shadow casters of " +
                                    std::to_string(kMeshes) + ": the sides would not draw the same set")
                                       .c_str());
    for (auto _ : state) {
        b.engine->step(1.0 / 60.0);
        // The counterpart of the glFinish at the end of BareFrame::draw, so both sides wait for
        // their pixels within the iteration.
        glFinish();
    }
    state.counters["draws"] = b.renderer->stats().drawCalls;
    savePicture(b.renderer->readScreen(), "ours", state.range(0));
}

void frameBare(benchmark::State& state) {
    Bench& b = bench();
    if (!b.renderer->isRenderingOn()) return state.SkipWithError("rendering is off");
    // Built the first time this line is reached, after bench() has made a context, and kept for
    // the later levels. Compiling shaders and uploading meshes therefore stays out of the timed
    // loop.
    static BareFrame bare;
    const int level = static_cast<int>(state.range(0));
    // An untimed frame first, so that resizing the targets for a new level is not measured.
    bare.draw(level);
    for (auto _ : state)
        bare.draw(level);
    savePicture(bare.picture(), "bare", level);
}

void gameplayFrame(benchmark::State& state) {
    // Registered last: the synthetic scene's engine, and the bare side's GL objects in its
    // context, are done with once this one is made.
    Bench& b = bench(Bench::Content::Gameplay);
    if (!b.renderer->isRenderingOn()) return state.SkipWithError("rendering is off");
    if (!b.isMidJump) return state.SkipWithError("the car did not take off: no jump to draw");
    const int level = static_cast<int>(state.range(0));
    b.engine->application().setQualityLevel(level);
    b.engine->step(1.0 / 60.0);
    for (auto _ : state) {
        b.engine->step(1.0 / 60.0);
        glFinish();
    }
    state.counters["draws"] = b.renderer->stats().drawCalls;
    state.counters["car_y_m"] = b.jumpHeight;
    state.counters["car_z_m"] = b.jumpDistance;
    state.counters["held_at_s"] = b.jumpSeconds;
    savePicture(b.renderer->readScreen(), "gameplay", level);
}

const bool registered = [] {
    // Fixed before the first GL context: Mesa reads it once.
    setenv("LP_NUM_THREADS", "2", 0);
    for (int level = 0; level < 6; ++level) {
        benchmark::RegisterBenchmark("frame/ours", frameOurs)
            ->ArgName("level")
            ->Arg(level)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
        benchmark::RegisterBenchmark("frame/bare", frameBare)
            ->ArgName("level")
            ->Arg(level)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
    }
    for (int level : {0, 3, 5})
        benchmark::RegisterBenchmark("gameplay", gameplayFrame)
            ->ArgName("quality")
            ->Arg(level)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
    return true;
}();

} // namespace

// In registered order: the bare side draws with GL objects in the synthetic scene's context,
// which goes when the gameplay scene's engine is made, so the gameplay frames come last.
SD_BENCH_MAIN_AS_REGISTERED()
