#include "tests/utility/ulfrex/ulfrex_fixture.h"

int CountedEssence::s_live = 0;
