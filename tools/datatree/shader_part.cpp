// The data tree's shader sources from the repository's data/shader into "dat/": the standard
// shader's pair copied, and each screen-effect program's pair "<name>.dat0"/"<name>.dat1" made of
// the one pass vertex program and the program's own fragment source data/shader/screen/<name>.frag.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/write_file.h"
#include "tools/datatree/datatree.h"

namespace {

bool ReadWhole(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    // Streaming rdbuf() drains the file without touching the state of "in", so the result tells
    // whether the file opened: an empty file gives true and an empty text.
    s << in.rdbuf();
    *text = s.str();
    return bool(in);
}

bool WriteText(const std::string& path, const std::string& text) {
    return ZvToolWriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

int WriteScreenPrograms(const std::string& to) {
    const std::string from = std::string(ZV_DATA_SOURCE_DIR) + "/shader/screen";
    std::string vertex;
    if (!ReadWhole(from + "/pass.vert", &vertex)) {
        fprintf(stderr, "zvdatatree: cannot read %s/pass.vert\n", from.c_str());
        return 1;
    }
    int result = 0;
    for (const char* name : kDtScreenPrograms) {
        std::string fragment;
        // The chain stops at its first failure, so an unreadable fragment source writes neither
        // file. The loop still goes on to the next program, and one run reports each one that
        // fails.
        if (!ReadWhole(from + "/" + name + ".frag", &fragment) || !WriteText(to + "/" + name + ".dat0", vertex) ||
            !WriteText(to + "/" + name + ".dat1", fragment)) {
            fprintf(stderr, "zvdatatree: cannot write the screen program %s\n", name);
            result = 1;
        }
    }
    return result;
}

}  // namespace

int DtWriteShaders(const std::string& root) {
    const std::string from = std::string(ZV_DATA_SOURCE_DIR) + "/shader", to = root + "/dat";
    // mkdir makes one level at a time, so the root has to come before "dat". Its failure on a
    // directory that already exists does no harm.
    mkdir(root.c_str(), 0777);
    mkdir(to.c_str(), 0777);
    DIR* d = opendir(from.c_str());
    if (!d) {
        fprintf(stderr, "zvdatatree: cannot read %s\n", from.c_str());
        return 1;
    }
    int result = 0;
    while (const dirent* e = readdir(d)) {
        const size_t n = strlen(e->d_name);
        // The shortest name taken has six characters, such as "a.dat0". The length test comes
        // first because it keeps n - 5 from running before the start of shorter names like "." and
        // "..".
        if (n < 6 || (strcmp(e->d_name + n - 5, ".dat0") != 0 && strcmp(e->d_name + n - 5, ".dat1") != 0)) continue;
        std::ifstream in(from + "/" + e->d_name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        const std::string text = s.str();
        if (!in || !ZvToolWriteFile(to + "/" + e->d_name, std::vector<uint8_t>(text.begin(), text.end()))) {
            fprintf(stderr, "zvdatatree: cannot copy %s\n", e->d_name);
            result = 1;
        }
    }
    closedir(d);
    // The single | runs the screen programs even after a failed copy and returns 1 if either step
    // failed.
    return WriteScreenPrograms(to) | result;
}
