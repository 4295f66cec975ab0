// The movie writers: the program-stream multiplexer, numbered pictures and the encoder run.
#include "tools/movie/mvx_writer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "movie/mvx_demux.h"

// Turns drawn pictures into a playable movie. The pictures go through a temporary Y4M file into a
// child mpeg2enc process, whose output is read back as an elementary stream, patched in memory if
// it is to count as interlaced, and then cut into packs and packets, alternating with sound where
// there is any. The picture number is drawn twice, as bars for a program to read back and as
// digits for the eye. The environment declared here is handed on to the child process.
extern char** environ;

namespace {

void Put(std::vector<uint8_t>* o, std::initializer_list<uint8_t> b) { o->insert(o->end(), b); }

// An MPEG-2 pack header with the system clock reference `scr` (90 kHz) and no stuffing.
void Pack(std::vector<uint8_t>* o, uint64_t scr) {
    const uint32_t muxRate = 25000;  // 50-byte units a second: 10 Mbit/s
    // The 33-bit clock is split into 3, 15 and 15 bits with a marker bit after each group, which
    // is why the shifts look uneven. The clock extension stays 0, and the low three bits of the
    // last byte give a stuffing length of 0.
    Put(o, {0, 0, 1, 0xBA,
            uint8_t(0x44 | ((scr >> 27) & 0x38) | ((scr >> 28) & 0x03)),
            uint8_t(scr >> 20),
            uint8_t(((scr >> 12) & 0xF8) | 0x04 | ((scr >> 13) & 0x03)),
            uint8_t(scr >> 5),
            uint8_t(((scr << 3) & 0xF8) | 0x04),
            0x01,
            uint8_t(muxRate >> 14), uint8_t(muxRate >> 6), uint8_t(((muxRate << 2) & 0xFC) | 0x03),
            0xF8});
}

// A PES packet with an MPEG-2 header without time stamps.
void Pes(std::vector<uint8_t>* o, uint8_t id, const uint8_t* data, uint32_t n, int sub = -1) {
    // The length counts what follows the length field: three header bytes, the optional sub-stream
    // byte and the payload. A 2048-byte sound payload gives 2052, written as 08 04. The field has
    // 16 bits, so the payload must stay below 64 KiB by at least those four bytes.
    const uint32_t len = 3 + (sub >= 0 ? 1 : 0) + n;
    Put(o, {0, 0, 1, id, uint8_t(len >> 8), uint8_t(len), 0x80, 0x00, 0x00});
    if (sub >= 0) o->push_back(uint8_t(sub));
    o->insert(o->end(), data, data + n);
}

// Nothing is clipped here, so callers must pass a rectangle that lies inside the plane.
void Box(uint8_t* y, int stride, int x0, int y0, int w, int h, uint8_t v) {
    for (int j = y0; j < y0 + h; ++j) memset(y + size_t(j) * stride + x0, v, size_t(w));
}

// Seven-segment digits: bits a b c d e f g.
const uint8_t kSegments[10] = {0x7E, 0x30, 0x6D, 0x79, 0x33, 0x5B, 0x5F, 0x70, 0x7F, 0x7B};

// A digit fills a cell `s` wide and `2 * s` high with strokes a fifth of `s` thick. The digit 1
// has mask 0x30, so just the two right-hand strokes are drawn. With `s` under 5 the thickness
// rounds down to 0 and nothing shows. `d` must be 0 to 9, as it indexes the table directly.
void Digit(uint8_t* y, int stride, int x, int top, int s, int d) {
    const uint8_t m = kSegments[d];
    const int t = s / 5;
    if (m & 0x40) Box(y, stride, x, top, s, t, 235);                     // a
    if (m & 0x20) Box(y, stride, x + s - t, top, t, s, 235);             // b
    if (m & 0x10) Box(y, stride, x + s - t, top + s, t, s, 235);         // c
    if (m & 0x08) Box(y, stride, x, top + 2 * s - t, s, t, 235);         // d
    if (m & 0x04) Box(y, stride, x, top + s, t, s, 235);                 // e
    if (m & 0x02) Box(y, stride, x, top, t, s, 235);                     // f
    if (m & 0x01) Box(y, stride, x, top + s - t / 2, s, t, 235);         // g
}

// Clears progressive_sequence in every sequence extension (00 00 01 B5, identifier 1): bit 3
// of the extension's second byte. False when the stream has none.
bool MarkInterlaced(std::vector<uint8_t>* es) {
    int marked = 0;
    // The bound keeps b[5], the byte that gets changed, inside the stream, and a stream shorter
    // than six bytes skips the loop.
    for (size_t i = 0; i + 5 < es->size(); ++i) {
        uint8_t* b = es->data() + i;
        if (b[0] || b[1] || b[2] != 1 || b[3] != 0xB5 || (b[4] >> 4) != 1) continue;
        b[5] &= uint8_t(~0x08);
        ++marked;
    }
    return marked > 0;
}

}  // namespace

