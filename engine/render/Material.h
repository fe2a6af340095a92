#pragma once
// Material: how a surface looks. A shader kind, the main colour ("_Color") and main texture
// ("_MainTex"), and any number of named float, colour and texture parameters that shaders and
// game code read and write by name (the sky's "_Rotation", for instance). Materials are shared:
// every renderer holding the same one changes with it.

#include "Color.h"
#include "Texture.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Material {
public:
    enum class Shader {
        Lit,         ///< diffuse light, shadows and fog
        Unlit,       ///< colour × texture only, still fogged
        SkyGradient, ///< sky: "_SkyTint" above, "_HorizonColor", "_GroundColor" below, "_Exposure"
        SkyPanorama, ///< sky: an equirectangular "_MainTex" tinted by "_Color", "_Exposure"
    };

    explicit Material(Shader shader = Shader::Lit, const Color& color = colors::white);
    static std::shared_ptr<Material> create(Shader shader = Shader::Lit, const Color& color = colors::white,
                                            std::string name = {});
    /// A gradient sky; "_Rotation" (degrees about the vertical axis) starts at 0.
    static std::shared_ptr<Material> createSky(const Color& top, const Color& horizon, const Color& ground);
    std::shared_ptr<Material> clone() const;

    Shader shader() const { return m_shader; }
    void setShader(Shader shader) { m_shader = shader; }
    bool isSky() const { return m_shader == Shader::SkyGradient || m_shader == Shader::SkyPanorama; }
    /// Drawn after the opaque pass with blending, when the main colour is see-through.
    bool isTransparent() const { return color().a < 0.999f; }

    Color color() const { return getColor("_Color"); }
    void setColor(const Color& color) { setColor("_Color", color); }
    TextureRef mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(TextureRef texture) { setTexture("_MainTex", std::move(texture)); }

    void setFloat(std::string_view property, float value);
    /// 0 for a parameter never set.
    float getFloat(std::string_view property) const;
    void setColor(std::string_view property, const Color& value);
    /// White for "_Color" and for colours never set.
    Color getColor(std::string_view property) const;
    void setTexture(std::string_view property, TextureRef texture);
    TextureRef getTexture(std::string_view property) const;
    bool hasProperty(std::string_view property) const;

    /// Tiling and offset of the main texture.
    glm::vec2 mainTextureScale{1.0f, 1.0f};
    glm::vec2 mainTextureOffset{0.0f, 0.0f};
    std::string name;

private:
    Shader m_shader;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, TextureRef, std::less<>> m_textures;
};

using MaterialRef = std::shared_ptr<Material>;

} // namespace engine
