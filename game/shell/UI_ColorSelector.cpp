#include "UI_ColorSelector.h"

#include "game/state/PrefKeys.h"

namespace game {

void UI_ColorSelector::update() {
    // Only changed channels reach the store: each write is a committed transaction.
    const engine::Color* colors[] = {&SelectedColorBlock.MainColor, &SelectedColorBlock.SecondaryColor,
                                     &SelectedColorBlock.TextColor, &SelectedColorBlock.SecondaryTextColor};
    for (std::size_t i = 0; i < state::keys::kColorSlots.size(); ++i)
        if (theme::GetColorWithPrefix(state::keys::kColorSlots[i]) != *colors[i])
            theme::SetColorWithPrefix(state::keys::kColorSlots[i], *colors[i]);
}

} // namespace game
