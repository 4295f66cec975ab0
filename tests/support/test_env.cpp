/*
 * Reads the test switches from the environment, where an unset or empty variable counts as not
 * given; the output directory is settled once per process.
 */
#include "tests/support/test_env.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

bool ZvTestRequireDisplay() {
    const char* v = getenv("ZV_REQUIRE_DISPLAY");
    return v && *v && *v != '0';
}

const char* ZvTestOutputDir() {
    static std::string dir;
    if (dir.empty()) {
        const char* v = getenv("ZV_TEST_OUTPUT");
        dir = (v && *v) ? v : "test-output";
        mkdir(dir.c_str(), 0755);
    }
    return dir.c_str();
}
