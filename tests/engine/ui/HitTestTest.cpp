/*
 * Checks which button, if any, a tap reaches when other objects share its place. One parameterised
 * test builds the same button for each row of a table, lets the row add its own objects, taps one
 * fixed point and compares two click counts. The tap point, the shared rectangle and the
 * half-clear texture are fitted to each other, so moving one changes what several rows mean. A
 * separate test covers a press and a release that land in different places.
 */
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

#include <cctype>
#include <functional>

namespace {

using namespace ui_testing;
using engine::Anchor;
namespace ui = engine::ui;

// A button "Under" in the middle of the screen, and whatever a case puts over it.
struct Case {
    // Serves as the failure message and as the source of the test's name, so two rows must still
    // differ once spaces and punctuation are gone.
    const char* what;
    // Runs after "Under" has been built, so whatever it adds to the same canvas is a later
    // sibling.
    std::function<void(engine::Scene&, engine::GameObject& canvas)> addOver;
    int underClicks;
    int overClicks;
};

// GoogleTest finds this by its name and argument type, and prints the phrase instead of the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

// Covers x 540 to 740 and y 310 to 410 on a 1280 × 720 screen, which includes the tap point at
// 660, 360.
const ui::Place kMiddle{Anchor::Center, {0, 0}, {200, 100}};

engine::TextureRef halfTransparent() {
    // Left half clear, right half opaque.
    auto texture = engine::Texture::solid(engine::colors::white, 8);
    // Four bytes per pixel with alpha last: for x 3, y 1 the index is (8 + 3) * 4 + 3 = 47. The
    // colour bytes stay white.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            texture->mutablePixels()[static_cast<std::size_t>((y * 8 + x) * 4 + 3)] = 0;
    texture->markChanged();
    return texture;
}

class HitTestTest : public UiTest, public ::testing::WithParamInterface<Case> {};

TEST_P(HitTestTest, TheTopmostUsableTargetTakesTheTap) {
    const Case& c = GetParam();
    loadFixture([&](engine::Scene& scene) {
        auto& canvas = ui::canvas(scene, "Canvas");
        ui::button(canvas, "Under", "under", kMiddle);
        c.addOver(scene, canvas);
    });
    int under = 0, over = 0;
    countClicks(*engine::GameObject::find("Under")->getComponent<engine::Button>(), under);
    // Some rows add only a plain cover and no button called "Over". The count then stays 0, as
    // those rows expect.
    if (auto* o = engine::GameObject::find("Over"))
        if (auto* b = o->getComponent<engine::Button>()) countClicks(*b, over);
    // Right of the centre: on the opaque half of the masked picture.
    tap({660, 360});
    EXPECT_EQ(under, c.underClicks) << c.what;
    EXPECT_EQ(over, c.overClicks) << c.what;
}

// The two numbers closing each row are the clicks expected on "Under" and on "Over". A pair of
// zeros means the tap was swallowed: something on top took it without passing it down.
const Case kCases[] = {
    {"a later sibling is drawn over an earlier one",
     [](engine::Scene&, engine::GameObject& canvas) { ui::button(canvas, "Over", "over", kMiddle); }, 0, 1},
    {"a canvas with a lower sorting order is below though built later",
     [](engine::Scene& scene, engine::GameObject&) {
         ui::button(ui::canvas(scene, "Low", -1), "Over", "over", kMiddle);
     },
     1, 0},
    {"a canvas with a higher sorting order is on top",
     [](engine::Scene& scene, engine::GameObject&) {
         ui::button(ui::canvas(scene, "High", 1), "Over", "over", kMiddle);
     },
     0, 1},
    {"a button that is not interactable swallows the tap",
     [](engine::Scene&, engine::GameObject& canvas) {
         ui::button(canvas, "Over", "over", kMiddle).interactable = false;
     },
     0, 0},
    {"a canvas group that does not block lets the tap through",
     [](engine::Scene&, engine::GameObject& canvas) {
         auto& group = ui::rect(canvas, "Group", {Anchor::Stretch, {0, 0}, {0, 0}});
         // Set on the parent, yet it takes the button inside out of the hit test as well.
         group.addComponent<engine::CanvasGroup>().blocksRaycasts = false;
         ui::button(group, "Over", "over", kMiddle);
     },
     1, 0},
    {"a group that is not interactable blocks its buttons and what is below",
     [](engine::Scene&, engine::GameObject& canvas) {
         auto& group = ui::rect(canvas, "Group", {Anchor::Stretch, {0, 0}, {0, 0}});
         group.addComponent<engine::CanvasGroup>().interactable = false;
         ui::button(group, "Over", "over", kMiddle);
     },
     0, 0},
    {"a panel over the button takes the tap",
     [](engine::Scene&, engine::GameObject& canvas) { ui::panel(canvas, "Cover", kMiddle); }, 0, 0},
    {"an image that is not a raycast target lets the tap through",
     [](engine::Scene&, engine::GameObject& canvas) {
         ui::panel(canvas, "Cover", kMiddle).raycastTarget = false;
     },
     1, 0},
    {"an inactive button is not there",
     [](engine::Scene&, engine::GameObject& canvas) {
         ui::button(canvas, "Over", "over", kMiddle).gameObject().setActive(false);
     },
     1, 0},
    {"a masked image is hit where it is opaque",
     [](engine::Scene&, engine::GameObject& canvas) {
         auto& over = ui::button(canvas, "Over", "over", kMiddle);
         auto* image = over.getComponent<engine::Image>();
         image->sprite = engine::Sprite::create(halfTransparent());
         // The tap is 120 of 200 units along the button, which falls in column 4 of the 8 texture
         // columns. Its alpha is full there, above the threshold.
         image->alphaHitTestMinimumThreshold = 0.5f;
     },
     0, 1},
    {"a masked image lets taps through where it is clear",
     [](engine::Scene&, engine::GameObject& canvas) {
         auto& over = ui::button(canvas, "Over", "over", {Anchor::Center, {0, 0}, {200, 100}});
         auto* image = over.getComponent<engine::Image>();
         // The loop below writes both halves, since the left one has to become opaque again as
         // well as the right one clear. Column 4, under the tap, ends up with alpha 0.
         auto texture = halfTransparent();
         // Mirror it: the clear half is now on the right, where the tap lands.
         for (int y = 0; y < 8; ++y)
             for (int x = 0; x < 8; ++x)
                 texture->mutablePixels()[static_cast<std::size_t>((y * 8 + x) * 4 + 3)] = x < 4 ? 255 : 0;
         texture->markChanged();
         image->sprite = engine::Sprite::create(texture);
         image->alphaHitTestMinimumThreshold = 0.5f;
     },
     1, 0},
    {"a button masked off where the tap lands is not there",
     [](engine::Scene&, engine::GameObject& canvas) {
         // The mask shows only the left half of the button.
         auto& mask = ui::rect(canvas, "Mask", {Anchor::Center, {-50, 0}, {100, 100}});
         mask.addComponent<engine::RectMask>();
         // The mask spans x 540 to 640. The offset of 50 undoes the mask's own -50, so the button
         // still spans 540 to 740 and the tap at 660 hits it outside the mask.
         ui::button(mask, "Over", "over", {Anchor::Center, {50, 0}, {200, 100}});
     },
     1, 0},
};

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Cases, HitTestTest, ::testing::ValuesIn(kCases), [](const auto& test) {
    // "a later sibling is ..." -> "aLaterSiblingIs..."
    std::string name;
    bool upper = false;
    for (const char* c = test.param.what; *c; ++c) {
        // The cast matters because isalnum is undefined for negative char values. Several
        // separators in a row set the same flag and so capitalise just one letter.
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
});

TEST_F(UiTest, APressAndReleaseMustBothBeOnTheButton) {
    loadFixture([](engine::Scene& scene) { ui::button(ui::canvas(scene, "Canvas"), "Ok", "OK", kMiddle); });
    int clicks = 0;
    countClicks(*engine::GameObject::find("Ok")->getComponent<engine::Button>(), clicks);
    press({640, 360});
    release({50, 50});
    EXPECT_EQ(clicks, 0) << "released elsewhere";
    // Also shows that the earlier press on the button left nothing behind that this release could
    // complete.
    press({50, 50});
    release({640, 360});
    EXPECT_EQ(clicks, 0) << "pressed elsewhere";
    // Proves the counter is wired up, so the zeros above mean that no click happened.
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

} // namespace
