/*
 * Declares the shader sources by name, so that code which builds programs includes no GLSL text;
 * the strings themselves are defined once, in Shaders.cpp.
 */
#pragma once
// The GLSL 3.30 sources of the renderer's programs.

namespace engine::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
extern const char* const kGuiVertex;
extern const char* const kGuiFragment;

} // namespace engine::shaders
