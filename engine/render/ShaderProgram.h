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
    bool build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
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

} // namespace engine
