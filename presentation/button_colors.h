#pragma once
#include <optional>

#include "engine/math.h"
#include "presentation/button_phase.h"
#include "presentation/theme_container.h"

namespace lumevard {

// When a button's colour handler colours it.
enum class ButtonOccasion { CREATED, ENABLED, THEME_CHANGED, POINTER_DOWN, POINTER_UP, POINTER_CLICK, UPDATE_THEME };

// The grey of a pressed button that ignores themes.
inline constexpr engine::Color kSpecialCasePressed{0.9f, 0.9f, 0.9f, 1};

// The colour a button takes on an occasion, or none when it keeps the colour it has. A themed
// button rests in its tier's `active` colour and shows `pressed` while held.
std::optional<engine::Color> ThemedButtonColor(const ThemeContainer::ButtonEventColors& tier, ButtonOccasion occasion);
// A button with a phase rests in its phase's colour; a disabled one stays `disabled` throughout.
std::optional<engine::Color> PhasedButtonColor(const ThemeContainer::ButtonEventColors& tier, ButtonPhase phase,
                                               ButtonOccasion occasion);
// A plain white button that ignores themes: grey while held.
std::optional<engine::Color> SpecialCaseButtonColor(ButtonOccasion occasion);

// The resting colour of a phase.
engine::Color PhaseColor(const ThemeContainer::ButtonEventColors& tier, ButtonPhase phase);

// Tier `buttonTier` of a preset, or null (with a log line) when the preset is missing or has no
// such tier.
const ThemeContainer::ButtonEventColors* FindButtonTier(const ThemeContainer::ThemePreset* preset, int buttonTier);

}  // namespace lumevard
