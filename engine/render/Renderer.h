#pragma once
// Renderer: the engine module that draws the 3D world and the UI and writes screenshots.
//
// Each frame (render phase): the camera with the highest depth draws the scene into an
// offscreen frame at the quality level's resolution and anti-aliasing (sun shadow map first,
// then opaque meshes front to back, the sky where they left the far plane, see-through meshes
// back to front, debug lines), which is scaled to the screen. Programs are compiled the first
// time a frame needs them, with only the features it uses (see ShaderVariants). The UI layer then draws its Dear ImGui draw data over it (renderGui), and at
// the end of the frame the requested screenshots are written and the frame is shown.
//
// Where no OpenGL context can be had, rendering is off (one log line): the game runs on, frames
// are not drawn and screenshots are refused with a log line.

#include "AdaptiveQuality.h"
#include "Camera.h"
#include "Color.h"
#include "DebugLines.h"
#include "GpuResources.h"
#include "GuiRenderer.h"
#include "Light.h"
#include "MeshRenderer.h"
#include "ProgramCache.h"
#include "QualitySettings.h"
#include "RenderSettings.h"
#include "RenderTarget.h"
#include "ShaderProgram.h"
#include "Shaders.h"
#include "Window.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

#include <glm/mat4x4.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct ImDrawData;

namespace engine {


/// When frames are drawn: every frame, or only those a picture is asked of (a screenshot).
enum class RenderMode { EveryFrame, OnDemand };

struct RendererOptions {
    int width = 1280;
    int height = 720;
    /// No window: SDL's offscreen driver, for tests and headless runs.
    bool isHeadless = false;
    std::string title = "Stunt Drive";
    bool isResizable = true;
    /// On demand, frames without a screenshot are not drawn, and a headless renderer makes its
    /// offscreen context only when the first picture is due.
    RenderMode mode = RenderMode::EveryFrame;
    /// Windowed play: the frame time is held within `frameBudgetSeconds` by the view's
    /// resolution and then the level's costliest features (see AdaptiveQuality). Off, every
    /// frame is drawn exactly as its quality level says, so pictures stay the same run to run.
    bool isAdaptive = false;
    double frameBudgetSeconds = 1.0 / 60.0;
};

/// What the last frame drew.
struct RenderStats {
    bool hadCamera = false;
    int drawCalls = 0;
    int culled = 0;
    int shadowDrawCalls = 0;
    std::size_t triangles = 0;
    bool hadShadows = false;
    int sceneWidth = 0;
    int sceneHeight = 0;
    int antiAliasing = 0;
};

class Renderer : public EngineModule {
public:
    explicit Renderer(Engine& engine, RendererOptions options = {});
    ~Renderer() override;

    /// Pictures can be had: the context is made, or (on demand) has not been tried yet.
    bool isRenderingOn() const { return m_window != nullptr || m_isContextDeferred; }
    RenderMode mode() const { return m_options.mode; }
    /// The camera the 3D view is drawn from: of the live cameras, the one with the highest depth
    /// (the first of equals); nothing without one.
    Camera* viewCamera();
    /// Whether the last frame was drawn.
    bool wasFrameDrawn() const { return m_isDrawnThisFrame; }
    /// The window, or nothing when rendering is off.
    Window* window() const { return m_window.get(); }

    /// Writes a PNG of this frame as the player sees it, 3D view and UI, at `superSize` times
    /// the screen resolution. Asked for before the render phase, it is this frame; later, the
    /// next one. Refused with a log line when rendering is off.
    void requestScreenshot(std::filesystem::path file, int superSize = 1);
    /// The last frame shown (3D and UI), or nothing when rendering is off.
    TextureRef readScreen() const;

    void drawLine(const glm::vec3& from, const glm::vec3& to, const Color& color, double seconds = 0.0);
    const RenderStats& stats() const { return m_stats; }
    /// Where linked programs are kept between runs (off without a context).
    const ProgramCache& programCache() const {
        static const ProgramCache kOff;
        return m_gl ? m_gl->programs : kOff;
    }
    /// The card's copies of meshes and textures; only while rendering is on.
    GpuResources& resources() { return m_gl->resources; }

