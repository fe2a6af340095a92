#include "Renderer.h"

#include "Camera.h"
#include "Light.h"
#include "MeshRenderer.h"
#include "PngWriter.h"
#include "RenderSettings.h"
#include "Shaders.h"

#include "GlApi.h"
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <utility>

namespace engine {

// Sections: [setup] [frame] [scene] [shadows] [sky and lines] [screenshots and presenting]

struct Renderer::SceneView {
    // Borrowed pointers, good for one render() call only. Camera, light and settings stay null
    // when collect finds none, so the users of a view check them.
    Camera* camera = nullptr;
    Light* light = nullptr;
    RenderSettings* settings = nullptr;
    std::vector<MeshRenderer*> renderers;
    float farPlane = 1000.0f;
    // Set by render() and taken back by drawShadowMap when the map cannot be made; drawScene then
    // picks a program without shadows.
    bool hasShadows = false;
};

namespace {

// The memory layout is what the attribute pointers in initGraphics describe; a change here needs
// the same change there.
struct LineVertex {
    glm::vec3 position;
    std::uint32_t color;
};

// Sphere test against the six planes of a view-projection.
struct Frustum {
    // Each plane holds its inward normal in xyz and its offset in w, so a point inside gives a
    // positive distance.
    std::array<glm::vec4, 6> planes;

