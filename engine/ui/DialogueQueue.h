#pragma once
// DialogueQueue: dialogues that may come up on their own (a notice, a reward, a prompt) take
// turns. While one with a DialogueQueue is shown, another one that opens waits hidden, and comes
// up when the one before it closes (is hidden or destroyed), in the order they opened. A player
// on a first start reads one window at a time instead of three stacked under each other's shades.

#include "engine/core/Component.h"

namespace engine {

class DialogueQueue : public Component {
    SD_COMPONENT(DialogueQueue, Component)

public:
    /// True while this dialogue is the one shown.
    bool isShown() const { return m_isShown; }

    void onEnable() override;
    void onDisable() override;

private:
    bool m_isShown = false;
};

} // namespace engine
