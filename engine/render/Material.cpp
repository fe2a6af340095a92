/*
 * Holds a shader choice and its named values in three separate maps for floats, colours and
 * textures. Setters add or overwrite, and getters fall back to a default instead of failing. The
 * same name can exist in more than one map at once.
 */
#include "Material.h"

namespace engine {

Material::Material(Shader shader, const Color& color) : m_shader(shader) {
    setColor(color);
}

std::shared_ptr<Material> Material::create(Shader shader, const Color& color, std::string name) {
    auto material = std::make_shared<Material>(shader, color);
    material->name = std::move(name);
    return material;
}

std::shared_ptr<Material> Material::createSky(const Color& top, const Color& horizon, const Color& ground) {
    // White is only the base colour given to the constructor; the gradient itself comes from the
    // named properties set here.
    auto sky = create(Shader::SkyGradient, colors::white, "Sky");
    sky->setColor("_SkyTint", top);
    sky->setColor("_HorizonColor", horizon);
    sky->setColor("_GroundColor", ground);
    sky->setFloat("_Exposure", 1.0f);
    sky->setFloat("_Rotation", 0.0f);
    return sky;
}

std::shared_ptr<Material> Material::clone() const {
    // Texture references are copied, not the pictures, so both materials point at the same
    // textures.
    return std::make_shared<Material>(*this);
}

void Material::setFloat(std::string_view property, float value) {
    m_floats.insert_or_assign(std::string(property), value);
}

float Material::getFloat(std::string_view property) const {
    auto it = m_floats.find(property);
    // A missing float reads as 0, just like a stored 0; hasProperty tells them apart. Missing
    // colours read as white.
    return it == m_floats.end() ? 0.0f : it->second;
}

void Material::setColor(std::string_view property, const Color& value) {
    m_colors.insert_or_assign(std::string(property), value);
}

Color Material::getColor(std::string_view property) const {
    auto it = m_colors.find(property);
    return it == m_colors.end() ? colors::white : it->second;
}

void Material::setTexture(std::string_view property, TextureRef texture) {
    m_textures.insert_or_assign(std::string(property), std::move(texture));
}

TextureRef Material::getTexture(std::string_view property) const {
    auto it = m_textures.find(property);
    return it == m_textures.end() ? nullptr : it->second;
}

bool Material::hasProperty(std::string_view property) const {
    // Presence is what counts: a texture property set to null is still reported, although
    // getTexture returns null for it.
    return m_floats.find(property) != m_floats.end() || m_colors.find(property) != m_colors.end() ||
           m_textures.find(property) != m_textures.end();
}

} // namespace engine