    // Takes the planes from the rows of the matrix: a point is inside when -w <= x <= w in clip
    // space, which is row3 + row0 >= 0 and row3 - row0 >= 0, and likewise for y and z. glm stores
    // columns first, hence m[column][row].
    explicit Frustum(const glm::mat4& m) {
        auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
        // Scaled to unit normals so that the dot product is a true distance that can be compared
        // with a radius. Plane (0,0,2,-4) becomes (0,0,1,-2): a centre at z = 0 is 2 outside, so
        // radius 1 is rejected and radius 3 is kept.
        for (auto& p : planes)
            p /= glm::length(glm::vec3(p));
    }
    // Errs on the side of drawing: a sphere near a corner can be outside the volume yet not wholly
    // behind one plane, and is then kept.
    bool isVisible(const glm::vec3& center, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
        return true;
    }
};

// The lit program's variants (see Shaders.cpp).
constexpr unsigned kLitWithShadows = 1, kLitFogLinear = 2, kLitFogExponential = 4, kLitFogExponentialSquared = 8;

// The matrix worked out for culling is kept here so that drawing does not compute it again; the
// distance from the eye to the centre of the bounds is the sort key.
struct DrawItem {
    MeshRenderer* renderer;
    glm::mat4 model;
    float distance;
};

/// The meshes in the view, opaque front to back (less overdraw), see-through back to front; the
/// ones outside it are counted in `culled`.
void sortVisible(const std::vector<MeshRenderer*>& renderers, const glm::mat4& viewProjection, const glm::vec3& eye,
                 int& culled, std::vector<DrawItem>& opaque, std::vector<DrawItem>& transparent) {
    const Frustum frustum(viewProjection);
    opaque.reserve(renderers.size());
    for (MeshRenderer* r : renderers) {
        const glm::mat4 model = r->transform().localToWorldMatrix();
        const Bounds& b = r->mesh->bounds();
        const glm::vec3 center = glm::vec3(model * glm::vec4(b.center(), 1.0f));
        const glm::vec3 scale = glm::abs(r->transform().lossyScale());
        const float radius = glm::length(b.extents()) * std::max({scale.x, scale.y, scale.z});
        if (!frustum.isVisible(center, radius)) {
            ++culled;
            continue;
        }
        DrawItem item{r, model, glm::length(center - eye)};
        (r->material->isTransparent() ? transparent : opaque).push_back(item);
    }
    std::sort(opaque.begin(), opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

} // namespace

// ---------------------------------------------------------------------------------------------
// [setup]

Renderer::Renderer(Engine& engine, RendererOptions options) : m_engine(engine), m_options(std::move(options)) {
    // The requested size holds until a real window reports its own; headless runs keep it.
    m_engine.application().setScreenSize(m_options.width, m_options.height);
    // Headless and on demand, a run that never takes a picture never pays for a context.
    if (m_options.isHeadless && m_options.mode == RenderMode::OnDemand) {
        m_isContextDeferred = true;
        return;
    }
    openContext();
}

// Tries a window, then an offscreen context, then gives up. A failure leaves m_window null, which
// is what isRenderingOn() reads. The deferred flag is cleared first, so a failed attempt is not
// repeated on later frames.
void Renderer::openContext() {
    m_isContextDeferred = false;
    Engine& engine = m_engine;
    std::string whyNot;
    m_window = Window::open(
        {m_options.title, m_options.width, m_options.height, m_options.isHeadless, m_options.isResizable,
         engine.application().isFullscreen()},
        whyNot);
    if (!m_window && !m_options.isHeadless) {
        // No desktop here: draw offscreen, so screenshots and the UI still work.
        Debug::logWarning("No window can be opened (", whyNot, "); drawing offscreen instead");
        m_options.isHeadless = true;
        m_window = Window::open({m_options.title, m_options.width, m_options.height, true, false}, whyNot);
    }
    if (m_window && !initGraphics(whyNot)) {
        // The graphics objects go first because deleting them needs the context that belongs to
        // the window.
        m_gl.reset();
        m_window.reset();
    }
    if (!m_window) {
        Debug::logWarning("Rendering is off: ", whyNot, "; the game runs without pictures");
        return;
    }
    if (!m_options.isHeadless) {
        // The drawable size is in pixels and can differ from the size asked for, so the
        // application is told the real one.
        const glm::ivec2 size = m_window->drawableSize();
        engine.application().setScreenSize(size.x, size.y);
    }
    Window* window = m_window.get();
    // The handler keeps a bare window pointer; the destructor clears the handler before the window
    // goes.
    engine.application().setVibrationHandler([window] { return window->gamepads().rumble(); });
}

Renderer::~Renderer() {
    if (!m_window) return;
    m_engine.application().setVibrationHandler({});
    // Captures may own render targets, so they are dropped while the context still exists.
    // m_window itself goes last, as a member, after this body has released m_gl.
    m_pending.clear();
    m_thisFrame.clear();
    m_gl.reset();
}

// initGraphics can stop before these names are generated; zero means never made.
Renderer::GlState::~GlState() {
    if (emptyVertexArray) glDeleteVertexArrays(1, &emptyVertexArray);
    if (lineVertexArray) glDeleteVertexArrays(1, &lineVertexArray);
    if (lineBuffer) glDeleteBuffers(1, &lineBuffer);
}

bool Renderer::initGraphics(std::string& error) {
    m_gl = std::make_unique<GlState>();
    // Programs linked in an earlier run come from the data folder.
    const std::filesystem::path& data = m_engine.application().persistentDataPath();
    m_gl->programs = ProgramCache(data.empty() ? data : data / "shader-cache");
    for (ShaderVariants* variants : {&m_gl->lit, &m_gl->shadow, &m_gl->sky, &m_gl->lines})
        variants->setCache(&m_gl->programs);
    // The UI's program is built now and tells whether the driver can draw at all; the others
    // wait for a frame that needs them.
    if (!m_gl->gui.init(error, &m_gl->programs))
        return false;
    m_white = Texture::solid(colors::white);
    m_white->hasMipmaps = false;
    glGenVertexArrays(1, &m_gl->emptyVertexArray);
    glGenVertexArrays(1, &m_gl->lineVertexArray);
    glGenBuffers(1, &m_gl->lineBuffer);
    glBindVertexArray(m_gl->lineVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_gl->lineBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, color)));
    glBindVertexArray(0);
    glGetIntegerv(GL_MAX_SAMPLES, &m_maxSamples);
    GLint maxRenderbuffer = 0, maxTexture = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    m_maxTargetSize = std::min({maxRenderbuffer, maxTexture, 16384});
    return true;
}

void Renderer::drawLine(const glm::vec3& from, const glm::vec3& to, const Color& color, double seconds) {
    m_debugLines.add(from, to, color, m_engine.time().unscaledTime(), seconds);
}

// ---------------------------------------------------------------------------------------------
// [frame]

void Renderer::requestScreenshot(std::filesystem::path file, int superSize) {
    if (!isRenderingOn()) {
        Debug::logError("Screenshot '", file.string(), "' not written: rendering is off");
        return;
    }
    // A factor below 1 counts as 1. The target stays null until render() makes one, and only for
    // factors above 1.
    m_pending.push_back({std::move(file), std::max(1, superSize), nullptr});
}

void Renderer::pollEvents() {
    if (!m_window || m_window->isHeadless()) return;
    Engine& engine = m_engine;
    // Closing the window ends the game.
    if (!m_window->pumpEvents(engine.input(), engine.application())) engine.application().quit();
}

// A deferred context counts as rendering being on, so the first pending screenshot makes this true
// and leads render() to open the context.
bool Renderer::drawsThisFrame() const {
    if (!isRenderingOn()) return false;
    return m_options.mode == RenderMode::EveryFrame || !m_pending.empty();
}

void Renderer::render() {
    m_isDrawnThisFrame = false;
    if (!drawsThisFrame()) {
        // Nothing is drawn, but lines drawn for one frame are over all the same.
        m_debugLines.markDrawn();
        return;
    }
    if (m_isContextDeferred) {
        openContext();
        if (!isRenderingOn()) {
            for (const Capture& capture : m_pending)
                Debug::logError("Screenshot '", capture.file.string(), "' not written: rendering is off");
            m_pending.clear();
            return;
        }
    }
    m_isDrawnThisFrame = true;
    Engine& engine = m_engine;
    ++m_frame;
    m_gl->resources.setFrame(m_frame);
    const int level = engine.application().qualityLevel();
    m_quality = QualitySettings::forLevel(level);
    if (m_options.isAdaptive) {
        // A level the player just chose is first tried as it is.
        if (level != m_adaptiveLevel) m_adaptive = AdaptiveQuality(m_options.frameBudgetSeconds);
        m_adaptiveLevel = level;
        m_quality = m_adaptive.adjust(m_quality);
    }
    const int width = engine.application().screenWidth(), height = engine.application().screenHeight();
    if (!m_gl->screen.ensure(width, height)) {
        Debug::logError("The screen's frame of ", width, "x", height, " cannot be made");
        return;
    }

    SceneView view;
    collect(view);
    m_stats = {};
    m_stats.hadCamera = view.camera != nullptr;
    view.farPlane = view.camera ? std::min(view.camera->farClipPlane, m_quality.drawDistance) : 0.0f;
    view.hasShadows =
        view.light && view.light->shadows != Light::Shadows::None && m_quality.shadowMapSize > 0;
    if (view.hasShadows) drawShadowMap(view);
    m_renderScale = m_quality.resolutionScale;
    drawView(view, m_gl->screen, m_renderScale, m_gl->mainTargets);

    m_thisFrame = std::move(m_pending);
    m_pending.clear();
    for (Capture& capture : m_thisFrame) {
        if (capture.superSize == 1) continue;
        const int limit = std::max(1, m_maxTargetSize / std::max(width, height));
        if (capture.superSize > limit) {
            Debug::logWarning("Screenshot '", capture.file.string(), "' is taken at ", limit, "x instead of ",
                              capture.superSize, "x: larger pictures are beyond the graphics card");
            capture.superSize = limit;
        }
        capture.target = std::make_unique<RenderTarget>(RenderTarget::Kind::ColorOnly);
        if (!capture.target->ensure(width * capture.superSize, height * capture.superSize)) {
            capture.target.reset();
            continue;
        }
        const RenderStats mainStats = m_stats;
        drawView(view, *capture.target, 1.0f, m_gl->captureTargets);
        m_stats = mainStats;
    }
    m_debugLines.markDrawn();
    m_isGuiDrawn = false;
}

void Renderer::renderGui(const ImDrawData& data) {
    // A second call in the same frame is ignored, since it would blend the UI over itself;
    // render() resets the flag.
    if (!m_isDrawnThisFrame || !m_gl->screen.isReady() || m_isGuiDrawn) return;
    m_isGuiDrawn = true;
    m_gl->screen.bind();
    m_gl->gui.render(data, m_gl->screen.width(), m_gl->screen.height(), m_gl->resources);
    // The UI is drawn again at each enlarged size rather than scaled up from the screen. Captures
    // without a target need nothing: they share the screen's frame or have failed.
    for (Capture& capture : m_thisFrame) {
        if (!capture.target) continue;
        capture.target->bind();
        m_gl->gui.render(data, capture.target->width(), capture.target->height(), m_gl->resources);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::endFrame() {
    m_debugLines.expire(m_engine.time().unscaledTime());
    const ImDrawData* overlay = std::exchange(m_overlay, nullptr);
    if (!m_isDrawnThisFrame) return;
    writeCaptures();
    if (m_options.isAdaptive) measureFrame();
    present(overlay);
    if (m_frame % 120 == 0) m_gl->resources.collectGarbage();
}

// ---------------------------------------------------------------------------------------------
// [scene]

void Renderer::componentLive(Component& component, bool isLive) {
    // The chain stops at the first registry whose track() returns true, so the later ones are not
    // asked.
    m_meshRenderers.track(component, isLive) || m_cameras.track(component, isLive) ||
        m_lights.track(component, isLive) || m_renderSettings.track(component, isLive);
}

Camera* Renderer::viewCamera() {
    Camera* best = nullptr;
    for (Camera* cam : m_cameras.items(m_engine))
        if (!cam->isDestroyPending() && (!best || cam->depth > best->depth)) best = cam;
    return best;
}

void Renderer::collect(SceneView& view) {
    // Those destroyed during this frame are still live until its end; they are not drawn.
    Engine& engine = m_engine;
    const auto& renderers = m_meshRenderers.items(engine);
    view.renderers.reserve(renderers.size());
    for (MeshRenderer* r : renderers)
        if (!r->isDestroyPending() && r->mesh && r->material) view.renderers.push_back(r);
    view.camera = viewCamera();
    for (Light* light : m_lights.items(engine))
        if (!light->isDestroyPending()) {
            view.light = light;
            break;
        }
    for (RenderSettings* settings : m_renderSettings.items(engine))
        if (!settings->isDestroyPending()) {
            view.settings = settings;
            break;
        }
}

void Renderer::drawView(SceneView& view, RenderTarget& output, float resolutionScale, ViewTargets& targets) {
    const int width =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(output.width()) * resolutionScale)));
    const int height =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(output.height()) * resolutionScale)));
    const int samples = std::min(m_quality.antiAliasing, m_maxSamples);
    const bool isFullSize = width == output.width() && height == output.height();
    m_stats.sceneWidth = width;
    m_stats.sceneHeight = height;
    m_stats.antiAliasing = samples;

    // A view of nothing but its camera's colour (a menu's backdrop) is that colour at any size
    // and any anti-aliasing: it is cleared in place, without a frame of its own to scale up.
    const bool hasSky = view.camera && view.camera->clearFlags == Camera::ClearFlags::Skybox && view.settings &&
                        view.settings->skybox && view.settings->skybox->isSky();
    const bool isClearOnly = view.renderers.empty() && !hasSky && m_debugLines.segments().empty();
    // The output gets a depth buffer only once the scene is drawn straight into it: a frame drawn
    // elsewhere and copied over, or a mere clear, needs its colour alone.
    if ((samples == 0 && isFullSize) || isClearOnly) {
        m_stats.sceneWidth = output.width();
        m_stats.sceneHeight = output.height();
        m_stats.antiAliasing = isClearOnly ? 0 : samples;
        if (!isClearOnly) output.attachDepth();
        output.bind();
        drawScene(view, output.width(), output.height());
        return;
    }
    if (!targets.scene.ensure(width, height, samples)) {
        // The driver refused the anti-aliased frame: draw without it.
        output.attachDepth();
        output.bind();
        drawScene(view, output.width(), output.height());
        return;
    }
    targets.scene.bind();
    drawScene(view, width, height);
    if (samples > 0 && !isFullSize) {
        targets.resolve.ensure(width, height);
        targets.scene.blitTo(targets.resolve);
        targets.resolve.blitTo(output);
    } else if (samples == 0) {
        output.bind();
        m_gl->gui.drawFullScreen(targets.scene.texture(), output.width(), output.height());
    } else {
        targets.scene.blitTo(output);
    }
}

