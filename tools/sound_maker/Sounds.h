#pragma once
#include <string>
#include <vector>

#include "Synth.h"

namespace sound_maker {

// A finished sound and its clip name under assets/Sounds ("sfx/click_1" is sfx/click_1.wav).
struct NamedSound {
  std::string name;
  Track track;
};

// The short effects: letter tones, verdicts, hint, shuffle, panel, coins, clicks.
std::vector<NamedSound> MakeEffects();

}  // namespace sound_maker
