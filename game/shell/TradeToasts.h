#pragma once
// TradeToasts: the answer in the picture to every purchase, claim, gift and ad removal. A short
// line ("+500 COINS", "CAR BOUGHT", "ADS REMOVED") in a gold-edged band as wide as its text at
// the top of the screen, over every other screen of the scene (its dialogues and the card screen
// included), from the frame of the trade for 1.5 s of real time, fading out over the last part. It takes no clicks:
// whatever is under it is pressed as if it were not there. It belongs to the scene it was shown
// in, so a scene change takes it away.

#include "engine/core/Engine.h"

#include <string>

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class TradeToasts : public engine::EngineModule {
public:
    /// How long a toast stays, in real time (a paused game shows it for as long).
    static constexpr double kShownSeconds = 1.5;
    /// The last part of that during which it fades out.
    static constexpr double kFadeSeconds = 0.3;
    /// Over every screen a scene has (dialogues at 150-200).
    static constexpr int kSortingOrder = 1000;

    explicit TradeToasts(engine::Engine& engine);

    /// Hides the toast once its time is up and fades it before; nothing while none is shown.
    void beginFrame() override;

    /// The toast's text while one is shown, empty otherwise.
    std::string shownText() const;

private:
    void show(const std::string& text);

    engine::Engine& m_engine;
    engine::Ref<engine::GameObject> m_toast;
    engine::Ref<engine::Text> m_text;
    engine::Ref<engine::CanvasGroup> m_fade;
    engine::Ref<engine::RectTransform> m_edge;
    double m_shownAt = 0.0;
};

} // namespace game
