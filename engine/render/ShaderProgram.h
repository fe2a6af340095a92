#pragma once
// ShaderProgram: a linked GLSL program and the locations of its uniforms, looked up once.

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class ProgramCache;

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; false, with the compiler's message in `error`, when it fails.
    /// `defines` (lines such as "#define WITH_SHADOWS\n") go in after each source's #version line.
    /// With a cache, a program kept by an earlier run is taken from it instead, and one built
    /// here is kept.
    bool build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               std::string& error, std::string_view defines = {}, ProgramCache* cache = nullptr);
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
    /// Looked up by the name's text (two spellings of a name at different addresses are one
    /// uniform), without making a string on each call.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    unsigned m_program = 0;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> m_locations;
};

/// The variants of one program, each built the first time a frame draws with it, so that a
/// frame compiles only what it uses: a feature a frame does not use is compiled out rather than
/// switched off by a uniform (the software rasteriser compiles every branch, again for each
/// state a program is drawn in).
class ShaderVariants {
public:
    /// `features[i]` is the name defined in the sources when bit i of a variant is set.
    ShaderVariants(std::string_view name, const char* vertexSource, const char* fragmentSource,
                   std::vector<std::string_view> features = {});

    /// The variant with these feature bits, built on the first call; nothing, with one error
    /// line, when it cannot be built.
    ShaderProgram* get(unsigned features = 0);
    /// Where built variants are kept between runs (none: built from source every run).
    void setCache(ProgramCache* cache) { m_cache = cache; }

private:
    struct Variant {
        unsigned features;
        std::unique_ptr<ShaderProgram> program; ///< empty when it could not be built
    };
    std::string m_name;
    const char* m_vertexSource;
    const char* m_fragmentSource;
    std::vector<std::string_view> m_featureNames;
    std::vector<Variant> m_variants;
    ProgramCache* m_cache = nullptr;
};

} // namespace engine
