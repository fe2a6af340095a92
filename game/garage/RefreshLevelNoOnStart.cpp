#include "RefreshLevelNoOnStart.h"

#include "engine/ui/Text.h"
#include "game/state/PrefKeys.h"

namespace game {

SD_PROPERTY_TABLE(RefreshLevelNoOnStart)

void RefreshLevelNoOnStart::start() {
    // Replaces any Label set through the properties; without a text component nothing is written.
    Label = engine::Ref<engine::Text>(gameObject().getComponent<engine::Text>());
    if (Label) Label->text = LevelPrefix + std::to_string(state::keys::SelectedLevel.get());
}

} // namespace game
