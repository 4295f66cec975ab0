// The timed input script: parsed whole when loaded, then applied frame by frame.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/input/pf_input.h"
#include "platform/input/pf_input_board.h"
#include "platform/pf_file.h"

namespace {

// Each value picks one argument check in Arguments and one input change in Apply; kSyntax supplies
// its script word and argument counts. A new command needs an entry in all three places.
enum Command { kGun, kTrigger, kReload, kWeapon, kStart, kService, kTest, kCoin, kAnalog };

// One checked script line. What a, b and c hold depends on the command: for "gun 2 100 200" they
// are 2, 100 and 200, while "test 1" leaves b and c at 0.
struct Entry {
    long frame;
    Command command;
    int a, b, c;
};

// The argument counts leave out the frame number and the command word, so "5 coin 1" has one
// argument and takes the shorter form.
struct Syntax {
    const char* name;
    Command command;
    int minArgs, maxArgs;
};
const Syntax kSyntax[] = {
    {"gun", kGun, 3, 3},         {"trigger", kTrigger, 2, 2}, {"reload", kReload, 2, 2},
    {"weapon", kWeapon, 2, 2},   {"start", kStart, 2, 2},     {"service", kService, 2, 2},
    {"test", kTest, 1, 1},       {"coin", kCoin, 1, 2},       {"analog", kAnalog, 2, 2},
};

// Equals 1099511627776, the limit quoted in ParseLine's range message; the two have to change
// together.
constexpr long kMaxFrame = 1L << 40;
// This is 16777216 bytes; a file of exactly that size is still accepted.
constexpr size_t kMaxScriptBytes = 16u << 20;
// The arcade server books the growth of a slot's coin counter between two reports modulo
// 4096, one report a frame: more coins than that in one frame are lost, and so are coins
// before the first report, which only sets the counter's base.
constexpr int kMaxCoinsPerFrame = 0xFFF;
constexpr long kFirstCoinFrame = 1;

// Kept sorted by frame. It is not emptied when the last entry has been applied, so a script that
// has run out still counts as active.
std::vector<Entry> s_entries;
// Index of the first entry not yet applied. Everything before it belongs to a frame already run or
// was skipped at loading.
size_t s_next = 0;
// The frame that the next PfSimInputFrame call will run, not the one last run.
long s_frame = 0;
// Set once ZV_INPUT_SCRIPT has been looked at, so that the variable is read by PfSimInputStart or
// by the first frame, but not by both.
bool s_envChecked = false;

enum NumberResult { kNumberOk, kNotANumber, kOutOfRange };

// Decimal, or hexadecimal after "0x": a leading zero is not octal, so "010" is ten.
NumberResult Number(const char* t, long lo, long hi, long* out) {
    // strtol reports overflow only through errno and does not clear it on success, so a stale
    // value would look like an overflow here.
    errno = 0;
    char* end = nullptr;
    // The sign is stepped over only to find the "0x" prefix; strtol still gets the whole word, so
    // "-0x10" gives -16.
    const char* digits = t[0] == '-' ? t + 1 : t;
    const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    long v = strtol(t, &end, hex ? 16 : 10);
    // The whole word must be used up: "12a" stops at the "a", and a bare "0x" stops at the "x", so
    // neither is a number.
    if (end == t || *end) return kNotANumber;
    if (errno || v < lo || v > hi) return kOutOfRange;
    *out = v;
    return kNumberOk;
}

// Checks one command's arguments; the error text names what is wrong.
const char* Arguments(Command c, const long* v, int n, Entry* e) {
    // Reads v[i] without a bounds check. ParseLine has already matched the argument count against
    // kSyntax, and its v has three zeroed slots.
    auto inRange = [&](int i, long lo, long hi) { return v[i] >= lo && v[i] <= hi; };
    switch (c) {
    case kGun:
        if (!inRange(0, 1, 2)) return "the player is 1 or 2";
        if (!inRange(1, 0, 0xFFFF) || !inRange(2, 0, 0xFFFF)) return "aim values are 0 to 65535";
        break;
    case kTrigger: case kReload: case kWeapon: case kStart: case kService:
        if (!inRange(0, 1, 2)) return "the player is 1 or 2";
        if (!inRange(1, 0, 1)) return "the state is 0 or 1";
        break;
    case kTest:
        if (!inRange(0, 0, 1)) return "the state is 0 or 1";
        break;
    case kCoin:
        if (!inRange(0, 1, 2)) return "the coin slot is 1 or 2";
        if (n == 2 && !inRange(1, 1, kMaxCoinsPerFrame))
            return "the coin count is 1 to 4095 (the I/O board books at most 4095 coins a frame)";
        // Relies on e->frame being set already; ParseLine reads the frame number before it comes
        // here.
        if (e->frame < kFirstCoinFrame) return "coins go in from frame 1 (frame 0 only sets the coin counters' base)";
        break;
    case kAnalog:
        if (!inRange(0, 0, 7)) return "the analog channel is 0 to 7";
        if (!inRange(1, 0, 0xFFFF)) return "analog values are 0 to 65535";
        break;
    }
    e->command = c;
    e->a = static_cast<int>(v[0]);
    // A coin line without a count means one coin; for other commands a missing second argument
    // becomes 0.
    e->b = n > 1 ? static_cast<int>(v[1]) : (c == kCoin ? 1 : 0);
    e->c = n > 2 ? static_cast<int>(v[2]) : 0;
    return nullptr;
}

// Parses one line (comment already cut); false with the reason.
bool ParseLine(char* line, Entry* e, bool* empty, const char** why) {
    char* tok[8];
    int n = 0;
    // strtok writes zeros into the line and the tokens point into it, so the caller must pass a
    // buffer of its own that outlives this call.
    for (char* t = strtok(line, " \t\r"); t; t = strtok(nullptr, " \t\r")) {
        // The longest valid line, a gun command, has five words. This check keeps tok from
        // overrunning before the argument count is examined.
        if (n == 8) {
            *why = "too many words";
            return false;
        }
        tok[n++] = t;
    }
    *empty = n == 0;
    if (n == 0) return true;
    NumberResult frame = Number(tok[0], 0, kMaxFrame, &e->frame);
    // Tested before the word count, so an oversized frame number gets its own message even when it
    // stands alone on the line.
    if (frame == kOutOfRange) {
        *why = "the frame number is out of range (0 to 1099511627776)";
        return false;
    }
    if (n < 2 || frame != kNumberOk) {
        *why = "a line starts with a frame number and a command";
        return false;
    }
    for (const Syntax& s : kSyntax) {
        if (strcmp(tok[1], s.name) != 0) continue;
        int args = n - 2;
        if (args < s.minArgs || args > s.maxArgs) {
            *why = "wrong number of arguments";
            return false;
        }
        long v[3] = {0, 0, 0};
        for (int i = 0; i < args; i++) {
            // A number too large for any field fails that field's range with its reason.
            NumberResult r = Number(tok[2 + i], LONG_MIN, LONG_MAX, &v[i]);
            if (r == kNotANumber) {
                *why = "an argument is not a number";
                return false;
            }
            // LONG_MAX lies above every upper bound in Arguments, so the value fails there.
            // Numbers too far below zero are replaced in the same way.
            if (r == kOutOfRange) v[i] = LONG_MAX;
        }
        *why = Arguments(s.command, v, args, e);
        return *why == nullptr;
    }
    *why = "unknown command";
    return false;
}

// Trusts the ranges that Arguments enforced. Script players and coin slots count from 1, the input
// functions from 0.
void Apply(const Entry& e) {
    const int player = e.a - 1;
    switch (e.command) {
    case kGun:
        // Each player owns two neighbouring channels: player 1 has 0 and 1, player 2 has 2 and 3.
        PfInputSetAnalog(2 * player, static_cast<uint16_t>(e.b));
        PfInputSetAnalog(2 * player + 1, static_cast<uint16_t>(e.c));
        break;
    case kTrigger: PfInputSetSwitch(player, 0, kPfInPush1, e.b != 0); break;
    case kReload: PfInputSetSwitch(player, 0, kPfInPush2, e.b != 0); break;
    case kWeapon: PfInputSetSwitch(player, 1, kPfInPush3, e.b != 0); break;
    case kStart: PfInputSetSwitch(player, 0, kPfInStart, e.b != 0); break;
    case kService: PfInputSetSwitch(player, 0, kPfInService, e.b != 0); break;
    case kTest: PfInputSetSystem(kPfInTest, e.a != 0); break;
    case kCoin: PfInputAddCoins(e.a - 1, e.b); break;
    case kAnalog: PfInputSetAnalog(e.a, static_cast<uint16_t>(e.b)); break;
    }
}

}  // namespace

