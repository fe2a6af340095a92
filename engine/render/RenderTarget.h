#pragma once
// RenderTarget: an offscreen framebuffer. A colour target has an RGBA8 colour buffer (a texture,
// or multisampled storage for anti-aliasing) and a depth buffer; a colour-only target gets its
// depth buffer only once something is drawn into it with depth (attachDepth); a depth target is a
// depth texture for the shadow map.

#include <cstdint>
#include <vector>

namespace engine {

class RenderTarget {
public:
    enum class Kind { ColorAndDepth, ColorOnly, DepthOnly };

    explicit RenderTarget(Kind kind = Kind::ColorAndDepth) : m_kind(kind) {}
    ~RenderTarget() { release(); }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// (Re)creates the buffers when the size or sample count differs; false when the driver
    /// refuses the combination.
    bool ensure(int width, int height, int samples = 0);
    void release();
    void bind() const;
    /// Gives a colour-only target the depth buffer of its size and samples, from now until it is
    /// made again; false when the driver refuses it.
    bool attachDepth();

    /// Copies the colour into `target` (resolving samples, scaling with filtering as needed).
    void blitTo(const RenderTarget& target) const;
    /// Copies the colour into the window's framebuffer of the given size.
    void blitToScreen(int width, int height) const;
    /// RGBA8 rows from the top.
    std::vector<std::uint8_t> readPixels() const;
    /// RGBA8 rows from the bottom, as OpenGL reads them (no copy to turn them over).
    std::vector<std::uint8_t> readPixelsBottomUp() const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int samples() const { return m_samples; }
    unsigned framebuffer() const { return m_framebuffer; }
    /// The colour texture (not for multisampled targets) or the depth texture.
    unsigned texture() const { return m_texture; }
    bool isReady() const { return m_framebuffer != 0; }

private:
    /// A depth buffer of the target's size and samples, attached to its bound framebuffer.
    void makeDepthBuffer();

    Kind m_kind;
    int m_width = 0;
    int m_height = 0;
    int m_samples = 0;
    unsigned m_framebuffer = 0;
    unsigned m_texture = 0;
    unsigned m_colorBuffer = 0;
    unsigned m_depthBuffer = 0;
};

} // namespace engine
