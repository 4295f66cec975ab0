// Settings at the start: ZV_SOUND_SINK takes only the outputs there are, and a ZV_ variable
// no program reads (a misspelt setting) is said, with the name it was probably meant to be.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/lbb/pf_boot_line.h"
#include "platform/pf_setting_names.h"
#include "platform/pf_settings.h"
#include "platform/sound/pf_sound.h"
#include "tests/support/scratch_dir.h"

namespace {

// Puts values into ZV_ variables, runs the check that reads them and compares both its result and
// its words on stderr. An accepted value must leave stderr empty, and a refused one must name the
// setting and what to give instead. The variables live in the process environment, so a test
// unsets what it set before it ends. The last test differs: it hands an environment of its own to
// PfSettingsWarnUnknown and leaves the real one alone.
TEST(PfSettings, SoundSinkTakesOnlyTheOutputsThereAre) {
    ScratchDir dir;
    ASSERT_TRUE(dir.MakeDirs("sub"));
    ASSERT_EQ(mkfifo(dir.At("fifo").c_str(), 0644), 0);
    struct Case {
        std::string value;
        int result;
        std::string says;
    };
    // The prefix is matched by case, so "WAV:" is refused, and "wav:" needs a file name after it.
    // The path is examined at the check already: a missing directory, a FIFO or a directory in the
    // file's place is refused before any sound is played.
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
        // An empty text would be found in any output, so silence needs a comparison of its own.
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
        // Either outcome is right, depending on the build; what is checked is that the words fit
        // the result: silence with 0, the missing library otherwise.
        EXPECT_EQ(err, r == 0 ? "" : "ZV_SOUND_SINK=" + std::string(alsa) +
                                         ": this build has no ALSA (Debian libasound2-dev); use auto, null or wav:FILE\n");
    }
    unsetenv("ZV_SOUND_SINK");
    // The check makes nothing.
    struct stat st;
    // out.wav was accepted above as a file that can be written, yet it must not exist afterwards.
    EXPECT_NE(stat(dir.At("out.wav").c_str(), &st), 0);
}

// ZV_WORKERS takes 0 to 7 and nothing else: 8 was once cut to 7 without a word.
TEST(PfSettings, WorkersTakeZeroToSeven) {
    struct Case {
        const char* value;
        int workers;  // -1 refused
    };
    // An empty value counts as no setting: it is accepted and leaves the caller's number as it
    // was. The refused rows include a trailing blank and a number beyond 32 bits.
    const Case kCases[] = {{"0", 0}, {"7", 7}, {"3", 3}, {"", 5}, {"8", -1}, {"-1", -1}, {"x", -1}, {"4 ", -1},
                           {"99999999999", -1}};
    for (const Case& c : kCases) {
        setenv("ZV_WORKERS", c.value, 1);
        // The preset 5 stands for the caller's default. It differs from the numbers the other
        // accepted rows give, so a value that was not stored would show.
        unsigned workers = 5;
        testing::internal::CaptureStderr();
        const bool ok = PfWorkersSetting(&workers);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ok, c.workers >= 0) << c.value;
        if (c.workers >= 0) {
            EXPECT_EQ(workers, unsigned(c.workers)) << c.value;
            EXPECT_EQ(err, "") << c.value;
        } else {
            EXPECT_EQ(err, std::string("ZV_WORKERS=") + c.value +
                               ": not a number of worker threads; give 0 to 7 (0: every loop on the main thread)\n");
        }
    }
    unsetenv("ZV_WORKERS");
}

