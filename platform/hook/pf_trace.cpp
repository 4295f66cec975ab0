// The trace writer: lines into a buffered file, pushed out at every frame end.
#include "platform/hook/pf_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/hook/pf_hook.h"
#include "platform/pf_file.h"

namespace {

FILE* s_file = nullptr;
constexpr size_t kFieldBytes = 480;

}  // namespace

int PfTraceOn() { return s_file ? 1 : 0; }

void PfTraceEvent(const char* kind, const char* fields, ...) {
    if (!s_file) return;
    char text[kFieldBytes];
    va_list args;
    va_start(args, fields);
    const int n = vsnprintf(text, sizeof text, fields, args);
    va_end(args);
    if (n < 0) text[0] = '\0';
    fprintf(s_file, text[0] ? "%ld %s %s\n" : "%ld %s%s\n", PfHookFrame(), kind, text);
}

int PfTraceOpen(const char* path) {
    PfTraceClose();
    // A FIFO nobody reads would hold the start for ever; only a file is written.
    PfOpenedFile opened;
    FILE* f = PfFileOpenStream(path, O_WRONLY | O_CREAT | O_TRUNC, &opened);
    if (!f) {
        fprintf(stderr, "ZV_TRACE=%s: the trace cannot be written there (%s); name a file that can be written\n",
                path, opened.why);
        return -1;
    }
    s_file = f;
    return 0;
}

void PfTraceFlush() {
    if (s_file) fflush(s_file);
}

void PfTraceEnd() {
    if (!s_file || PfHookFrame() <= 0) return;
    fprintf(s_file, "%ld end\n", PfHookFrame() - 1);
    fflush(s_file);
}

void PfTraceClose() {
    if (!s_file) return;
    fclose(s_file);
    s_file = nullptr;
}
