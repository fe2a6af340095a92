#include "HideUnderModal.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace game {

void HideUnderModal::awake() {
    auto* group = gameObject().getComponent<engine::CanvasGroup>();
    if (!group) group = &gameObject().addComponent<engine::CanvasGroup>();
    m_group = engine::Ref<engine::CanvasGroup>(group);
}

void HideUnderModal::lateUpdate() {
    auto* ui = gameObject().engine().module<engine::UiSystem>();
    if (!ui) return;
    ui->refreshLayout();
    const engine::UiLayout& layout = ui->layout();
    const engine::GameObject* modal = layout.topModal();
    bool isCovered = false;
    if (modal && !engine::UiLayout::isInside(gameObject(), modal) &&
        !engine::UiLayout::isInside(*modal, &gameObject())) {
        // Drawn after this part: over it.
        const engine::UiElement* mine = layout.find(&gameObject());
        const engine::UiElement* top = layout.find(modal);
        isCovered = mine && top && top > mine;
    }
    if (isCovered != m_isHidden) hide(isCovered);
}

void HideUnderModal::onDisable() {
    if (m_isHidden) hide(false);
}

void HideUnderModal::hide(bool isHidden) {
    m_isHidden = isHidden;
    if (engine::CanvasGroup* group = m_group.get()) {
        group->alpha = isHidden ? 0.0f : 1.0f;
        group->blocksRaycasts = !isHidden;
    }
}

} // namespace game
