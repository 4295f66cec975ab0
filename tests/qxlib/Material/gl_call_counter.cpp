// Counting wrappers over the library's GL table.
#include "tests/qxlib/Material/gl_call_counter.h"

#include <cstring>

#include "qxlib/qxglproc.h"

namespace {

// Puts a counting function in front of each entry of the library's GL table. The two table macros
// expand once into these indices and once into the installs, so an entry's count and name share
// one index. A wrapper adds to its count and passes the call on to the pointer it replaced.
enum {
#define QX_COUNT_CORE(name) kCount_##name,
#define QX_COUNT_FETCHED(name, type, glName) kCount_##name,
    QX_GL_CORE_PROCS(QX_COUNT_CORE) QX_GL_FETCHED_PROCS(QX_COUNT_FETCHED)
#undef QX_COUNT_CORE
#undef QX_COUNT_FETCHED
    kEntries
};

int g_counts[kEntries];
const char* g_names[kEntries];
QXS_GLPROCS g_saved;

template <int I, class F>
struct Counting;

template <int I, class R, class... A>
struct Counting<I, R (*)(A...)> {
    // One pointer per index, so entries with the same signature don't share a target.
    static inline R (*original)(A...) = nullptr;
    static R Call(A... a) {
        ++g_counts[I];
        return original(a...);
    }
};

template <int I, class F>
void Install(F& slot, const char* name) {
    Counting<I, F>::original = slot;
    slot = &Counting<I, F>::Call;
    g_names[I] = name;
}

}  // namespace

GlCallCounter::GlCallCounter() {
    qxLoadGLProcs();
    g_saved = qxgGL;
#define QX_INSTALL_CORE(name) Install<kCount_##name>(qxgGL.name, #name);
#define QX_INSTALL_FETCHED(name, type, glName) Install<kCount_##name>(qxgGL.name, #name);
    QX_GL_CORE_PROCS(QX_INSTALL_CORE)
    QX_GL_FETCHED_PROCS(QX_INSTALL_FETCHED)
#undef QX_INSTALL_CORE
#undef QX_INSTALL_FETCHED
    Reset();
}

// Counts and saved table are file-wide, so one counter may live at a time.
GlCallCounter::~GlCallCounter() { qxgGL = g_saved; }

void GlCallCounter::Reset() { std::memset(g_counts, 0, sizeof g_counts); }

int GlCallCounter::Total() const {
    int n = 0;
    for (int c : g_counts) n += c;
    return n;
}

int GlCallCounter::Count(const char* name) const {
    for (int i = 0; i < kEntries; ++i)
        if (std::strcmp(g_names[i], name) == 0) return g_counts[i];
    // An unknown name gives -1, so a misspelling can't pass for zero calls.
    return -1;
}

std::string GlCallCounter::Called() const {
    std::string s;
    for (int i = 0; i < kEntries; ++i)
        if (g_counts[i]) s += std::string(g_names[i]) + "×" + std::to_string(g_counts[i]) + " ";
    return s;
}