void Renderer::drawScene(SceneView& view, int width, int height) {
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    if (!view.camera) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    Camera& camera = *view.camera;
    const Color background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const glm::mat4 projection = camera.projectionMatrix(aspect, view.farPlane);
    const glm::mat4 viewMatrix = camera.viewMatrix();
    const glm::mat4 viewProjection = projection * viewMatrix;
    const glm::vec3 eye = camera.transform().position();

    const bool hasSky = camera.clearFlags == Camera::ClearFlags::Skybox && view.settings &&
                        view.settings->skybox && view.settings->skybox->isSky();

    std::vector<DrawItem> opaque, transparent;
    sortVisible(view.renderers, viewProjection, eye, m_stats.culled, opaque, transparent);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our world is left-handed (see Camera::viewFromBasis): front faces show clockwise.
    glFrontFace(GL_CW);

    int shadowMode = 0;
    ShaderProgram* program = useLitProgram(view, viewProjection, eye, shadowMode);
    if (!program) {
        // Nothing can be lit: the meshes are left out (one error line said why).
        opaque.clear();
        transparent.clear();
    }

    auto draw = [&](const DrawItem& item) { drawMesh(*program, shadowMode, *item.renderer, item.model); };
    for (const DrawItem& item : opaque)
        draw(item);
    // The sky after the opaque meshes: it is shaded only where none of them is in front.
    if (hasSky) {
        drawSky(view, projection);
        if (program) program->use();
    }
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const DrawItem& item : transparent)
            draw(item);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    drawLines(viewProjection);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

