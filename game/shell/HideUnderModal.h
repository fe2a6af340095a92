#pragma once
// HideUnderModal: a part of the interface that stands aside while a modal screen drawn over it
// is on top (the pause screen over the first-drive card, a result screen under the commentary
// line, a menu panel over the menu's tip). A modal screen with no shade of its own covers only
// its window; whatever of this part stuck out past the window's edges would show at full
// brightness. The part goes see-through and takes no taps until that screen goes, then comes back
// as it was. Its own CanvasGroup does this, so the part must have no other use for one.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class HideUnderModal : public engine::Behaviour {
    SD_COMPONENT(HideUnderModal, engine::Behaviour)

public:
    void awake() override;
    /// After the frame's clicks and timed calls, so a screen opened this frame hides the part in
    /// this frame's picture.
    void lateUpdate() override;
    void onDisable() override;

    bool isHidden() const { return m_isHidden; }

private:
    void hide(bool isHidden);

    engine::Ref<engine::CanvasGroup> m_group;
    bool m_isHidden = false;
};

} // namespace game
