// Test environment switches shared by every test binary.
#pragma once

// True when tests must not skip for lack of a display (set by the project's test script).
bool ZvTestRequireDisplay();
// Directory for files a test writes (PNG snapshots, temporary data); created on first use.
const char* ZvTestOutputDir();
// True in the sanitizer build (ZV_SANITIZE), whose slower runs a test may keep shorter.
#ifdef ZV_SANITIZE
constexpr bool kZvSanitizerBuild = true;
#else
constexpr bool kZvSanitizerBuild = false;
#endif
