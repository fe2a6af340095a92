#include "UiPainter.h"

#include "Dropdown.h"
#include "Image.h"
#include "Slider.h"
#include "Text.h"
#include "Toggle.h"
#include "UiFonts.h"
#include "engine/core/GameObject.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

ImU32 imColor(const Color& c) {
    return packColor(c);
}

Color withAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// The focused control's outline, in the highlight colour of the game's menus.
constexpr Color kFocusColor{1.0f, 0.82f, 0.2f, 1.0f};
constexpr Color kHoverRingColor{1.0f, 1.0f, 1.0f, 0.7f};

/// The state a selectable shows.
Selectable::State stateOf(const UiLayout& layout, const Selectable& s, const UiPainter::State& state) {
    // The order of the tests decides: an unusable control looks disabled whatever the pointer
    // does. A pressed one looks pressed only while the pointer is still over it, and otherwise
    // falls back to highlighted if focused, or to normal.
    if (!layout.isUsable(s)) return Selectable::State::Disabled;
    if (state.pressed == &s && state.hovered == &s) return Selectable::State::Pressed;
    if (state.hovered == &s || state.focused == &s) return Selectable::State::Highlighted;
    return Selectable::State::Normal;
}

} // namespace

void UiPainter::paint(const UiLayout& layout, const State& state, ImDrawList& list,
                      std::vector<TextureRef>& keepAlive) {
    m_keepAlive = &keepAlive;
    for (const UiElement& e : layout.elements()) {
        // Forgotten entries have no object and must be skipped here, because paintElement
        // dereferences it.
        if (!e.object || e.alpha <= 0.0f || e.screenRect.width <= 0.0f || e.screenRect.height <= 0.0f) continue;
        if (e.isClipped) {
            if (e.clip.width <= 0.0f || e.clip.height <= 0.0f) continue;
            // The last argument intersects this clip with the one already on the draw list, so an
            // element cannot draw outside the caller's clip. Each push needs the pop after
            // paintElement.
            list.PushClipRect({e.clip.x, e.clip.y}, {e.clip.x + e.clip.width, e.clip.y + e.clip.height},
                              true);
        }
        paintElement(layout, state, list, e);
        if (e.isClipped) list.PopClipRect();
    }
    // Drawn last and outside the elements' clips, so neither a mask around the box nor a later
    // element hides the options.
    if (state.openDropdown) drawDropdownList(layout, list, *state.openDropdown, state.hoveredOption);
    m_keepAlive = nullptr;
}

void UiPainter::paintElement(const UiLayout& layout, const State& state, ImDrawList& list,
                             const UiElement& e) {
    Selectable* selectable = e.object->getComponent<Selectable>();
    if (selectable && !selectable->isActiveAndEnabled()) selectable = nullptr;
    const Color tint = selectable ? selectable->tintFor(stateOf(layout, *selectable, state)) : colors::white;
    for (const auto& c : e.object->components()) {
        auto* g = c->as<Graphic>();
        if (!g || !g->isActiveAndEnabled()) continue;
        const bool isTarget = selectable && selectable->targetGraphic.get() == g;
        const Color color = withAlpha(g->color * (isTarget ? tint : colors::white), e.alpha);
        if (auto* image = componentAs<Image>(g)) {
            drawImage(list, *image, e.screenRect, color);
        } else if (auto* text = componentAs<Text>(g)) {
            drawText(list, text->text, e.screenRect, static_cast<float>(text->fontSize) * e.pixelScale.y,
                     text->fontStyle == Text::FontStyle::Bold, static_cast<int>(text->alignment), text->wrap,
                     color, text->shadow);
        }
    }
    if (!selectable) return;
    const Color selfTint = withAlpha(tint, e.alpha);
    if (auto* slider = componentAs<Slider>(selectable); slider && !slider->fillRect && !slider->handleRect)
        drawSlider(list, *slider, e.screenRect, selfTint);
    else if (auto* toggle = componentAs<Toggle>(selectable);
             toggle && !toggle->graphic && !toggle->targetGraphic)
        drawToggle(list, *toggle, e.screenRect, selfTint);
    else if (auto* dropdown = componentAs<Dropdown>(selectable); dropdown && !dropdown->targetGraphic)
        drawDropdownBox(list, *dropdown, e, selfTint);
    // The keyboard's focus wears a gold ring; a control under the pointer a thinner white one, so
    // that a hover reads even on fills the darkening barely changes.
    const bool isFocused = state.focused == selectable;
    if (isFocused || (state.hovered == selectable && layout.isUsable(*selectable)))
        list.AddRect({e.screenRect.x - 2, e.screenRect.y - 2},
                     {e.screenRect.x + e.screenRect.width + 2, e.screenRect.y + e.screenRect.height + 2},
                     imColor(withAlpha(isFocused ? kFocusColor : kHoverRingColor, e.alpha)), 3.0f, 0,
                     isFocused ? 3.0f : 2.0f);
}

