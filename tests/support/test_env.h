// Test environment switches shared by every test binary.
#pragma once

// True when tests must not skip for lack of a display (set by the project's test script).
bool ZvTestRequireDisplay();
// Directory for files a test writes (PNG snapshots, temporary data); created on first use.
const char* ZvTestOutputDir();
