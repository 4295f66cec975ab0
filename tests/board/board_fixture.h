// Fixture for board tests: simulated devices at power-on, instant bus settling, and every
// module stopped afterwards.
#pragma once

#include <gtest/gtest.h>

#include "board/am_jvs.h"
#include "board/am_lib.h"
#include "board/bc_lib.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_time.h"

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        PfSimReset();
        PfSimSetInstantSettle(true);
    }
    void TearDown() override {
        amJvsExit();
        amLibExit();
        bcLibExit();
        amJvsDebugLevel = 0;
        PfSimSetInstantSettle(false);
    }
    PfSimBaseboard& Bb() { return PfSimBaseboardGet(); }
};