ShaderProgram* Renderer::useLitProgram(const SceneView& view, const glm::mat4& viewProjection, const glm::vec3& eye,
                                       int& shadowMode) {
    const RenderSettings defaults;
    const RenderSettings& settings = view.settings ? *view.settings : defaults;
    unsigned features = 0;
    if (settings.fog)
        features = settings.fogMode == RenderSettings::FogMode::Linear        ? kLitFogLinear
                   : settings.fogMode == RenderSettings::FogMode::Exponential ? kLitFogExponential
                                                                              : kLitFogExponentialSquared;
    shadowMode = 0;
    if (view.hasShadows && m_gl->shadowMap.isReady())
        shadowMode = view.light->shadows == Light::Shadows::Soft && m_quality.hasSoftShadows ? 2 : 1;
    ShaderProgram* program = shadowMode ? m_gl->lit.get(features | kLitWithShadows) : nullptr;
    if (!program) {
        shadowMode = 0;
        program = m_gl->lit.get(features);
    }
    if (!program) return nullptr;
    program->use();
    program->set("uViewProjection", viewProjection);
    program->set("uCameraPosition", eye);
    program->set("uMainTexture", 0);
    program->set("uAmbient", settings.ambientLight);
    if (view.light) {
        program->set("uLightDirection", -glm::normalize(view.light->transform().forward()));
        program->set("uLightColor", view.light->color * view.light->intensity);
    } else {
        program->set("uLightDirection", glm::vec3(0, 1, 0));
        program->set("uLightColor", glm::vec3(0.0f));
    }
    if (shadowMode) {
        program->set("uLightViewProjection", m_lightViewProjection);
        program->set("uShadowMap", 1);
        program->set("uShadowStrength", std::clamp(view.light->shadowStrength, 0.0f, 1.0f));
        program->set("uShadowTexel", 1.0f / static_cast<float>(m_gl->shadowMap.width()));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_gl->shadowMap.texture());
    }
    program->set("uFogColor", glm::vec3(settings.fogColor));
    program->set("uFogParams", glm::vec3(settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance));
    return program;
}

