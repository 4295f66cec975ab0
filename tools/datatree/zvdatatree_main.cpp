// zvdatatree FS_ROOT [PART...]: writes the generated data tree (the program's "../fs") below
// FS_ROOT, every part or the parts named: shaders, sound, movies, banks.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/datatree/datatree.h"

namespace {

struct Part {
    const char* name;
    int (*write)(const std::string& root);
};
const Part kParts[] = {{"shaders", DtWriteShaders}, {"sound", DtWriteSound}, {"movies", DtWriteMovies}, {"banks", DtWriteBanks}};

int Usage() {
    fprintf(stderr, "usage: zvdatatree FS_ROOT [shaders|sound|movies|banks ...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string root = argv[1];
    int result = 0;
    for (const Part& p : kParts) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i) wanted = wanted || strcmp(argv[i], p.name) == 0;
        if (wanted && p.write(root) != 0) result = 1;
    }
    for (int i = 2; i < argc; ++i) {
        bool known = false;
        for (const Part& p : kParts) known = known || strcmp(argv[i], p.name) == 0;
        if (!known) return Usage();
    }
    return result;
}
