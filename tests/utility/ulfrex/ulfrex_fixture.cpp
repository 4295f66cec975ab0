/*
 * Holds the one definition of each static counter and log the fixtures share.
 */
#include "tests/utility/ulfrex/ulfrex_fixture.h"

int CountedEssence::s_live = 0;
#include "tests/utility/ulfrex/runtime_fixture.h"

int CountedNode::s_live = 0;
int CountedNode::s_draws = 0;
std::vector<std::string> ProbeMom::s_log;
