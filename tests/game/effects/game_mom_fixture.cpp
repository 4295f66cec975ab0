// The statics of the effect command tests' fixtures, which the kernel's test binary defines for
// itself.
#include "tests/game/effects/game_mom_fixture.h"

int CountedEssence::s_live = 0;
std::vector<float> StepProbe::s_steps;
