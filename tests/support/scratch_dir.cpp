/*
 * Gives a test a uniquely named directory and fills it through paths relative to that root. When
 * the root cannot be made, m_path stays empty, and MakeDirs and Enter then return false.
 * Destruction goes back to the saved working directory first and removes the tree after that.
 */
#include "tests/support/scratch_dir.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

}  // namespace

ScratchDir::ScratchDir() {
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zvtest-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place, so it needs a writable buffer ending in a null.
    buf.push_back(0);
    if (mkdtemp(buf.data())) m_path = buf.data();
}

ScratchDir::~ScratchDir() {
    if (!m_oldCwd.empty() && chdir(m_oldCwd.c_str()) != 0) perror("chdir");
    // FTW_DEPTH visits contents before their directory, so remove() finds it empty; FTW_PHYS
    // removes links without following them.
    if (!m_path.empty()) nftw(m_path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

bool ScratchDir::MakeDirs(const std::string& rel) const {
    if (m_path.empty()) return false;
    std::string p = m_path;
    size_t i = 0;
    while (i <= rel.size()) {
        size_t j = rel.find('/', i);
        if (j == std::string::npos) j = rel.size();
        // Empty parts are skipped: "a//b/" makes a, then a/b.
        if (j > i) {
            p += "/" + rel.substr(i, j - i);
            if (mkdir(p.c_str(), 0755) != 0) {
                struct stat st;
                if (stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
            }
        }
        i = j + 1;
    }
    return true;
}

bool ScratchDir::Write(const std::string& rel, const void* data, size_t size) const {
    size_t slash = rel.rfind('/');
    if (slash != std::string::npos && !MakeDirs(rel.substr(0, slash))) return false;
    FILE* f = fopen(At(rel).c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && ok;
}

bool ScratchDir::Enter(const std::string& rel) {
    if (!MakeDirs(rel)) return false;
    char cwd[4096];
    // Saved on the first Enter only, so a later one cannot replace the directory to return to.
    if (m_oldCwd.empty()) {
        if (!getcwd(cwd, sizeof cwd)) return false;
        m_oldCwd = cwd;
    }
    return chdir(At(rel).c_str()) == 0;
}

std::string ScratchReadFile(const std::string& path) {
    std::string s;
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        fclose(f);
    }
    return s;
}

std::vector<uint8_t> ScratchPattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> v(size);
    // With seed 0, byte 256 is 5, not 0, so data shifted by 256 bytes shows.
    for (size_t i = 0; i < size; ++i) v[i] = uint8_t((i + seed) % 251);
    return v;
}
