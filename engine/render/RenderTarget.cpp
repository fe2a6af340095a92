#include "RenderTarget.h"

#include "GlApi.h"

#include <cstring>

namespace engine {

namespace {

/// A texture of this size and format, filtered, with the given edge wrap.
GLuint makeTexture(GLint internalFormat, GLenum format, GLenum type, int width, int height, GLint wrap) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The null pointer reserves storage without filling it; the contents are undefined until
    // something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
    // The default minifying filter expects mipmaps, and with only level 0 present the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}

} // namespace

bool RenderTarget::ensure(int width, int height, int samples) {
    if (m_framebuffer && width == m_width && height == m_height && samples == m_samples) return true;
    release();
    m_width = width;
    m_height = height;
    m_samples = samples;
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    if (m_kind == Kind::DepthOnly) {
        // 16 bits of depth: a step of the light's range is a fraction of the smallest shadow
        // bias (a thousandth of the range), and the map takes half the memory of 24 bits.
        // Outside the map is lit: a border of the farthest depth.
#ifdef __EMSCRIPTEN__
        // ES 3.0 has no border: outside the map takes the depth at its edge.
        m_texture = makeTexture(GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, width, height,
                                GL_CLAMP_TO_EDGE);
#else
        m_texture = makeTexture(GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, width, height,
                                GL_CLAMP_TO_BORDER);
        const float border[] = {1.0f, 1.0f, 1.0f, 1.0f};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
#endif
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_texture, 0);
        const GLenum noColour = GL_NONE;
        glDrawBuffers(1, &noColour);
        glReadBuffer(GL_NONE);
    } else {
        if (samples > 0) {
            glGenRenderbuffers(1, &m_colorBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
        } else {
            m_texture = makeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
        }
        if (m_kind == Kind::ColorAndDepth) makeDepthBuffer();
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) release();
    return complete;
}

void RenderTarget::makeDepthBuffer() {
    glGenRenderbuffers(1, &m_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
    if (m_samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_DEPTH24_STENCIL8, m_width, m_height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_width, m_height);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
}

bool RenderTarget::attachDepth() {
    if (!m_framebuffer || m_kind == Kind::DepthOnly) return false;
    if (m_depthBuffer) return true;
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    makeDepthBuffer();
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &m_depthBuffer);
        m_depthBuffer = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void RenderTarget::release() {
    if (m_texture) glDeleteTextures(1, &m_texture);
    if (m_colorBuffer) glDeleteRenderbuffers(1, &m_colorBuffer);
    if (m_depthBuffer) glDeleteRenderbuffers(1, &m_depthBuffer);
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    // Zeroed names make a second release harmless and force ensure() to build anew.
    m_texture = m_colorBuffer = m_depthBuffer = m_framebuffer = 0;
    m_width = m_height = m_samples = 0;
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // The viewport is not put back by the other methods, so whoever draws to the screen next has
    // to set its own.
    glViewport(0, 0, m_width, m_height);
}

void RenderTarget::blitTo(const RenderTarget& target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.m_framebuffer);
    // At equal sizes each pixel maps to exactly one other, so no filtering is wanted; linear
    // smooths the picture when it is scaled.
    const bool sameSize = m_width == target.m_width && m_height == target.m_height;
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, target.m_width, target.m_height, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::blitToScreen(int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTarget::readPixelsBottomUp() const {
    const std::size_t row = static_cast<std::size_t>(m_width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(m_height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    // Packs rows without padding, matching the buffer of width × height × 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return bottomUp;
}

std::vector<std::uint8_t> RenderTarget::readPixels() const {
    const std::size_t row = static_cast<std::size_t>(m_width) * 4;
    const std::vector<std::uint8_t> bottomUp = readPixelsBottomUp();
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // OpenGL returns the bottom row first, so the rows are copied in reverse: at height 3, row 0
    // comes from row 2 and row 1 stays in place.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(m_height - 1 - y) * row, row);
    return topDown;
}

} // namespace engine