void UiPainter::drawImage(ImDrawList& list, const Image& image, const Rect& r, const Color& color) {
    const Texture* texture = image.sprite && image.sprite->texture ? image.sprite->texture.get() : nullptr;
    // The draw list gets only a raw pointer, so this reference in the caller's list is what keeps
    // the texture alive until the list is rendered.
    if (texture) m_keepAlive->push_back(image.sprite->texture);
    // Texture coordinates of the sprite: the draw list's run from the top-left.
    glm::vec2 uvLow{0.0f, 0.0f}, uvHigh{1.0f, 1.0f};
    if (texture) {
        const glm::vec2 lowerLeft = image.sprite->uvAt({0.0f, 0.0f}),
                        upperRight = image.sprite->uvAt({1.0f, 1.0f});
        // The sprite's v runs upwards and the draw list's downwards, so the ends swap as well as
        // flip: 0.25 to 0.5 becomes 0.5 to 0.75.
        uvLow = {lowerLeft.x, 1.0f - upperRight.y};
        uvHigh = {upperRight.x, 1.0f - lowerLeft.y};
    }
    const ImU32 col = imColor(color);
    const auto texId = static_cast<ImTextureID>(const_cast<Texture*>(texture));
    glm::vec2 low = r.min(), high = r.max();
    if (image.type == Image::Type::Filled) {
        const float f = image.fillAmount();
        if (f <= 0.0f) return;
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            // The texture range is cut along with the rectangle, so the picture is cropped and not
            // squeezed: a width of 200 filled to 0.25 draws 50 pixels with the first quarter of
            // the texture.
            if (image.fillOrigin == 0) {
                high.x = low.x + r.width * f;
                uvHigh.x = uvLow.x + (uvHigh.x - uvLow.x) * f;
            } else {
                low.x = high.x - r.width * f;
                uvLow.x = uvHigh.x - (uvHigh.x - uvLow.x) * f;
            }
        } else if (image.fillMethod == Image::FillMethod::Vertical) {
            // Origin 0 fills from the bottom. Screen y grows downwards, so it is the upper edge,
            // low.y, that moves.
            if (image.fillOrigin == 0) {
                low.y = high.y - r.height * f;
                uvLow.y = uvHigh.y - (uvHigh.y - uvLow.y) * f;
            } else {
                high.y = low.y + r.height * f;
                uvHigh.y = uvLow.y + (uvHigh.y - uvLow.y) * f;
            }
        } else {
            // A fan from the centre, sweeping from twelve o'clock; each point of the sweep is
            // where its direction leaves the rectangle.
            constexpr int kSteps = 96;
            // The step count follows the filled share, so the segments keep about the same angle:
            // 96 for a full turn, 24 for a quarter and at least 2 for a sliver.
            const int steps = std::max(2, static_cast<int>(std::ceil(kSteps * f)));
            const glm::vec2 center = r.center(), half = r.size() * 0.5f;
            const float direction = image.fillOrigin == 0 ? 1.0f : -1.0f;
            // Primitive vertices use whatever texture is bound, so it has to be pushed before
            // space is reserved. Without a texture the font atlas is bound and every vertex points
            // at its white pixel, which leaves the plain colour.
            list.PushTextureID(texId ? texId : UiFonts::shared().atlas()->TexID);
            const ImVec2 white = UiFonts::shared().atlas()->TexUvWhitePixel;
            auto uvOf = [&](glm::vec2 p) {
                if (!texture) return white;
                const glm::vec2 t = (p - low) / r.size();
                return ImVec2(uvLow.x + (uvHigh.x - uvLow.x) * t.x, uvLow.y + (uvHigh.y - uvLow.y) * t.y);
            };
            // The counts must match the writes below exactly: three indices per triangle, and the
            // centre plus steps + 1 rim points.
            list.PrimReserve(steps * 3, steps + 2);
            // Read after PrimReserve, which can start a new vertex range, and before the first
            // PrimWriteVtx, which advances the index.
            const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
            list.PrimWriteVtx({center.x, center.y}, uvOf(center), col);
            for (int i = 0; i <= steps; ++i) {
                const float angle = direction * 2.0f * std::numbers::pi_v<float> * f * static_cast<float>(i) /
                                    static_cast<float>(steps);
                // With y downwards this starts at the top, and a positive angle sweeps clockwise.
                const glm::vec2 d{std::sin(angle), -std::cos(angle)};
                // The nearer of the two edge distances is where the ray leaves the rectangle. With
                // half sizes 50 and 30 at 45 degrees they are about 70.7 and 42.4, so the point
                // lies 30 across and 30 up. The small floor avoids dividing by zero along the
                // axes.
                const float t = std::min(half.x / std::max(std::fabs(d.x), 1e-6f),
                                         half.y / std::max(std::fabs(d.y), 1e-6f));
                const glm::vec2 p = center + d * t;
                list.PrimWriteVtx({p.x, p.y}, uvOf(p), col);
            }
            // Each triangle joins the centre to two neighbouring rim points. The last one uses
            // base + steps + 1, the last vertex written.
            for (int i = 0; i < steps; ++i) {
                list.PrimWriteIdx(base);
                list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
                list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 2));
            }
            list.PopTextureID();
            return;
        }
    }
    if (texture) {
        list.AddImage(texId, {low.x, low.y}, {high.x, high.y}, {uvLow.x, uvLow.y}, {uvHigh.x, uvHigh.y}, col);
    } else {
        list.AddRectFilled({low.x, low.y}, {high.x, high.y}, col);
    }
}

