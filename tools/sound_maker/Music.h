#pragma once
#include <vector>

#include "Sounds.h"

namespace sound_maker {

// The music: one menu track and one game track, each eight bars of a soft melody over a pad, bass
// and plucked arpeggio, ending where it can start again.
std::vector<NamedSound> MakeMusic();

}  // namespace sound_maker