bool MvxWriteProgramStream(const std::vector<uint8_t>& video, const std::vector<uint8_t>& aqs,
                           std::vector<uint8_t>* out, uint32_t packetBytes, bool endCode) {
    // The upper limit on the packet size keeps the PES length within its 16 bits. Empty video is
    // refused because its size is a divisor below.
    if (!out || video.empty() || packetBytes == 0 || packetBytes > 60000) return false;
    out->clear();
    size_t v = 0, a = 0;
    uint64_t scr = 0;
    while (v < video.size() || a < aqs.size()) {
        // The stream that is behind in its share goes next; sound leads by a twentieth.
        const double vf = double(v) / video.size();
        // With video 40% sent, sound at 44% counts as 0.39 and goes next, while sound at 46%
        // counts as 0.41 and waits. At the start it counts as -0.05, so sound opens the stream.
        // The 2.0 avoids dividing by zero when there is no sound.
        const double af = aqs.empty() ? 2.0 : double(a) / aqs.size() - 0.05;
        Pack(out, scr);
        // 900 ticks of the 90 kHz clock move each pack 10 ms on, whatever its payload size.
        scr += 900;
        // Once one stream is used up the other is taken regardless of the shares, so every pass
        // consumes bytes and the loop ends.
        if (a < aqs.size() && (af <= vf || v == video.size())) {
            const uint32_t n = uint32_t(std::min<size_t>(packetBytes, aqs.size() - a));
            Pes(out, kMvxPrivateStream1, aqs.data() + a, n, kMvxAqsSubStream);
            a += n;
        } else {
            const uint32_t n = uint32_t(std::min<size_t>(packetBytes, video.size() - v));
            Pes(out, kMvxVideoStream, video.data() + v, n);
            v += n;
        }
    }
    if (endCode) Put(out, {0, 0, 1, 0xB9});
    return true;
}

std::vector<uint8_t> MvxNumberedPicture(int width, int height, int number) {
    const size_t ySize = size_t(width) * height;
    // Filling with 128 leaves both chroma planes neutral, so the picture is grey; the code below
    // touches luma alone.
    std::vector<uint8_t> pic(ySize + ySize / 2, 128);
    uint8_t* y = pic.data();
    memset(y, uint8_t(60 + (number * 3) % 60), ySize);
    const int barW = width / 8;
    // Number 5 is 00000101, so the sixth and eighth bars are white. Bits above the eighth are not
    // drawn: 300 shows the bars of 44, though its digits are complete.
    for (int b = 0; b < 8; ++b)
        Box(y, width, b * barW + barW / 8, height / 16, barW * 3 / 4, height * 5 / 16, (number >> (7 - b)) & 1 ? 235 : 16);
    const int s = height / 6;
    char text[16];
    int n = snprintf(text, sizeof text, "%d", number);
    for (int i = 0; i < n; ++i) Digit(y, width, width / 8 + i * (s * 3 / 2), height / 2, s, text[i] - '0');
    return pic;
}

// Samples one luma value at the centre of each bar, so it must use the same layout as the drawing
// code. For height 480 the bars span rows 30 to 179 and row 105 is read. Values from 101 to 159
// are too far from both black and white to trust, and one such bar rejects the whole picture.
int MvxReadNumber(const uint8_t* y, int width, int height, int stride) {
    const int barW = width / 8;
    int number = 0;
    for (int b = 0; b < 8; ++b) {
        const int x = b * barW + barW / 2, row = height / 16 + height * 5 / 32;
        const int v = y[size_t(row) * stride + x];
        if (v > 100 && v < 160) return -1;
        number = number << 1 | (v >= 160 ? 1 : 0);
    }
    return number;
}

