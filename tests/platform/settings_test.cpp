// Settings at the start: ZV_SOUND_SINK takes only the outputs there are, and a ZV_ variable
// no program reads (a misspelt setting) is said, with the name it was probably meant to be.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pf_setting_names.h"
#include "platform/sound/pf_sound.h"
#include "tests/support/scratch_dir.h"

namespace {

TEST(PfSettings, SoundSinkTakesOnlyTheOutputsThereAre) {
    ScratchDir dir;
    ASSERT_TRUE(dir.MakeDirs("sub"));
    ASSERT_EQ(mkfifo(dir.At("fifo").c_str(), 0644), 0);
    struct Case {
        std::string value;
        int result;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"", 0, ""},
        {"auto", 0, ""},
        {"null", 0, ""},
        {"wav:" + dir.At("out.wav"), 0, ""},
        {"speaker", -1,
         "ZV_SOUND_SINK=speaker: not a sound output; use auto (an ALSA device when there is one), null (nowhere), "
         "alsa or alsa:NAME (an ALSA device) or wav:FILE (a WAV file)\n"},
        {"wav:", -1, "ZV_SOUND_SINK=wav:: not a sound output"},
        {"WAV:x.wav", -1, "ZV_SOUND_SINK=WAV:x.wav: not a sound output"},
        {"wav:" + dir.At("no/such.wav"), -1,
         "ZV_SOUND_SINK=wav:" + dir.At("no/such.wav") + ": " + dir.At("no/such.wav") +
             ": its directory does not exist; name a WAV file that can be written\n"},
        {"wav:" + dir.At("fifo"), -1, ": a FIFO, not a regular file; name a WAV file that can be written\n"},
        {"wav:" + dir.At("sub"), -1, ": a directory, not a file; name a WAV file that can be written\n"},
    };
    for (const Case& c : cases) {
        setenv("ZV_SOUND_SINK", c.value.c_str(), 1);
        testing::internal::CaptureStderr();
        const int r = PfSoundSinkSettingCheck();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(r, c.result) << c.value;
        if (c.says.empty()) {
            EXPECT_EQ(err, "") << c.value;
        } else {
            EXPECT_NE(err.find(c.says), std::string::npos) << c.value << ": " << err;
        }
    }
    // ALSA is there when the build found its library.
    for (const char* alsa : {"alsa", "alsa:hw:0"}) {
        setenv("ZV_SOUND_SINK", alsa, 1);
        testing::internal::CaptureStderr();
        const int r = PfSoundSinkSettingCheck();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, r == 0 ? "" : "ZV_SOUND_SINK=" + std::string(alsa) +
                                         ": this build has no ALSA (Debian libasound2-dev); use auto, null or wav:FILE\n");
    }
    unsetenv("ZV_SOUND_SINK");
    // The check makes nothing.
    struct stat st;
    EXPECT_NE(stat(dir.At("out.wav").c_str(), &st), 0);
}

TEST(PfSettings, AMisspeltNameIsSaidOnceWithTheNearestKnownOne) {
    char a[] = "ZV_SOUND_SNK=null", b[] = "ZV_BOARD_STATEDIR=/tmp", c[] = "ZV_SOUND_SINK=null", d[] = "PATH=/bin",
         e[] = "ZV_shot_frames=1", f[] = "ZV_=", g[] = "ZV_REQUIRE_DISPLAY=1",
         h[] = "ZV_KEPT_PLAYS=/tmp/kept", i[] = "ZV_DEBUG_LINES=ON";
    char* env[] = {a, b, c, d, e, f, g, h, i, nullptr};
    testing::internal::CaptureStderr();
    EXPECT_EQ(PfSettingsWarnUnknown(env), 4);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "ZV_SOUND_SNK is not a setting of this program and is ignored; did you mean ZV_SOUND_SINK?\n"
              "ZV_BOARD_STATEDIR is not a setting of this program and is ignored; did you mean ZV_BOARD_STATE_DIR?\n"
              "ZV_shot_frames is not a setting of this program and is ignored; did you mean ZV_SHOT_FRAMES?\n"
              "ZV_ is not a setting of this program and is ignored; did you mean ZV_TRACE?\n");
    // The build's and the tests' own variables stand in the programs' environment too.
    char* known[] = {c, d, g, h, i, nullptr};
    testing::internal::CaptureStderr();
    EXPECT_EQ(PfSettingsWarnUnknown(known), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
