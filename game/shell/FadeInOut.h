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
    bool TextIn = false;
    bool TextOut = false;
    engine::Ref<engine::CanvasGroup> Canvas_Group;
    float TimeScale = 0.5f;

    void start() override;
    void update() override;
    void FadeIn();
    void FadeOut();

    static void bindProperties(engine::PropertyTable& t);
    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
