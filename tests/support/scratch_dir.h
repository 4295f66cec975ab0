// A temporary directory tree for tests that read and write files; removed with everything in
// it when the object goes. Optionally the working directory moves into a subdirectory of it
// for the test's lifetime (the file server's assigns are relative to the working directory).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return m_path; }
    // Absolute path of a name below the scratch root.
    std::string At(const std::string& rel) const { return m_path + "/" + rel; }
    // Writes a file below the root, creating its directories. True on success.
    bool Write(const std::string& rel, const void* data, size_t size) const;
    bool Write(const std::string& rel, const std::vector<uint8_t>& bytes) const {
        return Write(rel, bytes.data(), bytes.size());
    }
    bool MakeDirs(const std::string& rel) const;
    // Moves the working directory to `rel` below the root until destruction.
    bool Enter(const std::string& rel);

private:
    std::string m_path;
    std::string m_oldCwd;
};

// The bytes of a regular file at an absolute path; "" for anything else (never opened, so a
// FIFO cannot block the test) or when it cannot be read.
std::string ScratchReadFile(const std::string& path);

// Bytes 0, 1, 2, … (mod 251) so misplaced data shows.
std::vector<uint8_t> ScratchPattern(size_t size, uint8_t seed = 0);
