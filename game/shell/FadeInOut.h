#pragma once
// An endless opacity pulse of the object's canvas group: down to nothing and back up, at
// `TimeScale` opacity per second (a full swing takes 2 s with the default).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class FadeInOut : public engine::Behaviour {
    SD_COMPONENT(FadeInOut, engine::Behaviour)

public:
    SD_PROPERTY(bool, TextIn) = false;
    SD_PROPERTY(bool, TextOut) = false;
    SD_PROPERTY(engine::Ref<engine::CanvasGroup>, Canvas_Group);
    SD_PROPERTY(float, TimeScale) = 0.5f;

    void start() override;
    void update() override;
    void FadeIn();
    void FadeOut();

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
