// Shots of listed frames: the list, the directory and the PNG writer.
#include "platform/hook/pf_shot.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/hook/pf_hook.h"
#include "platform/pf_file.h"
#include "platform/pf_state.h"

namespace {

// Decides which frames are saved as pictures and writes them out as PNG files. PfShotStart fills
// the frame list and the directory from the environment; PfShotWanted then looks up the current
// frame in that list, and PfShotSave builds the file name and leaves the writing to
// PfShotWritePng. A count of 0 turns shots off, whatever the array still holds.
constexpr long kMaxShotFrame = 1000000000L;

long s_frames[kPfShotMaxFrames];
int s_frameCount = 0;
std::string s_dir = ".";

// The binary search relies on the ascending order that PfShotParseFrames leaves.
bool Listed(long frame) { return std::binary_search(s_frames, s_frames + s_frameCount, frame); }

}  // namespace

int PfShotParseFrames(const char* text, long* out, int capacity) {
    int n = 0;
    const char* p = text;
    for (;;) {
        while (*p == ' ') ++p;
        if (!*p) break;
        if (*p < '0' || *p > '9') return -1;
        errno = 0;
        char* end = nullptr;
        const long v = strtol(p, &end, 10);
        // Repeats still take up capacity here, since they are dropped only after the loop.
        if (errno || v > kMaxShotFrame || n == capacity) return -1;
        out[n++] = v;
        p = end;
        while (*p == ' ') ++p;
        if (*p == ',') {
            ++p;
            while (*p == ' ') ++p;
            if (!*p) return -1;  // a list does not end on a comma
        } else if (*p) {
            return -1;
        }
    }
    // For 600,1200,600 the sort gives 600,600,1200 and unique keeps 600,1200, so 2 is returned.
    // unique removes only neighbours, hence the sort first.
    std::sort(out, out + n);
    return int(std::unique(out, out + n) - out);
}

int PfShotStart() {
    PfShotReset();
    int bad = 0;
    const char* frames = getenv("ZV_SHOT_FRAMES");
    if (frames && *frames) {
        const int n = PfShotParseFrames(frames, s_frames, kPfShotMaxFrames);
        // A refused list may have overwritten part of s_frames; s_frameCount is still 0 from the
        // reset, so those entries are not searched.
        if (n < 0) {
            fprintf(stderr, "ZV_SHOT_FRAMES=%s: not a list of frames; give at most %d frame numbers from 0 to %ld "
                    "separated by commas, e.g. 600,1200\n", frames, kPfShotMaxFrames, kMaxShotFrame);
            bad = -1;
        } else {
            s_frameCount = n;
        }
    }
    const char* dir = getenv("ZV_SHOT_DIR");
    if (dir && *dir) {
        struct stat st;
        // The path may exist and yet be a plain file, so it is looked at again below. Creating a
        // file in a directory takes both write and search permission.
        const bool made = stat(dir, &st) == 0 || PfStateMakeDir(dir) == 0;
        const char* why = !made ? strerror(errno)
                          : stat(dir, &st) != 0 || !S_ISDIR(st.st_mode) ? "not a directory"
                          : access(dir, W_OK | X_OK) != 0 ? "nothing can be written in it"
                                                           : nullptr;
        if (why) {
            fprintf(stderr, "ZV_SHOT_DIR=%s: %s; name a directory the shots can be written in\n", dir, why);
            // A valid frame list is dropped too, so no shot lands in the default directory
            // instead.
            s_frameCount = 0;
            bad = -1;
        } else {
            s_dir = dir;
        }
    }
    return bad;
}

void PfShotReset() {
    s_frameCount = 0;
    s_dir = ".";
}

const char* PfShotDir() { return s_dir.c_str(); }

int PfShotWanted() { return s_frameCount && Listed(PfHookFrame()) ? 1 : 0; }

int PfShotSave(const uint8_t* rgb, int width, int height) {
    char name[32];
    // Six digits is a minimum width: frame 1200 gives frame-001200.png, and longer numbers are not
    // cut.
    snprintf(name, sizeof name, "/frame-%06ld.png", PfHookFrame());
    const std::string path = s_dir + name;
    if (PfShotWritePng(path.c_str(), rgb, width, height)) return 1;
    fprintf(stderr, "shot %s: cannot be written (%s)\n", path.c_str(), strerror(errno));
    return 0;
}

int PfShotWritePng(const char* path, const uint8_t* rgb, int width, int height) {
    if (!path || !rgb || width <= 0 || height <= 0) return 0;
    // The temporary file sits beside the target, so the rename stays within one file system and
    // replaces the target in one step.
    const std::string temp = std::string(path) + ".part";
    FILE* f = PfFileOpenStream(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, nullptr);
    if (!f) return 0;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports its errors by longjmp: nothing with a destructor lives in this frame.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        unlink(temp.c_str());
        return 0;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t row = size_t(width) * 3;
    // The last row in memory is the top of the picture, so it is written first.
    for (int y = height - 1; y >= 0; --y) png_write_row(png, const_cast<png_bytep>(rgb + size_t(y) * row));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may fail to reach the disk only at fclose, so its result is checked before the
    // rename.
    if (fclose(f) != 0 || rename(temp.c_str(), path) != 0) {
        unlink(temp.c_str());
        return 0;
    }
    return 1;
}
