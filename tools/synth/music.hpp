// The background music: a calm A-minor piece for the house on the moor,
// rendered so that its end runs straight back into its start.
#pragma once

#include "audio.hpp"

namespace synth {

Sound moorHouseTheme();  // stereo, one exact loop

}  // namespace synth
