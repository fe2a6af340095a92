#include "UiBuilder.h"

#include "engine/core/Engine.h"

namespace engine::ui {

namespace {

GameObject& child(GameObject& parent, std::string name, const Place& place) {
    GameObject& o = GameObject::create(std::move(name), &parent);
    o.addComponent<RectTransform>().place(place.anchor, place.position, place.size);
    return o;
}

} // namespace

Color labelColorOn(const Color& fill) {
    return contrastRatio(colors::white, fill) >= 3.0f ? colors::white : kInkColor;
}

GameObject& canvas(Scene& scene, std::string name, int sortingOrder, glm::vec2 referenceResolution) {
    // Created in the scene itself, without a parent. Its rectangle gets no Place, unlike those
    // made by child().
    GameObject& o = scene.createObject(std::move(name));
    auto& c = o.addComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    c.referenceResolution = referenceResolution;
    o.addComponent<RectTransform>();
    return o;
}

GameObject& rect(GameObject& parent, std::string name, const Place& place) {
    return child(parent, std::move(name), place);
}

Image& panel(GameObject& parent, std::string name, const Place& place, const Color& color) {
    auto& image = child(parent, std::move(name), place).addComponent<Image>();
    image.color = color;
    return image;
}

Image& image(GameObject& parent, std::string name, const Place& place, SpriteRef sprite, const Color& color) {
    // Shares panel()'s set-up and only adds the sprite, so a change to panel() shows up here too.
    auto& image = panel(parent, std::move(name), place, color);
    image.sprite = std::move(sprite);
    return image;
}

Text& text(GameObject& parent, std::string name, std::string content, const Place& place, int fontSize,
           TextAnchor alignment, const Color& color) {
    auto& t = child(parent, std::move(name), place).addComponent<Text>();
    t.text = std::move(content);
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = color;
    return t;
}

Button& button(GameObject& parent, std::string name, std::string label, const Place& place,
               const Color& color, int fontSize) {
    GameObject& o = child(parent, std::move(name), place);
    o.addComponent<Image>().color = color;
    auto& b = o.addComponent<Button>();
    auto& caption =
        text(o, "Text", std::move(label), {Anchor::Stretch, {0, 0}, {0, 0}}, fontSize, TextAnchor::MiddleCenter,
             labelColorOn(color));
    caption.fontStyle = Text::FontStyle::Bold;
    return b;
}

Slider& slider(GameObject& parent, std::string name, const Place& place, float minValue, float maxValue,
               float value) {
    auto& s = child(parent, std::move(name), place).addComponent<Slider>();
    // The range goes in before the value, so the value is set against the final limits rather than
    // the default ones.
    s.setRange(minValue, maxValue);
    s.setValueWithoutNotify(value);
    return s;
}

Toggle& toggle(GameObject& parent, std::string name, std::string label, const Place& place, bool isOn,
               int fontSize) {
    GameObject& o = child(parent, std::move(name), place);
    auto& t = o.addComponent<Toggle>();
    // Sets the starting state without raising onValueChanged.
    t.setIsOnWithoutNotify(isOn);
    auto& caption = text(o, "Label", std::move(label), {Anchor::Stretch, {0, 0}, {0, 0}}, fontSize,
                         TextAnchor::MiddleLeft);
    // The label starts past the box, which is as wide as the toggle is high.
    auto* rt = caption.getComponent<RectTransform>();
    // Replaces the plain stretch given above. For a toggle 40 high the left inset is 40 * 1.3 =
    // 52, which leaves 12 between box and label. It is worked out once from place.size.y and does
    // not follow later resizing.
    rt->stretch(place.size.y * 1.3f, 0.0f, 0.0f, 0.0f);
    return t;
}

Dropdown& dropdown(GameObject& parent, std::string name, const Place& place, std::vector<std::string> options,
                   int value, int fontSize) {
    auto& d = child(parent, std::move(name), place).addComponent<Dropdown>();
    // The options must be there before the value is set, since the value is an index into them.
    d.options = std::move(options);
    d.fontSize = fontSize;
    d.setValueWithoutNotify(value);
    return d;
}

} // namespace engine::ui