void Renderer::drawMesh(ShaderProgram& program, int shadowMode, MeshRenderer& r, const glm::mat4& model) {
    const GpuMesh* gpu = m_gl->resources.mesh(r.mesh);
    if (!gpu) return;
    const Material& material = *r.material;
    program.set("uModel", model);
    program.set("uNormalMatrix", glm::inverseTranspose(glm::mat3(model)));
    program.set("uColor", material.color());
    program.set("uUvTransform", glm::vec4(material.mainTextureScale, material.mainTextureOffset));
    program.set("uUnlit", material.shader() == Material::Shader::Unlit ? 1 : 0);
    if (shadowMode) program.set("uShadowMode", r.receiveShadows ? shadowMode : 0);
    const TextureRef texture = material.mainTexture();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_gl->resources.texture(texture ? *texture : *m_white));
    glBindVertexArray(gpu->vertexArray);
    glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    ++m_stats.drawCalls;
    m_stats.triangles += static_cast<std::size_t>(gpu->indexCount / 3);
}

// ---------------------------------------------------------------------------------------------
// [shadows]

void Renderer::drawShadowMap(SceneView& view) {
    const int size = std::min(m_quality.shadowMapSize, m_maxTargetSize);
    ShaderProgram* program = m_gl->shadow.get();
    if (!program || !m_gl->shadowMap.ensure(size, size)) {
        // Clearing the flag in the shared view turns shadows off for the screen and for this
        // frame's screenshots alike.
        view.hasShadows = false;
        return;
    }
    const Transform& sun = view.light->transform();
    const Transform& eye = view.camera->transform();
    // A square box around a point ahead of the camera. For a shadow distance of 100 it reaches 60
    // to each side of a point 40 ahead, so along the view it spans from 20 behind the camera to
    // 100 in front. The depth range is then 300, and never less than 150.
    const float extent = m_quality.shadowDistance * 0.6f;
    const float range = std::max(150.0f, m_quality.shadowDistance * 3.0f);
    glm::vec3 center = eye.position() + eye.forward() * (m_quality.shadowDistance * 0.4f);
    // Move the shadow camera in whole texels so shadow edges do not crawl as the camera moves.
    const float texel = 2.0f * extent / static_cast<float>(size);
    const glm::vec3 right = sun.right(), up = sun.up(), forward = sun.forward();
    const float along = glm::dot(center, forward);
    // Rounds the centre down along the light's right and up axes only; moving it along forward
    // does not shift texels sideways. With an extent of 64 and 1024 texels, one texel is 0.125, so
    // 10.3 becomes 82 * 0.125 = 10.25. The sum rebuilds the point because the three axes are
    // perpendicular unit vectors.
    center = right * (std::floor(glm::dot(center, right) / texel) * texel) +
             up * (std::floor(glm::dot(center, up) / texel) * texel) + forward * along;
    // Placed half the range behind the centre, so casters between the light and the visible area
    // fall inside the depth range too.
    const glm::mat4 lightView = Camera::viewFromBasis(center - forward * (range * 0.5f), right, up, forward);
    const glm::mat4 lightProjection = glm::ortho(-extent, extent, -extent, extent, 0.1f, range);
    m_lightViewProjection = lightProjection * lightView;

    m_gl->shadowMap.bind();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both faces cast: thin props and open meshes still throw a shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves in stripes. It is switched off again below, or it would
    // shift the scene's own depths.
    glPolygonOffset(1.5f, 2.0f);
    program->use();
    program->set("uLightViewProjection", m_lightViewProjection);
    // Tested against the light's box, not the camera's view: a mesh out of sight can still throw a
    // shadow into the picture.
    const Frustum frustum(m_lightViewProjection);
    for (MeshRenderer* r : view.renderers) {
        if (!r->castShadows || r->material->isTransparent()) continue;
        const glm::mat4 model = r->transform().localToWorldMatrix();
        const Bounds& b = r->mesh->bounds();
        const glm::vec3 scale = glm::abs(r->transform().lossyScale());
        if (!frustum.isVisible(glm::vec3(model * glm::vec4(b.center(), 1.0f)),
                               glm::length(b.extents()) * std::max({scale.x, scale.y, scale.z})))
            continue;
        const GpuMesh* gpu = m_gl->resources.mesh(r->mesh);
        if (!gpu) continue;
        program->set("uModel", model);
        glBindVertexArray(gpu->vertexArray);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_stats.shadowDrawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    m_stats.hadShadows = true;
}

// ---------------------------------------------------------------------------------------------
// [sky and lines]

void Renderer::drawSky(const SceneView& view, const glm::mat4& projection) {
    const Material& sky = *view.settings->skybox;
    // A panorama material without a texture falls back to the plain sky variant.
    const bool isPanorama = sky.shader() == Material::Shader::SkyPanorama && sky.mainTexture();
    ShaderProgram* program = m_gl->sky.get(isPanorama ? 1u : 0u);
    if (!program) return;
    glm::mat4 rotationOnly = view.camera->viewMatrix();
    // Drops the camera's translation, so the sky turns with the view but never comes nearer as the
    // camera moves.
    rotationOnly[3] = glm::vec4(0, 0, 0, 1);
    // At the far plane: it shows only where the depth buffer is still clear.
    glEnable(GL_DEPTH_TEST);
    // Equality must pass: the sky's depth is the same 1.0 that the clear wrote, and a strict
    // comparison would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    program->use();
    program->set("uInverseViewProjection", glm::inverse(projection * rotationOnly));
    program->set("uTop", sky.getColor("_SkyTint"));
    program->set("uHorizon", sky.getColor("_HorizonColor"));
    program->set("uGround", sky.getColor("_GroundColor"));
    program->set("uTint", sky.color());
    program->set("uExposure", sky.hasProperty("_Exposure") ? sky.getFloat("_Exposure") : 1.0f);
    program->set("uRotation", glm::radians(sky.getFloat("_Rotation")));
    if (view.light) {
        program->set("uSunDirection", -glm::normalize(view.light->transform().forward()));
        // Brighter lights are capped at 1 here, so a strong light for the meshes does not
        // overdrive the sun in the sky.
        program->set("uSunColor", view.light->color * std::min(view.light->intensity, 1.0f));
    } else {
        program->set("uSunDirection", glm::vec3(0, 1, 0));
        program->set("uSunColor", glm::vec3(0.0f));
    }
    program->set("uPanoramaTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, isPanorama ? m_gl->resources.texture(*sky.mainTexture()) : 0);
    // Core OpenGL refuses to draw without a vertex array. This one has no attributes, so the sky
    // program has to place the three corners of its single triangle itself.
    glBindVertexArray(m_gl->emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Puts back the state that drawScene expects for the meshes after the sky.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void Renderer::drawLines(const glm::mat4& viewProjection) {
    const auto& segments = m_debugLines.segments();
    // The program is asked for only when there are lines, so a run that draws none never compiles
    // it.
    ShaderProgram* program = segments.empty() ? nullptr : m_gl->lines.get();
    if (!program) return;
    std::vector<LineVertex> vertices;
    vertices.reserve(segments.size() * 2);
    for (const auto& s : segments) {
        const std::uint32_t color = packColor(s.color);
        vertices.push_back({s.from, color});
        vertices.push_back({s.to, color});
    }
    program->use();
    program->set("uViewProjection", viewProjection);
    glBindVertexArray(m_gl->lineVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_gl->lineBuffer);
    // Replaces the whole buffer each time, so it fits any number of lines and the driver can
    // supply fresh storage instead of waiting for the card to finish with the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LineVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

// ---------------------------------------------------------------------------------------------
// [screenshots and presenting]

TextureRef Renderer::readScreen() const {
    // There is no GlState while the context is deferred or rendering is off, and no ready screen
    // before the first drawn frame.
    if (!m_gl || !m_gl->screen.isReady()) return nullptr;
    return Texture::create(m_gl->screen.width(), m_gl->screen.height(), m_gl->screen.readPixels());
}

void Renderer::writeCaptures() {
    for (Capture& capture : m_thisFrame) {
        // An enlarged picture has its own target, a normal one reads the screen, and an enlarged
        // one without a target failed in render().
        const RenderTarget* source =
            capture.target ? capture.target.get() : (capture.superSize == 1 ? &m_gl->screen : nullptr);
        if (!source) {
            Debug::logError("Screenshot '", capture.file.string(),
                            "' not written: its frame could not be made");
            continue;
        }
        // Read once, rows as OpenGL gives them; the encoder takes them bottom-up.
        const std::vector<std::uint8_t> pixels = source->readPixelsBottomUp();
        if (writePng(capture.file, PixelRows::bottomUp(pixels.data(), source->width(), source->height())))
            Debug::log("Screenshot saved to ", capture.file.string(), " (", source->width(), "x",
                       source->height(), ")");
    }
    // Also frees the enlarged targets, here where the context still exists.
    m_thisFrame.clear();
}

void Renderer::present(const ImDrawData* overlay) {
    if (m_window->isHeadless()) return;
    const glm::ivec2 size = m_window->drawableSize();
    m_gl->screen.blitToScreen(size.x, size.y);
    if (overlay) m_gl->gui.render(*overlay, size.x, size.y, m_gl->resources);
    m_window->setSwapInterval(m_engine.application().vSyncCount());
    m_window->swap();
}

void Renderer::measureFrame() {
    const FrameStats& stats = m_engine.frameStats();
    if (m_window->isSoftwareRasteriser()) {
        // A software rasteriser draws when it is made to finish: until then the frame is only a
        // list of commands. Finishing here leaves the wait for the display out of the measure.
        glFinish();
        m_adaptive.addFrame(std::chrono::duration<double>(FrameStats::Clock::now() - stats.frameStart()).count());
    } else if (stats.frameCount() > 0) {
        // A graphics card works beside the game; the frame before this one, waits included.
        m_adaptive.addFrame(stats.lastFrameSeconds());
    }
}

} // namespace engine