bool MvxEncodeVideo(const std::vector<std::vector<uint8_t>>& pictures, int width, int height, int rateCode,
                    const std::string& scratch, std::vector<uint8_t>* es, std::string* why,
                    const MvxEncodeOptions& options) {
    // Marking a stream interlaced needs a sequence extension, which MPEG-1 video does not have.
    const bool mpeg2 = options.mpeg2 || options.interlaced;
    // The file names are fixed, so calls that run at the same time need a scratch directory each.
    const std::string y4m = scratch + "/pictures.y4m", m1v = scratch + "/video.m1v";
    FILE* f = fopen(y4m.c_str(), "wb");
    if (!f) {
        *why = "cannot write " + y4m;
        return false;
    }
    fprintf(f, "YUV4MPEG2 W%d H%d F60:1 Ip A1:1 C420jpeg\n", width, height);
    for (const auto& p : pictures) {
        fputs("FRAME\n", f);
        fwrite(p.data(), 1, p.size(), f);
    }
    // Buffered data may reach the disk only on closing, so a full disk can first show up here.
    if (fclose(f) != 0) {
        *why = "cannot write " + y4m;
        return false;
    }
    // mpeg2enc reads the pictures on its standard input; no shell is involved.
    char rate[8];
    snprintf(rate, sizeof rate, "%d", rateCode);
    std::vector<std::string> args = {"mpeg2enc", "-f", mpeg2 ? "3" : "0", "-F", rate, "-q", "4", "-r", "8", "-4", "2",
                                     "-2", "2", "-v", "0", "-o", m1v};
    // MPEG-2 needs a peak rate; its levels would refuse 60 Hz at main level.
    if (mpeg2) args.insert(args.end() - 2, {"-b", "15000", "--no-constraints"});
    std::vector<char*> argv;
    // These pointers refer into the strings of `args`, which must stay unchanged until the spawn.
    // The list must end with a null pointer.
    for (auto& s : args) argv.push_back(&s[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, y4m.c_str(), O_RDONLY, 0);
    pid_t pid;
    int rc = posix_spawnp(&pid, "mpeg2enc", &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // posix_spawnp returns the error itself. Some systems report a program that cannot be run as
    // exit status 127 instead, which the status check below catches.
    if (rc != 0) {
        *why = "mpeg2enc cannot start (Debian package mjpegtools)";
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The child has finished with its input by now, and removing it before the status check also
    // clears it after a failed encode.
    unlink(y4m.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *why = "mpeg2enc failed";
        return false;
    }
    f = fopen(m1v.c_str(), "rb");
    if (!f) {
        *why = "mpeg2enc wrote nothing";
        return false;
    }
    es->clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) es->insert(es->end(), buf, buf + n);
    fclose(f);
    unlink(m1v.c_str());
    if (es->empty()) {
        *why = "mpeg2enc wrote nothing";
        return false;
    }
    if (options.interlaced && !MarkInterlaced(es)) {
        *why = "mpeg2enc wrote no sequence extension";
        return false;
    }
    return true;
}

// All pictures are held in memory at once before encoding, so memory use grows with their count
// and size. An empty sound stream makes the result video only.
bool MvxWriteNumberedMovie(const MvxMovieSpec& spec, const std::string& scratch, std::vector<uint8_t>* out,
                           std::string* why) {
    std::vector<std::vector<uint8_t>> pictures;
    for (int i = 0; i < spec.pictures; ++i) pictures.push_back(MvxNumberedPicture(spec.width, spec.height, i));
    std::vector<uint8_t> video;
    if (!MvxEncodeVideo(pictures, spec.width, spec.height, spec.rateCode, scratch, &video, why, spec.encode))
        return false;
    if (!MvxWriteProgramStream(video, {}, out, 2048, spec.endCode)) {
        *why = "no program stream";
        return false;
    }
    return true;
}