bool PfInputScriptActive() { return !s_entries.empty(); }

// Returns 0 when the script is taken and -1 when it is refused. Parsing fills a local list, so a
// refusal leaves the script loaded before untouched.
int PfSimInputLoadScriptText(const char* text, const char* name) {
    if (!text) return -1;
    if (!name) name = "(script)";
    std::vector<Entry> entries;
    std::string all(text);
    if (all.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        fprintf(stderr, "input script %s:1: the file starts with a UTF-8 byte-order mark; save it as plain text "
                "without one; script not used\n", name);
        return -1;
    }
    std::map<std::pair<long, int>, long> coins;  // by frame and slot
    size_t pos = 0;
    int lineNo = 0;
    // Text without a final newline still yields its last line: end becomes the text's size, pos
    // moves one past it and the loop stops.
    while (pos <= all.size()) {
        size_t end = all.find('\n', pos);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(pos, end - pos);
        pos = end + 1;
        lineNo++;
        size_t hash = line.find('#');
        // Cutting at the hash before parsing lets a comment follow a command; a line holding only
        // a comment becomes empty.
        if (hash != std::string::npos) line.resize(hash);
        Entry e{};
        bool empty = false;
        const char* why = nullptr;
        if (!ParseLine(&line[0], &e, &empty, &why)) {
            fprintf(stderr, "input script %s:%d: %s; script not used\n", name, lineNo, why);
            return -1;
        }
        if (empty) continue;
        // The map entry starts at 0 and sums all lines for the same frame and slot, wherever they
        // stand. Lines of 4000 and 96 coins each pass alone, but their total of 4096 is refused.
        if (e.command == kCoin && (coins[{e.frame, e.a}] += e.b) > kMaxCoinsPerFrame) {
            fprintf(stderr, "input script %s:%d: the coins of frame %ld into slot %d add up to %ld; the I/O board "
                    "books at most 4095 coins a frame; script not used\n",
                    name, lineNo, e.frame, e.a, coins[{e.frame, e.a}]);
            return -1;
        }
        entries.push_back(e);
    }
    // Stable, so lines of one frame keep their file order: "trigger 1 1" followed by "trigger 1 0"
    // in the same frame ends released.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.frame < y.frame; });
    s_entries.swap(entries);
    // Entries for frames already run are skipped. PfSimInputFrame waits for an exact frame match,
    // so one stale entry at s_next would hold up everything after it.
    s_next = 0;
    while (s_next < s_entries.size() && s_entries[s_next].frame < s_frame) s_next++;
    return 0;
}

