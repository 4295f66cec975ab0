// 16-bit texts for the string tests: built from ASCII and read back as ASCII.
#pragma once

#include <string>
#include <vector>

typedef unsigned short U16;

// A terminated 16-bit copy of an ASCII text (embedded zeros come from `n`).
inline std::vector<U16> U(const char* s, size_t n = std::string::npos) {
    if (n == std::string::npos) n = std::char_traits<char>::length(s);
    std::vector<U16> v;
    for (size_t i = 0; i < n; ++i) v.push_back(static_cast<unsigned char>(s[i]));
    v.push_back(0);
    return v;
}

// The units up to the terminator (or `n` units), each as one byte.
inline std::string A(const U16* s, size_t n = std::string::npos) {
    std::string r;
    for (size_t i = 0; i < n && s[i]; ++i) r.push_back(static_cast<char>(s[i]));
    return r;
}
