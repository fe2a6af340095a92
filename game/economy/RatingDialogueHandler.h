#pragma once
// The rating dialogue's behaviour: it slows the game to a tenth behind the dialogue and answers
// its three buttons. Type says which trigger opened it.

#include "RatingDialogueType.h"
#include "engine/core/Component.h"

namespace game {

class RatingDialogueHandler : public engine::Behaviour {
    SD_COMPONENT(RatingDialogueHandler, engine::Behaviour)

public:
    SD_PROPERTY(RatingDialogueType, Type) = RatingDialogueType::None;

    void onEnable() override;
    void onDestroy() override;

    void RateButtonPressed();
    void NotNowButtonPressed();
    void RemindMeLatterButtonPressed();
    void DoneRating();

    static void bindMethods(engine::MethodTable& t);
    SD_PROPERTY_TABLE_IN_SOURCE;

private:
    bool m_wasEnabled = false;
};

} // namespace game