// The boot line's fields are blank-separated visible characters, and the line holds 255 of them:
// a value that would split a field or not fit is refused, never cut; the password is never shown.
TEST(PfSettings, BootLineValuesThatCannotBeWrittenWholeAreRefused) {
    struct Case {
        const char* name;
        std::string value;
        std::string says;  // "" accepted
    };
    // Taken from the header's constants, so the expected messages follow when the fixed part of
    // the line changes.
    const std::string room = std::to_string(kPfBootLineChars - kPfBootLineFixedChars);
    // Lengths add up over all six values. The defaults beside the file name take 4 + 11 + 6 + 9 =
    // 30 characters, with an empty password adding none, so a file name of 183 makes 213 and fits,
    // while 184 makes 214 and is refused. An empty password is allowed, an empty device is not.
    const Case kCases[] = {
        {"ZV_BB_BOOT_HOST", "172.16.0.9", ""},
        {"ZV_BB_BOOT_PASSWORD", "", ""},
        {"ZV_BB_BOOT_PASSWORD", std::string(75, 'p'), ""},
        {"ZV_BB_BOOT_FILE", std::string(183, 'f'), ""},  // with the other defaults, the longest that fits
        {"ZV_BB_BOOT_FILE", std::string(184, 'f'),
         "ZV_BB_BOOT_*: the boot line's six values take " + std::to_string(184 + 4 + 11 + 6 + 9) +
             " characters, and the baseboard's boot line has room for " + room + " of them (255 in all); shorten "
             "ZV_BB_BOOT_DEVICE, _FILE, _HOST, _USER, _PASSWORD or _TARGET\n"},
        {"ZV_BB_BOOT_USER", "two words",
         "ZV_BB_BOOT_USER=two words: not a field of the baseboard's boot line; give 1 to " + room +
             " printable characters without blanks\n"},
        {"ZV_BB_BOOT_DEVICE", "", "ZV_BB_BOOT_DEVICE=: not a field of the baseboard's boot line"},
        {"ZV_BB_BOOT_TARGET", "base\tboard", "ZV_BB_BOOT_TARGET=base\tboard: not a field"},
        {"ZV_BB_BOOT_PASSWORD", "s3cret word",
         "ZV_BB_BOOT_PASSWORD: not a password of the baseboard's boot line (not shown); give printable characters "
         "without blanks, or leave it empty\n"},
    };
    for (const Case& c : kCases) {
        setenv(c.name, c.value.c_str(), 1);
        PfBootLineSettings b;
        testing::internal::CaptureStderr();
        const int r = PfBootLineSettingsRead(&b, true);
        const std::string err = testing::internal::GetCapturedStderr();
        // Unset before the next row, because the length check counts all the values together and a
        // long one left behind would spoil the sum.
        unsetenv(c.name);
        EXPECT_EQ(r, c.says.empty() ? 0 : -1) << c.name << "=" << c.value;
        if (c.says.empty()) {
            EXPECT_EQ(err, "") << c.name;
        } else {
            // The message has to open the output, not merely occur in it, so nothing may be
            // printed ahead of it.
            EXPECT_EQ(err.find(c.says), 0u) << c.name << ": " << err;
        }
        // This bites on the row whose password has a blank; for the other settings the refused
        // value is repeated in the message.
        EXPECT_EQ(err.find("s3cret"), std::string::npos) << "the password is never shown";
    }
    // A fresh struct with all rows unset shows the defaults.
    PfBootLineSettings b;
    ASSERT_EQ(PfBootLineSettingsRead(&b, true), 0);
    EXPECT_STREQ(b.device, "lbe0");
    EXPECT_STREQ(b.target, "baseboard");
    EXPECT_STREQ(b.password, "");
}

TEST(PfSettings, AMisspeltNameIsSaidOnceWithTheNearestKnownOne) {
    // Writable arrays, since the function takes an array of char pointers ended by a null one, as
    // a program's environment is. Four are reported: a and b are misspelt, e has the wrong case
    // and f has nothing after the prefix. d lacks the prefix and is passed over.
    char a[] = "ZV_SOUND_SNK=null", b[] = "ZV_BOARD_STATEDIR=/tmp", c[] = "ZV_SOUND_SINK=null", d[] = "PATH=/bin",
         e[] = "ZV_shot_frames=1", f[] = "ZV_=", g[] = "ZV_REQUIRE_DISPLAY=1",
         h[] = "ZV_KEPT_PLAYS=/tmp/kept", i[] = "ZV_DEBUG_LINES=ON";
    char* env[] = {a, b, c, d, e, f, g, h, i, nullptr};
    testing::internal::CaptureStderr();
    EXPECT_EQ(PfSettingsWarnUnknown(env), 4);
    const std::string err = testing::internal::GetCapturedStderr();
    // The warnings come in the order of the environment and show the name without its value.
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
