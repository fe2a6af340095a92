#pragma once
// ShaderProgram: a linked GLSL program and the locations of its uniforms, looked up once.

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; false, with the compiler's message in `error`, when it fails.
    /// `defines` (lines such as "#define WITH_SHADOWS\n") go in after each source's #version line.
    bool build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               std::string& error, std::string_view defines = {});
    void use() const;
    bool isReady() const { return m_program != 0; }

    int location(const char* uniform);
    void set(const char* uniform, int value);
    void set(const char* uniform, float value);
    void set(const char* uniform, const glm::vec2& value);
    void set(const char* uniform, const glm::vec3& value);
    void set(const char* uniform, const glm::vec4& value);
    void set(const char* uniform, const glm::mat3& value);
    void set(const char* uniform, const glm::mat4& value);

private:
    unsigned m_program = 0;
    std::unordered_map<const char*, int> m_locations;
};

/// A program built the first time a frame draws with it, so that a frame compiles only what it
/// uses (the software rasteriser compiles each program again for every state it is drawn in).
class LazyShaderProgram {
public:
    LazyShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource,
                      std::string_view defines = {})
        : m_name(name), m_vertexSource(vertexSource), m_fragmentSource(fragmentSource), m_defines(defines) {}

    /// The program, built on the first call; nothing, with one error line, when it cannot be.
    ShaderProgram* get();

private:
    std::string m_name;
    const char* m_vertexSource;
    const char* m_fragmentSource;
    std::string m_defines;
    ShaderProgram m_program;
    bool m_isTried = false;
};

} // namespace engine
