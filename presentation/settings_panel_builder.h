#pragma once

namespace engine {
class Object;
}

namespace lumevard {

class SettingsManager;

// Builds the settings screen's content under `parent`, centred on it: the play mode radios, the
// music, sound and language switches, the rate and credits buttons, the two sign-in buttons, the
// maker's logo and the credits popup (hidden). Hands `settings` its buttons at their positions,
// the radio and rate sprites and the popup; build it before the scene starts, so that the
// settings' start-up finds them. Returns the content's root.
engine::Object* BuildSettingsPanel(engine::Object& parent, SettingsManager& settings);

}  // namespace lumevard