int PfSimInputLoadScript(const char* path) {
    if (!path) return -1;
    // A FIFO without a writer cannot hold the start; only files are read.
    const PfOpenedFile opened = PfFileOpenRead(path);
    if (opened.wrongKind) {
        fprintf(stderr, "input script %s: not a regular file; script not used\n", path);
        return -1;
    }
    // The descriptor belongs to this function from here on; each path past a successful open
    // closes it.
    const int fd = opened.fd;
    if (fd < 0) {
        fprintf(stderr, "input script %s: cannot open: %s\n", path, opened.why);
        return -1;
    }
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) != 0) {
        if (n < 0) {
            // A signal interrupted the read before any data came, so it is tried again; other
            // errors leave the loop with n below zero.
            if (errno == EINTR) continue;
            break;
        }
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > kMaxScriptBytes) {
            close(fd);
            fprintf(stderr, "input script %s: larger than %zu bytes; script not used\n", path, kMaxScriptBytes);
            return -1;
        }
    }
    bool failed = n < 0;
    close(fd);
    // Comes before the search for zero bytes, because ASCII text saved as UTF-16 is full of them
    // and would get the less helpful message.
    if (!failed && (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0)) {
        fprintf(stderr, "input script %s: the file starts with a UTF-16 byte-order mark; save it as plain ASCII "
                "text; script not used\n", path);
        return -1;
    }
    // The text goes on as a C string, so a zero byte would silently cut off the rest of the
    // script.
    if (failed || text.find('\0') != std::string::npos) {
        fprintf(stderr, "input script %s: not a text file; script not used\n", path);
        return -1;
    }
    return PfSimInputLoadScriptText(text.c_str(), path);
}

// An unset or empty variable is no error and returns 0; only a script that was named and refused
// gives -1.
int PfSimInputStart() {
    s_envChecked = true;
    const char* path = getenv("ZV_INPUT_SCRIPT");
    if (!path || !*path || PfSimInputLoadScript(path) == 0) return 0;
    fprintf(stderr, "ZV_INPUT_SCRIPT=%s: the script was refused; mend it, or unset ZV_INPUT_SCRIPT to play from the "
            "X pointer and keyboard\n", path);
    return -1;
}

// Sorting puts the highest frame last; -1 means no script is loaded.
long PfSimInputScriptLastFrame() { return s_entries.empty() ? -1 : s_entries.back().frame; }

// Applies the entries due now, then returns the number of the frame just run: the first call after
// a reset returns 0. It must be called once per frame, since each call advances the script.
long PfSimInputFrame() {
    if (!s_envChecked) {
        s_envChecked = true;
        const char* path = getenv("ZV_INPUT_SCRIPT");
        if (path && *path) PfSimInputLoadScript(path);
    }
    while (s_next < s_entries.size() && s_entries[s_next].frame == s_frame) Apply(s_entries[s_next++]);
    return s_frame++;
}

// Clearing s_envChecked makes the next start or frame read ZV_INPUT_SCRIPT again.
void PfInputScriptReset() {
    s_entries.clear();
    s_next = 0;
    s_frame = 0;
    s_envChecked = false;
}
