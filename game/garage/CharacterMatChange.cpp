#include "CharacterMatChange.h"

#include "game/state/PrefKeys.h"

namespace game {

void CharacterMatChange::bindMethods(engine::MethodTable& t) {
    t.bind("CharacterChangeClicked", &CharacterMatChange::CharacterChangeClicked);
    t.bind("ChangeMat", &CharacterMatChange::ChangeMat);
}

SD_PROPERTY_TABLE(CharacterMatChange)

void CharacterMatChange::start() {
    ChangeMat(state::keys::SelectedCharColor.get());
    // Needed even after ChangeMat, which returns before hiding the screen when the stored index is
    // out of range.
    if (CharacterChangeScree) CharacterChangeScree->setActive(false);
}

void CharacterMatChange::CharacterChangeClicked() {
    if (CharacterChangeScree) CharacterChangeScree->setActive(true);
}

void CharacterMatChange::ChangeMat(int Mat) {
    selectedCharColor = Mat;
    const engine::TextureRef* textures[] = {&tex1, &tex2, &tex3, &tex4, &tex5};
    // Valid indices are 0 to 4, so 3 picks tex4; others leave the texture, the saved choice and
    // the screen untouched.
    if (Mat < 0 || Mat > 4) return;
    if (original_mat) original_mat->setTexture("_MainTex", *textures[Mat]);
    state::keys::SelectedCharColor.set(Mat);
    if (CharacterChangeScree) CharacterChangeScree->setActive(false);
}

} // namespace game
