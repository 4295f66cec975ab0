// Writes a whole file for the data tree's generators: into a temporary beside it, renamed into
// place, so a failed write leaves the old file as it was.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline bool ZvToolWriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string tmp = path + ".tmp";
    FILE* f = fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = fclose(f) == 0 && ok;
    if (!ok || rename(tmp.c_str(), path.c_str()) != 0) {
        remove(tmp.c_str());
        return false;
    }
    return true;
}
