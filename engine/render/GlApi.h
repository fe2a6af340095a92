#pragma once
// The OpenGL functions the renderer calls: OpenGL 3.3 core through epoxy on the desktop, OpenGL
// ES 3.0 (WebGL 2) in the browser. The renderer is written to what both have; the few places
// where they differ say so here.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <string_view>

namespace engine::gl {
/// The shaders are written in GLSL 3.30; WebGL 2 compiles the same text as GLSL ES 3.00 under
/// this first line and default precisions.
constexpr std::string_view kShaderPreamble = "#version 300 es\n"
                                             "precision highp float;\n"
                                             "precision highp int;\n"
                                             "precision highp sampler2DShadow;\n";
constexpr bool kIsEs = true;
} // namespace engine::gl

// ES 3.0 has no base vertex; the UI's draw lists never use one (each list's vertices start at 0).
inline void glDrawElementsBaseVertex(GLenum mode, GLsizei count, GLenum type, const void* indices, GLint) {
    glDrawElements(mode, count, type, indices);
}
#else
#include <epoxy/gl.h>

#include <string_view>

namespace engine::gl {
constexpr std::string_view kShaderPreamble; // the shaders' own #version line stands
constexpr bool kIsEs = false;
} // namespace engine::gl
#endif