namespace {

struct TextLine {
    const char* begin;
    const char* end;
    float width;
};

/// Breaks a text into the lines it is drawn in: at newlines, and at word boundaries where a line
/// would pass the rectangle's width (when it wraps).
std::vector<TextLine> breakLines(ImFont& font, const std::string& text, float width, float pixelSize, bool wrap) {
    const float scale = pixelSize / font.FontSize;
    std::vector<TextLine> lines;
    const char* s = text.data();
    const char* end = s + text.size();
    for (;;) {
        const char* lineEnd = std::find(s, end, '\n');
        const char* cursor = s;
        do {
            const char* cut = lineEnd;
            if (wrap && width > 0.0f) {
                cut = font.CalcWordWrapPositionA(scale, cursor, lineEnd, width);
                if (cut == cursor && cursor < lineEnd) ++cut;
            }
            const float lineWidth = font.CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, cursor, cut).x;
            lines.push_back({cursor, cut, lineWidth});
            cursor = cut;
            while (cursor < lineEnd && *cursor == ' ')
                ++cursor;
        } while (cursor < lineEnd);
        if (lineEnd == end) break;
        s = lineEnd + 1;
    }
    return lines;
}

} // namespace

glm::vec2 UiPainter::measureText(const std::string& text, float width, float pixelSize, bool isBold, bool wrap) {
    if (text.empty() || pixelSize < 1.0f) return {0.0f, 0.0f};
    ImFont* font = UiFonts::shared().font(pixelSize, isBold);
    if (!font) return {0.0f, 0.0f};
    const std::vector<TextLine> lines = breakLines(*font, text, width, pixelSize, wrap);
    float widest = 0.0f;
    for (const TextLine& line : lines) widest = std::max(widest, line.width);
    return {widest, pixelSize * static_cast<float>(lines.size())};
}

