#include "ShaderProgram.h"

#include "engine/core/Log.h"

#include "GlApi.h"
#include "ProgramCache.h"
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

namespace {

/// The compiler's or linker's message for a shader or a program.
template <class GetInteger, class GetLog>
std::string infoLog(GLuint object, GetInteger getInteger, GetLog getLog) {
    // GL counts the terminating null in this length and may report 0 when there is no message.
    // Keeping at least one zeroed byte makes the result an empty string then.
    GLint length = 0;
    getInteger(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(std::max(1, length)));
    getLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum kind, std::string_view source, std::string_view defines, std::string& error) {
    // GLSL wants #version first: the defines follow its line.
    const std::size_t afterVersion = source.substr(0, 9) == "#version " ? source.find('\n') + 1 : 0;
    // (A null part fails the compile, and an empty view may have no data.)
    // Where the GL speaks another dialect of the same language, its preamble replaces that line.
    const std::string_view versionLine = gl::kShaderPreamble.empty() ? source.substr(0, afterVersion) : gl::kShaderPreamble;
    const std::array<const char*, 3> parts{versionLine.data(), defines.empty() ? "" : defines.data(),
                                           source.data() + afterVersion};
    const std::array<GLint, 3> lengths{static_cast<GLint>(versionLine.size()), static_cast<GLint>(defines.size()),
                                       static_cast<GLint>(source.size() - afterVersion)};
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 3, parts.data(), lengths.data());
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (m_program) glDeleteProgram(m_program);
}

bool ShaderProgram::build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                          std::string& error, std::string_view defines, ProgramCache* cache) {
    // Everything the program is made from, which its kept entry must match.
    std::string source;
    if (cache && cache->isOn()) {
        source.append(gl::kShaderPreamble).append(1, '\0').append(defines).append(1, '\0');
        source.append(vertexSource).append(1, '\0').append(fragmentSource);
        if (const GLuint kept = cache->load(name, source)) {
            m_program = kept;
            return true;
        }
    }
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, defines, error);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + error;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, defines, error);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + error;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    if (cache) cache->prepare(program);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string(name) + " link: " + infoLog(program, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program);
        return false;
    }
    m_program = program;
    if (cache) cache->store(name, source, program);
    return true;
}

// The name is copied, but the sources and feature names are kept as pointers and views, so their
// text must outlive this object.
ShaderVariants::ShaderVariants(std::string_view name, const char* vertexSource, const char* fragmentSource,
                               std::vector<std::string_view> features)
    : m_name(name), m_vertexSource(vertexSource), m_fragmentSource(fragmentSource),
      m_featureNames(std::move(features)) {}

ShaderProgram* ShaderVariants::get(unsigned features) {
    for (const Variant& v : m_variants)
        if (v.features == features) return v.program.get();
    std::string defines, name = m_name;
    for (std::size_t bit = 0; bit < m_featureNames.size(); ++bit)
        if (features & (1u << bit)) {
            defines.append("#define ").append(m_featureNames[bit]).append("\n");
            name.append(" ").append(m_featureNames[bit]);
        }
    auto program = std::make_unique<ShaderProgram>();
    std::string error;
    if (!program->build(name, m_vertexSource, m_fragmentSource, error, defines, m_cache)) {
        Debug::logError("The ", name, " program cannot be built; what it draws is left out: ", error);
        program.reset();
    }
    return m_variants.emplace_back(Variant{features, std::move(program)}).program.get();
}

void ShaderProgram::use() const {
    glUseProgram(m_program);
}

int ShaderProgram::location(const char* uniform) {
    auto it = m_locations.find(std::string_view(uniform));
    if (it != m_locations.end()) return it->second;
    const int at = glGetUniformLocation(m_program, uniform);
    m_locations.emplace(uniform, at);
    return at;
}

void ShaderProgram::set(const char* u, int v) {
    glUniform1i(location(u), v);
}
void ShaderProgram::set(const char* u, float v) {
    glUniform1f(location(u), v);
}
void ShaderProgram::set(const char* u, const glm::vec2& v) {
    glUniform2fv(location(u), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* u, const glm::vec3& v) {
    glUniform3fv(location(u), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* u, const glm::vec4& v) {
    glUniform4fv(location(u), 1, glm::value_ptr(v));
}
// GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
void ShaderProgram::set(const char* u, const glm::mat3& v) {
    glUniformMatrix3fv(location(u), 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::set(const char* u, const glm::mat4& v) {
    glUniformMatrix4fv(location(u), 1, GL_FALSE, glm::value_ptr(v));
}

} // namespace engine
