#include "GuiRenderer.h"

#include "Shaders.h"

#include "GlApi.h"
#include <glm/gtc/matrix_transform.hpp>
#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace engine {

GuiRenderer::~GuiRenderer() {
    if (m_vertexArray) glDeleteVertexArrays(1, &m_vertexArray);
    if (m_vertexBuffer) glDeleteBuffers(1, &m_vertexBuffer);
    if (m_indexBuffer) glDeleteBuffers(1, &m_indexBuffer);
}

bool GuiRenderer::init(std::string& error, ProgramCache* programs) {
    if (!m_program.build("ui", shaders::kGuiVertex, shaders::kGuiFragment, error, {}, programs)) return false;
    m_white = Texture::solid(colors::white);
    m_white->hasMipmaps = false;
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    return true;
}

void GuiRenderer::render(const ImDrawData& data, int width, int height, GpuResources& resources) {
    if (data.DisplaySize.x <= 0.0f || data.DisplaySize.y <= 0.0f || data.CmdListsCount == 0) return;
    // Converts UI units to framebuffer pixels: a display 800 wide drawn into 1600 pixels gives 2.
    // Only the clip rectangles need it, since the projection stretches the vertices by itself.
    const float scaleX = static_cast<float>(width) / data.DisplaySize.x;
    const float scaleY = static_cast<float>(height) / data.DisplaySize.y;

    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);

    m_program.use();
    const float left = data.DisplayPos.x, top = data.DisplayPos.y;
    // Bottom and top are passed so that y grows downwards, as in the draw data.
    m_program.set("uProjection",
                  glm::ortho(left, left + data.DisplaySize.x, top + data.DisplaySize.y, top, -1.0f, 1.0f));
    m_program.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);

    // ImDrawIdx can be configured as 16 or 32 bits wide, so the type follows its size.
    constexpr GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->VtxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // Commands that carry a callback are skipped, and the callback is not run.
            if (cmd.UserCallback) continue;
            const float x0 = (cmd.ClipRect.x - left) * scaleX, y0 = (cmd.ClipRect.y - top) * scaleY;
            const float x1 = (cmd.ClipRect.z - left) * scaleX, y1 = (cmd.ClipRect.w - top) * scaleY;
            // An empty rectangle shows nothing, and a negative size would be an OpenGL error in
            // glScissor.
            if (x1 <= x0 || y1 <= y0) continue;
            // The framebuffer's rows run from the bottom.
            glScissor(static_cast<GLint>(std::floor(x0)),
                      static_cast<GLint>(std::floor(static_cast<float>(height) - y1)),
                      static_cast<GLsizei>(std::ceil(x1 - x0)), static_cast<GLsizei>(std::ceil(y1 - y0)));
            const auto* texture = static_cast<const Texture*>(cmd.GetTexID());
            // The lookup may upload, which binds to the active unit; unit 0 was selected above, so
            // no other unit's binding is disturbed.
            glBindTexture(GL_TEXTURE_2D, resources.texture(texture ? *texture : *m_white));
            // Indices count from the command's own first vertex, so VtxOffset is added to each;
            // IdxOffset counts indices and becomes a byte offset.
            glDrawElementsBaseVertex(
                GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                reinterpret_cast<void*>(static_cast<std::uintptr_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)),
                static_cast<GLint>(cmd.VtxOffset));
        }
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void GuiRenderer::drawFullScreen(unsigned texture, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // A scissor rectangle left enabled would cut the copy down to part of the target.
    glDisable(GL_SCISSOR_TEST);
    m_program.use();
    // Positions and texture coordinates both run from the top-left corner, as the UI's do.
    m_program.set("uProjection", glm::ortho(0.0f, 1.0f, 1.0f, 0.0f, -1.0f, 1.0f));
    m_program.set("uTexture", 0);
    constexpr ImU32 white = 0xffffffffu;
    const ImDrawVert corners[4] = {
        {{0, 0}, {0, 0}, white}, {{1, 0}, {1, 0}, white}, {{1, 1}, {1, 1}, white}, {{0, 1}, {0, 1}, white}};
    // Two triangles share the diagonal from corner 0 to corner 2. With culling off, their winding
    // does not matter.
    const ImDrawIdx indices[6] = {0, 1, 2, 0, 2, 3};
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, 6, sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

} // namespace engine
