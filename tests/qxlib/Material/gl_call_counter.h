// Counts the GL calls the library makes: every entry of its GL table is replaced by a
// counting wrapper for the counter's lifetime (fetched entries are resolved first, so the
// wrappers stay in place).
#pragma once

#include <string>

class GlCallCounter {
public:
    GlCallCounter();
    ~GlCallCounter();
    GlCallCounter(const GlCallCounter&) = delete;
    GlCallCounter& operator=(const GlCallCounter&) = delete;

    void Reset();
    int Total() const;
    // Calls of one entry by its table name ("BindTexture", "UseProgramObjectARB", ...).
    int Count(const char* name) const;
    // Names and counts of every entry called, for failure messages.
    std::string Called() const;
};
