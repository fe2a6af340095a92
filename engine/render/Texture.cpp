#include "Texture.h"

#include "PngWriter.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stb_image.h>

namespace engine {

namespace {

// The counter is atomic, so textures made on different threads still get different ids. Numbers
// start at 1 and are not handed out again when a texture dies.
std::uint64_t nextTextureId() {
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

} // namespace

// setPixels() raises the version as for an edit; setting it back makes a new texture start at 1.
Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba) : m_id(nextTextureId()) {
    setPixels(width, height, std::move(rgba));
    m_version = 1;
}

std::shared_ptr<Texture> Texture::create(int width, int height, std::vector<std::uint8_t> rgba) {
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::later(int width, int height, std::function<std::vector<std::uint8_t>()> make) {
    auto texture = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{});
    texture->m_width = std::max(1, width);
    texture->m_height = std::max(1, height);
    texture->m_pixels = {}; // made with the picture
    texture->m_make = std::move(make);
    return texture;
}

void Texture::makePixels() const {
    m_pixels = m_make();
    m_pixels.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0);
    m_make = nullptr;
}

void Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    m_make = nullptr;
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_pixels = std::move(rgba);
    m_pixels.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0);
    ++m_version;
}

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image convert to four channels whatever the file holds; `channels`
    // receives the file's own count.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        Debug::logError("Texture '", file.string(), "' could not be loaded: ", stbi_failure_reason());
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(data,
                                   data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // The pixels have been copied by now, and stb_image's buffer must be released with its own
    // function.
    stbi_image_free(data);
    auto texture = create(w, h, std::move(rgba));
    // "art/grass.png" gives the name "grass".
    texture->name = file.stem().string();
    return texture;
}

std::shared_ptr<Texture> Texture::solid(const Color& color, int size) {
    const std::uint32_t packed = packColor(color);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    // Byte c of the packed colour becomes channel c, so the lowest byte is red.
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            rgba[i + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(packed >> (8 * c));
    return create(size, size, std::move(rgba));
}

std::shared_ptr<Texture> Texture::checker(int size, int cells, const Color& a, const Color& b) {
    size = std::max(1, size);
    cells = std::max(1, cells);
    const std::uint32_t pa = packColor(a), pb = packColor(b);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Integer division finds the cell. With size 4 and cells 2, x = 1 is in column 0 and x
            // = 2 in column 1; an even sum of column and row takes `a`, an odd one `b`.
            const bool odd = ((x * cells / size) + (y * cells / size)) % 2 != 0;
            const std::uint32_t p = odd ? pb : pa;
            std::size_t at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
                4;
            for (int c = 0; c < 4; ++c)
                rgba[at + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(p >> (8 * c));
        }
    auto texture = create(size, size, std::move(rgba));
    // Linear filtering would blur the edges between cells.
    texture->filter = Filter::Nearest;
    return texture;
}

Color Texture::pixel(int x, int y) const {
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
    return colorFromBytes(pixels()[at], pixels()[at + 1], pixels()[at + 2], pixels()[at + 3]);
}

float Texture::alphaAt(glm::vec2 uv) const {
    // NaN and infinity read as 0, since converting them to an integer below would be undefined.
    const float u = std::isfinite(uv.x) ? std::clamp(uv.x, 0.0f, 1.0f) : 0.0f;
    const float v = std::isfinite(uv.y) ? std::clamp(uv.y, 0.0f, 1.0f) : 0.0f;
    // u = 1 would land one past the last column, hence the min. For rows, a height of 4 and v =
    // 0.75 give row 1, and v = 0 is held to row 3.
    const int x = std::min(m_width - 1, static_cast<int>(u * static_cast<float>(m_width)));
    // Rows are stored from the top; v runs from the bottom.
    const int y = std::min(m_height - 1, static_cast<int>((1.0f - v) * static_cast<float>(m_height)));
    return pixel(x, y).a;
}

bool Texture::savePng(const std::filesystem::path& file) const {
    return writePng(file, PixelRows::topDown(pixels().data(), m_width, m_height));
}

} // namespace engine
