// The data tree's movies in FS_ROOT/mvx: "numbers.mvx"
// (two seconds of 640 x 480 numbered pictures at 60 Hz with a tone in its sound), and every
// name of the game's movie table as a link to it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/write_file.h"
#include "tools/datatree/datatree.h"
#include "tools/movie/mvx_writer.h"
#include "tools/sound/aqs_encoder.h"
#include "tools/sound/tone.h"

namespace {

// kRate60 is the code handed to the video encoder, not a rate in hertz. The sound length below
// divides by a literal 60, so a change of rate has to touch both or picture and sound differ in
// length.
constexpr int kWidth = 640, kHeight = 480, kPictures = 120, kRate60 = 8;

const char* const kMovieTable[] = {
    "st1_01.mvx", "st1_01_mild.mvx", "st1_04.mvx", "st1_04_mild.mvx", "st1_tz_l.mvx", "st1_tz_r.mvx",
    "st1_tz_l_mild.mvx", "st1_tz_r_mild.mvx", "st1_05.mvx", "st1_05_2.mvx", "st1_05f.mvx", "st1_05s.mvx",
    "st1_06.mvx", "st1_07a.mvx", "st1_07b.mvx", "stage2_s01_c01.mvx", "stage2_s02_c01.mvx", "stage2_s03_c01.mvx",
    "stage2_s04_c01.mvx", "stage2_s04_c05.mvx", "stage2_s05b_c01.mvx", "stage2_s05a_c01.mvx", "stage3_s01_c01.mvx",
    "stage3_s02_c01.mvx", "stage3_s03_c01.mvx", "stage3_s04_c01.mvx", "stage3_s05_c01.mvx", "stage3_s05_c02.mvx",
    "stage3_s06_c01.mvx", "stage3_s06a_c01.mvx", "stage3_s06b_c01.mvx", "stage3_s06_c02.mvx", "stage3_s07_c01.mvx",
    "stage4_s01_c01.mvx", "stage4_s02_c01.mvx", "stage4_s03_c01.mvx", "stage4_s04_c01.mvx", "stage4_s05_c01.mvx",
    "stage4_s06_c01.mvx", "stage4_s07a_c01.mvx", "stage4_s07b_c01.mvx", "stage4_s08_c01.mvx", "stage5_s01_c01.mvx",
    "stage5_s02_c01.mvx", "stage5_s02_c02.mvx", "stage5_s02_c03.mvx", "stage5_s02_c04.mvx", "stage5_s02_c06.mvx",
    "stage5_s03_c01.mvx", "stage5_s03_c05.mvx", "stage5_s04_c01.mvx", "stage5_s06_c01.mvx", "stage6_s01_c01.mvx",
    "stage6_s02_c01.mvx", "stage6_s02_c04.mvx", "stage6_s03_c01.mvx", "stage6_s04_c01.mvx", "stage6_s04_c05.mvx",
    "stage6_s04_c06.mvx", "stage6_s05_c01.mvx", "stage6_s05_c02.mvx", "stage6_s05_c03.mvx", "stage6_s06_c01.mvx",
    "stage6_s07_c01.mvx", "stage6_s07_c02.mvx", "stage6_s07_c04.mvx", "stage6_s07_c06.mvx", "stage7_s01_c01.mvx",
    "stage7_s02_c01.mvx", "stage7_s03_c01.mvx", "stage7_s04_c01.mvx", "stage7_s05_c01.mvx", "adv_all.mvx",
    "demo1_w.mvx", "demo2_w.mvx", "demo3_w.mvx", "demo1_4_3.mvx", "demo2_4_3.mvx", "demo3_4_3.mvx",
};
// Fails the build when a name is added or dropped without changing the count. It also catches a
// lost comma, which would join two adjacent literals into one name and leave 78.
static_assert(sizeof kMovieTable / sizeof kMovieTable[0] == 79, "the movie table");


}  // namespace

// Returns 0 on success and 1 at the first failure, with a line on stderr; files already written by
// then stay in place.
int DtWriteMovies(const std::string& root) {
    const std::string dir = root + "/mvx";
    // mkdir makes one level at a time, so root comes before its subdirectory and root's parent
    // must exist. The results are ignored because an existing directory also counts as an error.
    mkdir(root.c_str(), 0777);
    mkdir(dir.c_str(), 0777);
    std::vector<std::vector<uint8_t>> pictures;
    for (int i = 0; i < kPictures; ++i) pictures.push_back(MvxNumberedPicture(kWidth, kHeight, i));
    std::vector<uint8_t> video, sound, movie;
    std::string why;
    if (!MvxEncodeVideo(pictures, kWidth, kHeight, kRate60, dir, &video, &why)) {
        fprintf(stderr, "zvdatatree: %s\n", why.c_str());
        return 1;
    }
    // Sound frames to match the pictures: 48000 * 120 / 60 = 96000, two seconds. Multiplying first
    // keeps the division exact for picture counts that aren't multiples of 60.
    const uint32_t samples = 48000 * kPictures / 60;
    std::vector<int16_t> pcm = ToneMake({2, 48000, samples, 440.f, 0.3f, 220.f, 480});
    // Each step fills the buffer the next one reads, and || stops at the first failure, so all
    // three share one message.
    if (!AqsEncode(pcm.data(), samples, {2, 48000, 0, 0}, &sound) || !MvxWriteProgramStream(video, sound, &movie) ||
        !ZvToolWriteFile(dir + "/numbers.mvx", movie)) {
        fprintf(stderr, "zvdatatree: cannot write %s/numbers.mvx\n", dir.c_str());
        return 1;
    }
    for (const char* name : kMovieTable) {
        const std::string path = dir + "/" + name;
        // link() refuses a name that already exists, so a rerun has to clear the old one first. On
        // a first run there is nothing to remove and the error doesn't matter.
        unlink(path.c_str());
        // The full copy from memory is written only if linking fails, as on file systems without
        // hard links. Linked names share one file's data, so editing one in place changes them
        // all.
        if (link((dir + "/numbers.mvx").c_str(), path.c_str()) != 0 && !ZvToolWriteFile(path, movie)) {
            fprintf(stderr, "zvdatatree: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