void UiPainter::drawText(ImDrawList& list, const std::string& text, const Rect& rect, float pixelSize,
                         bool isBold, int alignment, bool wrap, const Color& color, bool hasShadow) {
    if (text.empty() || pixelSize < 1.0f || color.a <= 0.0f) return;
    ImFont* font = UiFonts::shared().font(pixelSize, isBold);
    if (!font) return;
    const auto anchor = static_cast<TextAnchor>(alignment);
    const std::vector<TextLine> lines = breakLines(*font, text, rect.width, pixelSize, wrap);
    const float lineHeight = pixelSize;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float y = rect.y + (rect.height - blockHeight) * anchorDown(anchor);
    const ImU32 col = imColor(color);
    // The edge: the text in near-black, a step of one or two pixels to each of eight sides (wider,
    // it swallows a large title's letters).
    const ImU32 edge = imColor(Color{0.02f, 0.03f, 0.05f, color.a * 0.85f});
    const float step = std::clamp(std::round(pixelSize / 16.0f), 1.0f, 2.0f);
    for (const TextLine& line : lines) {
        const float x = rect.x + (rect.width - line.width) * anchorAcross(anchor);
        if (line.end > line.begin) {
            const ImVec2 at{std::floor(x), std::floor(y)};
            if (hasShadow)
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        if (dx || dy)
                            list.AddText(font, pixelSize, {at.x + step * dx, at.y + step * dy}, edge, line.begin,
                                         line.end);
            list.AddText(font, pixelSize, at, col, line.begin, line.end);
        }
        y += lineHeight;
    }
}

void UiPainter::drawSlider(ImDrawList& list, const Slider& slider, const Rect& r, const Color& tint) {
    const bool isVertical = slider.direction == Slider::Direction::BottomToTop ||
                            slider.direction == Slider::Direction::TopToBottom;
    const bool isReversed = slider.direction == Slider::Direction::RightToLeft ||
                            slider.direction == Slider::Direction::TopToBottom;
    const float n = slider.normalizedValue();
    const float thickness = (isVertical ? r.width : r.height) * 0.4f;
    // Half the cross size, so the handle fills the slider's full thickness and reaches past the
    // track by its radius at either end.
    const float radius = (isVertical ? r.width : r.height) * 0.5f;
    const glm::vec2 c = r.center();
    glm::vec2 trackLow, trackHigh, handle;
    if (isVertical) {
        trackLow = {c.x - thickness * 0.5f, r.y};
        trackHigh = {c.x + thickness * 0.5f, r.y + r.height};
        // Screen y grows downwards, so bottom to top needs 1 - n: with height 200 and n = 0.25 the
        // handle sits 150 below the top edge.
        handle = {c.x, isReversed ? r.y + r.height * n : r.y + r.height * (1.0f - n)};
    } else {
        trackLow = {r.x, c.y - thickness * 0.5f};
        trackHigh = {r.x + r.width, c.y + thickness * 0.5f};
        handle = {isReversed ? r.x + r.width * (1.0f - n) : r.x + r.width * n, c.y};
    }
    list.AddRectFilled({trackLow.x, trackLow.y}, {trackHigh.x, trackHigh.y},
                       imColor(slider.trackColor * tint), thickness * 0.5f);
    glm::vec2 fillLow = trackLow, fillHigh = trackHigh;
    // The fill starts as the whole track, and the edge on the far side from zero is pulled in to
    // the handle. The conditional picks which coordinate is assigned.
    if (isVertical)
        (isReversed ? fillHigh.y : fillLow.y) = handle.y;
    else
        (isReversed ? fillLow.x : fillHigh.x) = handle.x;
    list.AddRectFilled({fillLow.x, fillLow.y}, {fillHigh.x, fillHigh.y}, imColor(slider.fillColor * tint),
                       thickness * 0.5f);
    list.AddCircleFilled({handle.x, handle.y}, radius, imColor(slider.handleColor * tint), 24);
}

