// The names of every ZV_ setting the project's programs and tools read, so a misspelt one in
// the environment is not passed over without a word. A new setting is added to the table in
// pf_setting_names.cpp (and to docs/settings.md).
#pragma once

// Warns once on standard error for each ZV_ variable of `env` (null: the process environment)
// that no program or tool of the project reads, naming the program's setting nearest to it;
// nothing changes otherwise. The number of such variables.
int PfSettingsWarnUnknown(char** env = nullptr);
// The program's setting nearest to `name` (fewest letters added, removed or changed).
const char* PfSettingNearest(const char* name);
