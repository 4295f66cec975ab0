// The command tests' shared fixture.
#include "tests/utility/ulfrex/momentum/mom_fixture.h"

std::vector<float> StepProbe::s_steps;