void UiPainter::drawToggle(ImDrawList& list, const Toggle& toggle, const Rect& r, const Color& tint) {
    // The box is a square on the shorter side, at the left edge and centred vertically. The tick's
    // points are fractions of that side, so it scales along.
    const float side = std::min(r.width, r.height);
    const ImVec2 low{r.x, r.y + (r.height - side) * 0.5f};
    const ImVec2 high{low.x + side, low.y + side};
    list.AddRectFilled(low, high, imColor(Color{0.12f, 0.12f, 0.15f, 0.9f} * tint), side * 0.15f);
    list.AddRect(low, high, imColor(Color{0.9f, 0.9f, 0.9f, 1.0f} * tint), side * 0.15f, 0,
                 std::max(1.0f, side * 0.06f));
    if (!toggle.isOn()) return;
    const ImVec2 points[] = {{low.x + side * 0.22f, low.y + side * 0.52f},
                             {low.x + side * 0.42f, low.y + side * 0.72f},
                             {low.x + side * 0.78f, low.y + side * 0.28f}};
    list.AddPolyline(points, 3, imColor(Color{0.35f, 0.85f, 0.4f, 1.0f} * tint), 0,
                     std::max(1.5f, side * 0.12f));
}

void UiPainter::drawDropdownBox(ImDrawList& list, const Dropdown& dropdown, const UiElement& e,
                                const Color& tint) {
    const Rect& r = e.screenRect;
    list.AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height}, imColor(dropdown.boxColor * tint), 4.0f);
    const float arrow = r.height * 0.22f;
    const glm::vec2 a{r.x + r.width - r.height * 0.5f, r.y + r.height * 0.5f};
    list.AddTriangleFilled({a.x - arrow, a.y - arrow * 0.5f}, {a.x + arrow, a.y - arrow * 0.5f},
                           {a.x, a.y + arrow * 0.6f}, imColor(dropdown.textColor * tint));
    // A caption text set on the control replaces the one drawn here. The empty check also protects
    // the option lookup below, where value() is used directly as the index.
    if (dropdown.captionText || dropdown.options.empty()) return;
    // Leaves 0.3 of the height free on the left and a full height on the right for the arrow: in a
    // 200 by 30 box the caption runs from 9 to 170 and the arrow is centred at 185.
    const Rect caption{r.x + r.height * 0.3f, r.y, r.width - r.height * 1.3f, r.height};
    drawText(list, dropdown.options[static_cast<std::size_t>(dropdown.value())], caption,
             static_cast<float>(dropdown.fontSize) * e.pixelScale.y, false,
             static_cast<int>(TextAnchor::MiddleLeft), false, dropdown.textColor * tint);
}

void UiPainter::drawDropdownList(const UiLayout& layout, ImDrawList& list, const Dropdown& dropdown,
                                 int hoveredOption) {
    const UiElement* e = layout.find(&dropdown.gameObject());
    if (!e) return;
    const std::vector<Rect> rects = layout.optionRects(dropdown);
    const float pixelSize = static_cast<float>(dropdown.fontSize) * e->pixelScale.y;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Rect& r = rects[i];
        // The pointer and the control's own highlightedOption light options independently, so two
        // rows can be lit at once.
        const bool isLit =
            static_cast<int>(i) == hoveredOption || static_cast<int>(i) == dropdown.highlightedOption();
        const bool isChosen = static_cast<int>(i) == dropdown.value();
        // The rows use the drop-down's colours as they are, without the state tint or the
        // element's opacity that the closed box gets.
        list.AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height},
                           imColor(isLit ? dropdown.highlightColor : dropdown.boxColor));
        const Rect label{r.x + r.height * 0.3f, r.y, r.width - r.height * 0.6f, r.height};
        drawText(list, (isChosen ? "> " : "") + dropdown.options[i], label, pixelSize, isChosen,
                 static_cast<int>(TextAnchor::MiddleLeft), false, dropdown.textColor);
    }
}

} // namespace engine
