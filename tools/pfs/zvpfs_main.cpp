// zvpfs OUT.pfs FILE...: packs the files, in the order given, into a PFS archive.
#include <cstdio>
#include <vector>

#include "tools/pfs/pfs_writer.h"

namespace {

// Reads the named files whole into memory and hands them, in argument order, to the archive
// writer. A file that cannot be read, or is larger than a 32-bit size can hold, stops the run
// before any output is written.
bool ReadWhole(const char* path, std::vector<uint8_t>* out) {
    FILE* f = fopen(path, "rb");
    if (!f) return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
    bool ok = !ferror(f);
    fclose(f);
    return ok && out->size() <= UINT32_MAX;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: zvpfs OUT.pfs FILE...\n");
        return 2;
    }
    // Sized in advance, one buffer for each input file. The members hold bare pointers into these
    // buffers, so they must stay alive and unchanged until the archive is written.
    std::vector<std::vector<uint8_t>> data(argc - 2);
    std::vector<PfsWriterMember> members;
    for (int i = 2; i < argc; ++i) {
        if (!ReadWhole(argv[i], &data[i - 2])) {
            fprintf(stderr, "zvpfs: cannot read %s\n", argv[i]);
            return 1;
        }
        members.push_back({data[i - 2].data(), uint32_t(data[i - 2].size())});
    }
    if (!PfsWriteArchiveFile(argv[1], members.data(), uint32_t(members.size()))) {
        fprintf(stderr, "zvpfs: cannot write %s\n", argv[1]);
        return 1;
    }
    printf("%s: %zu files\n", argv[1], members.size());
    return 0;
}
