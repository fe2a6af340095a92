#pragma once
// A panel that slides onto the screen each time it is enabled, from the side it is set to come
// from, easing a fixed share of the remaining way each frame.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
}

namespace game {

enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

class UI_SlideIn : public engine::Behaviour {
    SD_COMPONENT(UI_SlideIn, engine::Behaviour)

public:
    SD_PROPERTY(SlideType, slideType) = SlideType::FromBottom;
    SD_PROPERTY(engine::Ref<engine::RectTransform>, rectObject);
    /// Where the panel rests.
    SD_PROPERTY(glm::vec2, anchoredPosition){0.0f};
    /// Where it is now, on its way.
    SD_PROPERTY(glm::vec2, startingPosition){0.0f};
    SD_PROPERTY(float, smooth) = 0.25f;
    SD_PROPERTY(glm::vec2, tempPosition){0.0f};

    void awake() override;
    void onEnable() override { OpenWindow(); }
    void update() override;
    void OpenWindow();
    void CloseWindow();

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);

private:
    bool isHorizontal() const { return slideType == SlideType::FromLeft || slideType == SlideType::FromRight; }
};

} // namespace game
