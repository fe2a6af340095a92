#include "UiFonts.h"

#include "engine/core/Log.h"

#include <imgui.h>
#include <imgui_internal.h>

// Dear ImGui's own copy of stb_truetype, private to this file, so the measures below come from
// the same code as the ones its atlas builder works out.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <imstb_truetype.h>
#pragma GCC diagnostic pop

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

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

struct FontFile {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
};

/// A font file's bytes, read once per process and kept for every atlas that uses them.
// Engines may run on threads of their own: the files, the shared atlas and its texture are read
// and made under this lock. Once made, none of them changes.
std::mutex& fontsMutex() {
    static std::mutex mutex;
    return mutex;
}

const FontFile* fontData(const std::filesystem::path& file) {
    std::lock_guard lock(fontsMutex());
    static std::map<std::filesystem::path, FontFile> files;
    auto [it, isNew] = files.try_emplace(file);
    if (isNew) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        std::ifstream in(file, std::ios::binary);
        if (!ec && in) {
            it->second.bytes = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
            if (in.read(it->second.bytes.get(), static_cast<std::streamsize>(size))) it->second.size = size;
        }
    }
    return it->second.size == 0 ? nullptr : &it->second;
}

// Latin with accents, general punctuation (dashes, quotes, ellipsis) and the euro sign.
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x205E, 0x20AC, 0x20AC, 0};

bool buildMeasuresOnly(ImFontAtlas* atlas) { return UiFonts::buildMeasures(*atlas); }
const ImFontBuilderIO kMeasuresOnly{&buildMeasuresOnly};

} // namespace

UiFonts& UiFonts::shared() {
    // Never destroyed: freeing the atlas at exit is work for nothing.
    static UiFonts* fonts = new UiFonts;
    return *fonts;
}

bool UiFonts::addFonts(ImFontAtlas& atlas, ImFont* (&fonts)[2][kSizes], const float (&sizes)[kSizes]) {
    const std::filesystem::path files[2] = {findFont("DejaVuSans.ttf"), findFont("DejaVuSans-Bold.ttf")};
    for (int style = 0; style < 2; ++style) {
        const std::filesystem::path& file = files[style].empty() ? files[0] : files[style];
        const FontFile* data = file.empty() ? nullptr : fontData(file);
        for (int i = 0; i < kSizes; ++i) {
            if (!data) break;
            ImFontConfig config;
            config.OversampleH = 2;
            config.OversampleV = 1;
            // Handed over as the atlas's own, so it takes no copy; then taken back, so it never
            // frees what every size and every atlas share.
            config.FontDataOwnedByAtlas = true;
            fonts[style][i] = atlas.AddFontFromMemoryTTF(data->bytes.get(), static_cast<int>(data->size), sizes[i],
                                                         &config, kRanges);
            atlas.ConfigData.back().FontDataOwnedByAtlas = false;
        }
    }
    return fonts[0][0] != nullptr;
}

bool UiFonts::buildMeasures(ImFontAtlas& atlas) {
    // What the stb_truetype builder gives each font and glyph, without packing or drawing any:
    // the same scale, ascent and descent, the glyphs present in the file in code-point order,
    // each with its advance. The pictures come from a full build (texture()).
    for (ImFontConfig& config : atlas.ConfigData) {
        const auto* bytes = static_cast<const unsigned char*>(config.FontData);
        stbtt_fontinfo info;
        if (!stbtt_InitFont(&info, bytes, stbtt_GetFontOffsetForIndex(bytes, config.FontNo))) return false;
        const float scale = config.SizePixels > 0 ? stbtt_ScaleForPixelHeight(&info, config.SizePixels)
                                                  : stbtt_ScaleForMappingEmToPixels(&info, -config.SizePixels);
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        ImFont* font = config.DstFont;
        ImFontAtlasBuildSetupFont(&atlas, font, &config,
                                  ImFloor(static_cast<float>(ascent) * scale + (ascent > 0 ? +1.0f : -1.0f)),
                                  ImFloor(static_cast<float>(descent) * scale + (descent > 0 ? +1.0f : -1.0f)));
        const ImWchar* ranges = config.GlyphRanges ? config.GlyphRanges : atlas.GetGlyphRangesDefault();
        for (const ImWchar* range = ranges; range[0] && range[1]; range += 2)
            for (unsigned int codepoint = range[0]; codepoint <= range[1]; ++codepoint) {
                const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
                if (!glyph) continue;
                int advance = 0, leftBearing = 0;
                stbtt_GetGlyphHMetrics(&info, glyph, &advance, &leftBearing);
                font->AddGlyph(&config, static_cast<ImWchar>(codepoint), 0, 0, 0, 0, 0, 0, 0, 0,
                               scale * static_cast<float>(advance));
            }
    }
    for (ImFont* font : atlas.Fonts) font->BuildLookupTable();
    atlas.TexReady = true;
    return true;
}

UiFonts::UiFonts() : m_atlas(IM_NEW(ImFontAtlas)()) {
    // The atlas is as tall as its glyphs need, not rounded up to a power of two: the rows past
    // the last glyph would be texture memory that nothing ever reads.
    m_atlas->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    if (!addFonts(*m_atlas, m_fonts, m_sizes)) {
        Debug::logWarning("UI: the DejaVu fonts are not installed; texts use the built-in pixel font");
        ImFont* fallback = m_atlas->AddFontDefault();
        for (auto& style : m_fonts)
            for (auto& f : style)
                f = fallback;
        for (auto& s : m_sizes)
            s = 13.0f;
        m_atlas->Build();
        return;
    }
    // The layout needs only the glyphs' measures; the glyphs are drawn into the atlas when the
    // first picture needs its texture.
    m_atlas->FontBuilderIO = &kMeasuresOnly;
    m_atlas->Build();
}

UiFonts::~UiFonts() {
    IM_DELETE(m_atlas);
}

const TextureRef& UiFonts::texture() {
    std::lock_guard lock(fontsMutex());
    if (m_texture) return m_texture;
    // The full build: the same fonts and measures, now with every glyph drawn.
    m_atlas->FontBuilderIO = nullptr;
    m_atlas->ClearTexData();
    // The glyphs come as coverage only; they are widened to white with that alpha straight into
    // the texture's own pixels, so no second full-colour copy of the atlas is ever made.
    unsigned char* coverage = nullptr;
    int width = 0, height = 0;
    m_atlas->GetTexDataAsAlpha8(&coverage, &width, &height);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> rgba(count * 4, 0xff);
    for (std::size_t i = 0; i < count; ++i)
        rgba[i * 4 + 3] = coverage[i];
    m_texture = Texture::create(width, height, std::move(rgba));
    m_texture->name = "UI font atlas";
    m_texture->hasMipmaps = false;
    m_texture->wrap = Texture::Wrap::Clamp;
    m_atlas->SetTexID(static_cast<ImTextureID>(m_texture.get()));
    m_atlas->ClearTexData();
    return m_texture;
}

ImFont* UiFonts::font(float pixelSize, bool isBold) const {
    const int style = isBold ? 1 : 0;
    // Scaling a larger rendering down keeps edges crisp; scaling up blurs them.
    for (int i = 0; i < kSizes; ++i)
        if (m_sizes[i] >= pixelSize * 0.9f) return m_fonts[style][i];
    return m_fonts[style][kSizes - 1];
}

} // namespace engine
