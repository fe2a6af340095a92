// The UI's fonts: the measures-only build the layout runs on must measure every text exactly as
// the full build the pictures are drawn with, or a layout would change at the first picture.

#include "engine/ui/UiFonts.h"

#include <gtest/gtest.h>
#include <imgui.h>

namespace {

using engine::UiFonts;

// One font atlas with its fonts, indexed by style and then by size. The atlas owns the ImFont
// objects, so the pointers are valid only as long as it lives.
struct Atlas {
    ImFontAtlas atlas;
    ImFont* fonts[2][UiFonts::kSizes] = {};
    static constexpr float kSizes[UiFonts::kSizes] = {16.0f, 32.0f, 64.0f};

    // A non-fatal check, because GoogleTest's ASSERT macros cannot be used in a constructor.
    Atlas() { EXPECT_TRUE(UiFonts::addFonts(atlas, fonts, kSizes)) << "the DejaVu fonts are not installed"; }
};

TEST(UiFontsTest, TheMeasuresOnlyBuildMeasuresEveryTextAsTheFullBuild) {
    // Both atlases get the same fonts at the same sizes and differ only in how they are built, so
    // any difference below comes from the build.
    Atlas measured, drawn;
    ASSERT_TRUE(UiFonts::buildMeasures(measured.atlas));
    ASSERT_TRUE(drawn.atlas.Build());
    EXPECT_TRUE(measured.atlas.IsBuilt());
    EXPECT_EQ(measured.atlas.TexPixelsAlpha8, nullptr); // nothing was drawn

    // Chosen for the paths a measurement can take: empty text, plain ASCII, characters beyond
    // ASCII, a line break with enough words to wrap, a tab, and a character that falls back to the
    // substitute glyph.
    const char* texts[] = {"", "Level 1: First Flight", "00:55", "Ünïcödé – “quotes” … 5 €",
                           "A few seconds to learn the controls.\nEach one unlocks when you have tried the last.",
                           "\t tabs and a glyph the fonts lack: \xe2\x98\x83"};
    for (int style = 0; style < 2; ++style)
        for (int size = 0; size < UiFonts::kSizes; ++size) {
            const ImFont& a = *measured.fonts[style][size];
            const ImFont& b = *drawn.fonts[style][size];
            SCOPED_TRACE(testing::Message() << "style " << style << ", size " << Atlas::kSizes[size]);
            // Floats are compared exactly on purpose. Even a tiny difference in an advance could
            // push a word over the wrap width and move everything below it.
            EXPECT_EQ(a.FontSize, b.FontSize);
            EXPECT_EQ(a.Ascent, b.Ascent);
            EXPECT_EQ(a.Descent, b.Descent);
            EXPECT_EQ(a.FallbackChar, b.FallbackChar);
            EXPECT_EQ(a.FallbackAdvanceX, b.FallbackAdvanceX);
            EXPECT_EQ(a.EllipsisChar, b.EllipsisChar);
            // Fatal, because the loop below indexes both glyph lists with one counter.
            ASSERT_EQ(a.Glyphs.Size, b.Glyphs.Size);
            for (int i = 0; i < a.Glyphs.Size; ++i) {
                EXPECT_EQ(a.Glyphs[i].Codepoint, b.Glyphs[i].Codepoint);
                EXPECT_EQ(a.Glyphs[i].AdvanceX, b.Glyphs[i].AdvanceX) << "glyph " << a.Glyphs[i].Codepoint;
            }
            // This table gives the advance for a character code directly and is what CalcTextSizeA
            // reads, so it has to agree as well as the glyph list.
            ASSERT_EQ(a.IndexAdvanceX.Size, b.IndexAdvanceX.Size);
            for (int i = 0; i < a.IndexAdvanceX.Size; ++i) EXPECT_EQ(a.IndexAdvanceX[i], b.IndexAdvanceX[i]) << i;
            for (const char* text : texts)
                for (float wrap : {0.0f, 120.0f}) {
                    // Measures at three quarters of the built size, for example 12 for the 16
                    // font, so scaled text is covered too. A wrap of 0 turns wrapping off, and the
                    // maximum width of 1e6 is too large to cut a line short.
                    const ImVec2 ma = a.CalcTextSizeA(a.FontSize * 0.75f, 1e6f, wrap, text);
                    const ImVec2 mb = b.CalcTextSizeA(b.FontSize * 0.75f, 1e6f, wrap, text);
                    EXPECT_EQ(ma.x, mb.x) << text;
                    EXPECT_EQ(ma.y, mb.y) << text;
                }
        }
}

} // namespace