    /// Draws the UI over this frame (the UI layer calls it once per frame, after its pass).
    void renderGui(const ImDrawData& data);
    /// Draws `data` over the window when this frame is shown, after the pictures are taken: it is
    /// never in a screenshot or in readScreen(). For this frame only; the data must live until
    /// the frame ends.
    void showOverlay(const ImDrawData& data) { m_overlay = &data; }
    /// The fraction of the screen's size per axis the 3D view was last drawn at.
    float renderScale() const { return m_renderScale; }
    /// How the adaptive quality stands (meaningful with RendererOptions::isAdaptive).
    const AdaptiveQuality& adaptiveQuality() const { return m_adaptive; }
    /// The graphics driver draws on the processor; false while rendering is off.
    bool isSoftwareRasteriser() const { return m_window && m_window->isSoftwareRasteriser(); }

    void componentLive(Component& component, bool isLive) override;
    void pollEvents() override;
    bool drawsThisFrame() const override;
    void render() override;
    void endFrame() override;

private:
    struct Capture {
        std::filesystem::path file;
        int superSize = 1;
        std::unique_ptr<RenderTarget> target;
    };
    struct SceneView;
    struct ViewTargets {
        RenderTarget scene;
        RenderTarget resolve{RenderTarget::Kind::ColorOnly};
    };

    void openContext();
    bool initGraphics(std::string& error);
    void collect(SceneView& view);
    void drawShadowMap(SceneView& view);
    void drawView(SceneView& view, RenderTarget& output, float resolutionScale, ViewTargets& targets);
    void drawScene(SceneView& view, int width, int height);
    /// The lit program for the view in use with its uniforms set (and `shadowMode` 0, 1 hard or
    /// 2 soft); nothing when no variant of it can be built.
    ShaderProgram* useLitProgram(const SceneView& view, const glm::mat4& viewProjection, const glm::vec3& eye,
                                 int& shadowMode);
    void drawMesh(ShaderProgram& program, int shadowMode, MeshRenderer& renderer, const glm::mat4& model);
    void drawSky(const SceneView& view, const glm::mat4& projection);
    void drawLines(const glm::mat4& viewProjection);
    void writeCaptures();
    void present(const ImDrawData* overlay);
    void measureFrame();

    /// Everything that lives on the graphics card; it goes before the window (and its context).
    struct GlState {
        ~GlState();
        GpuResources resources;
        // The programs below are kept between runs here (declared first: they use it).
        ProgramCache programs;
        GuiRenderer gui;
        ShaderVariants lit{"lit", shaders::kLitVertex, shaders::kLitFragment,
                           {"WITH_SHADOWS", "FOG_LINEAR", "FOG_EXPONENTIAL", "FOG_EXPONENTIAL_SQUARED"}};
        ShaderVariants shadow{"shadow", shaders::kShadowVertex, shaders::kShadowFragment};
        ShaderVariants sky{"sky", shaders::kSkyVertex, shaders::kSkyFragment, {"PANORAMA"}};
        ShaderVariants lines{"lines", shaders::kLineVertex, shaders::kLineFragment};
        unsigned emptyVertexArray = 0;
        unsigned lineVertexArray = 0;
        unsigned lineBuffer = 0;
        RenderTarget screen{RenderTarget::Kind::ColorOnly};
        RenderTarget shadowMap{RenderTarget::Kind::DepthOnly};
        ViewTargets mainTargets;
        ViewTargets captureTargets;
    };

    Engine& m_engine;
    RendererOptions m_options;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<GlState> m_gl;
    TextureRef m_white;
    glm::mat4 m_lightViewProjection{1.0f};

    QualitySettings m_quality;
    AdaptiveQuality m_adaptive;
    int m_adaptiveLevel = -1;
    int m_maxSamples = 0;
    int m_maxTargetSize = 4096;
    std::int64_t m_frame = 0;
    std::vector<Capture> m_pending;
    std::vector<Capture> m_thisFrame;
    bool m_isGuiDrawn = false;
    const ImDrawData* m_overlay = nullptr;
    float m_renderScale = 1.0f;
    bool m_isContextDeferred = false;
    bool m_isDrawnThisFrame = false;
    DebugLines m_debugLines;
    // What a frame draws, kept as components come and go.
    ComponentRegistry<MeshRenderer> m_meshRenderers;
    ComponentRegistry<Camera> m_cameras;
    ComponentRegistry<Light> m_lights;
    ComponentRegistry<RenderSettings> m_renderSettings;
    RenderStats m_stats;
};

} // namespace engine
