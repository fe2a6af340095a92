#include "UiFonts.h"

#include "engine/core/Log.h"

#include <imgui.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

std::filesystem::path findFont(const char* file) {
    std::vector<std::filesystem::path> folders;
    if (const char* dir = std::getenv("STUNTDRIVE_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/local/share/fonts");
    for (const auto& folder : folders) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / file, ec)) return folder / file;
    }
    return {};
}

} // namespace

UiFonts& UiFonts::shared() {
    static UiFonts fonts;
    return fonts;
}

UiFonts::UiFonts() : m_atlas(IM_NEW(ImFontAtlas)()) {
    // Latin with accents, general punctuation (dashes, quotes, ellipsis) and the euro sign.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2010, 0x205E, 0x20AC, 0x20AC, 0};
    const std::filesystem::path files[2] = {findFont("DejaVuSans.ttf"), findFont("DejaVuSans-Bold.ttf")};
    for (int style = 0; style < 2; ++style) {
        const std::filesystem::path& file = files[style].empty() ? files[0] : files[style];
        for (int i = 0; i < kSizes; ++i) {
            if (file.empty()) break;
            ImFontConfig config;
            config.OversampleH = 2;
            config.OversampleV = 1;
            m_fonts[style][i] =
                m_atlas->AddFontFromFileTTF(file.string().c_str(), m_sizes[i], &config, ranges);
        }
    }
    if (!m_fonts[0][0]) {
        Debug::logWarning("UI: the DejaVu fonts are not installed; texts use the built-in pixel font");
        ImFont* fallback = m_atlas->AddFontDefault();
        for (auto& style : m_fonts)
            for (auto& f : style)
                f = fallback;
        for (auto& s : m_sizes)
            s = 13.0f;
    }
    // The layout needs only the glyphs' measures; the texture waits for the first picture.
    m_atlas->Build();
}

const TextureRef& UiFonts::texture() {
    if (m_texture) return m_texture;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    m_atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    m_texture = Texture::create(width, height, std::vector<std::uint8_t>(pixels, pixels + bytes));
    m_texture->name = "UI font atlas";
    m_texture->hasMipmaps = false;
    m_texture->wrap = Texture::Wrap::Clamp;
    m_atlas->SetTexID(static_cast<ImTextureID>(m_texture.get()));
    m_atlas->ClearTexData();
    return m_texture;
}

UiFonts::~UiFonts() {
    IM_DELETE(m_atlas);
}

ImFont* UiFonts::font(float pixelSize, bool isBold) const {
    const int style = isBold ? 1 : 0;
    // Scaling a larger rendering down keeps edges crisp; scaling up blurs them.
    for (int i = 0; i < kSizes; ++i)
        if (m_sizes[i] >= pixelSize * 0.9f) return m_fonts[style][i];
    return m_fonts[style][kSizes - 1];
}

} // namespace engine
