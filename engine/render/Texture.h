#pragma once
// Texture: an RGBA8 picture kept in memory (rows top-down), loaded from a PNG or JPEG, made in
// code, or built from a downloaded image. The renderer uploads it when first drawn and again
// whenever its version changes; the UI reads its alpha for click masks.

#include "Color.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    enum class Filter { Linear, Nearest };
    enum class Wrap { Repeat, Clamp };

    /// `rgba` holds width × height × 4 bytes, rows from the top; a short buffer is padded with
    /// transparent black.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    static std::shared_ptr<Texture> create(int width, int height, std::vector<std::uint8_t> rgba);
    /// A picture made in code when it is first read (uploaded for drawing, sampled, saved): a
    /// run that never draws it never makes it. `make` returns width × height × 4 bytes.
    static std::shared_ptr<Texture> later(int width, int height, std::function<std::vector<std::uint8_t>()> make);
    /// Nothing, with an error line, when the file is missing or not a picture.
    static std::shared_ptr<Texture> load(const std::filesystem::path& file);
    static std::shared_ptr<Texture> solid(const Color& color, int size = 1);
    static std::shared_ptr<Texture> checker(int size, int cells, const Color& a, const Color& b);

    int width() const { return m_width; }
    int height() const { return m_height; }
    glm::ivec2 size() const { return {m_width, m_height}; }
    const std::vector<std::uint8_t>& pixels() const {
        if (m_make) makePixels();
        return m_pixels;
    }
    /// Edits in place; call markChanged() afterwards so the renderer uploads again.
    std::vector<std::uint8_t>& mutablePixels() {
        if (m_make) makePixels();
        return m_pixels;
    }
    void setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    void markChanged() { ++m_version; }

    Color pixel(int x, int y) const;
    /// Alpha at texture coordinates (0,0 bottom-left, 1,1 top-right), clamped to the edges.
    float alphaAt(glm::vec2 uv) const;

    /// Writes a PNG; false, with an error line, when the file cannot be written.
    bool savePng(const std::filesystem::path& file) const;

    std::uint64_t id() const { return m_id; }
    std::uint64_t version() const { return m_version; }

    std::string name;
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Repeat;
    bool hasMipmaps = true;

private:
    void makePixels() const;

    int m_width;
    int m_height;
    mutable std::vector<std::uint8_t> m_pixels;
    // Set until a picture made in code is first read.
    mutable std::function<std::vector<std::uint8_t>()> m_make;
    std::uint64_t m_id;
    std::uint64_t m_version = 1;
};

using TextureRef = std::shared_ptr<Texture>;

} // namespace engine
