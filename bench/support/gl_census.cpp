// The GL census: the program's references to glBegin, glDrawArrays, glDrawElements and
// glXMakeCurrent are linked to the wrappers below (bench/CMakeLists.txt), the QX table's
// entries are swapped for counting ones while a census runs, and each context made current
// runs a samples-passed and a primitives-generated query until it is left.
#define GL_GLEXT_PROTOTYPES 1
#include "bench/support/gl_census.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <algorithm>
#include <string>

#include "qxlib/qxglproc.h"

extern "C" {
// Gathers GL work into g_count between ZvGlCensusBegin and ZvGlCensusEnd. Begin clears the totals,
// swaps counting functions into the QX table and starts queries on the current context. Each
// context switch then adds the outgoing context's query results and starts queries on the incoming
// one. End reads the last results and puts the table back; the calls per entry stay for
// ZvGlCensusMostCalled until the next Begin.
void __real_glBegin(GLenum mode);
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __real_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
Bool __real_glXMakeCurrent(Display* display, GLXDrawable drawable, GLXContext context);
}

namespace {

bool g_on = false;
ZvGlCensus g_count;
// The real table during a census: the counting entries forward through it, and End restores from
// it.
QXS_GLPROCS g_saved;

// Query names per context (query objects are not shared between contexts).
struct ContextQueries {
    GLXContext context;
    GLuint samples, primitives;
};
constexpr int kContexts = 16;
ContextQueries g_contexts[kContexts];
int g_contextCount = 0;
GLXContext g_running = nullptr;  // the context whose queries run

ContextQueries* QueriesOf(GLXContext c) {
    for (int i = 0; i < g_contextCount; ++i)
        if (g_contexts[i].context == c) return &g_contexts[i];
    // A context beyond the sixteenth gets no queries, so its samples and primitives are left out
    // while its draws still count.
    if (g_contextCount == kContexts) return nullptr;
    ContextQueries& q = g_contexts[g_contextCount++];
    q.context = c;
    // The names belong to the current context, so a context must be current when it is first
    // looked up.
    glGenQueries(1, &q.samples);
    glGenQueries(1, &q.primitives);
    return &q;
}

void StartQueries() {
    GLXContext c = glXGetCurrentContext();
    ContextQueries* q = c ? QueriesOf(c) : nullptr;
    if (!q) return;
    glBeginQuery(GL_SAMPLES_PASSED, q->samples);
    glBeginQuery(GL_PRIMITIVES_GENERATED, q->primitives);
    g_running = c;
}

void StopQueries() {
    // A query can only be ended in the context that began it.
    if (!g_running || glXGetCurrentContext() != g_running) return;
    ContextQueries* q = QueriesOf(g_running);
    g_running = nullptr;
    if (!q) return;
    glEndQuery(GL_SAMPLES_PASSED);
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint samples = 0, primitives = 0;
    // Asking for the result waits until the GL has finished the counted work.
    glGetQueryObjectuiv(q->samples, GL_QUERY_RESULT, &samples);
    glGetQueryObjectuiv(q->primitives, GL_QUERY_RESULT, &primitives);
    g_count.samples += samples;
    g_count.primitives += primitives;
}

// The QX table's entries by name, with their calls in the running census.
const char* const kEntryNames[] = {
#define ZV_NAME_CORE(name) #name,
#define ZV_NAME_FETCHED(name, type, glName) #name,
    QX_GL_CORE_PROCS(ZV_NAME_CORE) QX_GL_FETCHED_PROCS(ZV_NAME_FETCHED)
#undef ZV_NAME_CORE
#undef ZV_NAME_FETCHED
};
constexpr int kEntries = int(sizeof kEntryNames / sizeof kEntryNames[0]);
double g_entryCalls[kEntries];

// A counting stand-in for each QX table entry, calling the entry it replaced.
template <int Index, typename Member, Member M>
struct Counting;
// Return and parameter types are deduced from the member pointer, so Call has the exact signature
// of the entry it replaces.
template <int Index, typename R, typename... A, R (*QXS_GLPROCS::*M)(A...)>
struct Counting<Index, R (*QXS_GLPROCS::*)(A...), M> {
    static R Call(A... a) {
        ++g_count.qxCalls;
        ++g_entryCalls[Index];
        return (g_saved.*M)(a...);
    }
};

// Entry indices in table order.
enum EntryIndex {
// Built from the same lists in the same order as kEntryNames, so one index fits both the name and
// the call count.
#define ZV_INDEX_CORE(name) kEntry##name,
#define ZV_INDEX_FETCHED(name, type, glName) kEntry##name,
    QX_GL_CORE_PROCS(ZV_INDEX_CORE) QX_GL_FETCHED_PROCS(ZV_INDEX_FETCHED)
#undef ZV_INDEX_CORE
#undef ZV_INDEX_FETCHED
};

// Replaces the generic counter for this entry in order to add a draw as well: one per call,
// whatever n is.
void CountedMultiDraw(GLenum mode, const GLsizei* count, GLenum type, const void* const* indices, GLsizei n) {
    ++g_count.qxCalls;
    ++g_entryCalls[kEntryMultiDrawElements];
    ++g_count.draws;
    g_saved.MultiDrawElements(mode, count, type, indices, n);
}

void SwapInCounting() {
    // The table must hold the real entries here; saving counting ones would make them call
    // themselves.
    g_saved = qxgGL;
#define ZV_COUNT_CORE(name) \
    qxgGL.name = &Counting<kEntry##name, decltype(&QXS_GLPROCS::name), &QXS_GLPROCS::name>::Call;
#define ZV_COUNT_FETCHED(name, type, glName) ZV_COUNT_CORE(name)
    QX_GL_CORE_PROCS(ZV_COUNT_CORE)
    QX_GL_FETCHED_PROCS(ZV_COUNT_FETCHED)
#undef ZV_COUNT_CORE
#undef ZV_COUNT_FETCHED
    qxgGL.MultiDrawElements = &CountedMultiDraw;
}

}  // namespace

extern "C" {
void __wrap_glBegin(GLenum mode) {
    if (g_on) ++g_count.draws;
    __real_glBegin(mode);
}
void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    if (g_on) ++g_count.draws;
    __real_glDrawArrays(mode, first, count);
}
void __wrap_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    if (g_on) ++g_count.draws;
    __real_glDrawElements(mode, count, type, indices);
}
Bool __wrap_glXMakeCurrent(Display* display, GLXDrawable drawable, GLXContext context) {
    if (!g_on) return __real_glXMakeCurrent(display, drawable, context);
    // Results must be read before the switch, while the old context is still current.
    StopQueries();
    const Bool made = __real_glXMakeCurrent(display, drawable, context);
    // Asks GLX for the current context instead of using the argument, so after a failed switch the
    // queries restart on the context that stayed current.
    StartQueries();
    return made;
}
}

void ZvGlCensusBegin() {
    qxLoadGLProcs();
    g_count = ZvGlCensus();
    std::fill(g_entryCalls, g_entryCalls + kEntries, 0.0);
    SwapInCounting();
    g_on = true;
    StartQueries();
}

ZvGlCensus ZvGlCensusEnd() {
    // Comes first so that the running context's results are in the totals returned below.
    StopQueries();
    g_on = false;
    qxgGL = g_saved;
    return g_count;
}

std::string ZvGlCensusMostCalled(int n, int frames) {
    int order[kEntries];
    for (int i = 0; i < kEntries; ++i) order[i] = i;
    // Sorts indices, not counts, so names and counts stay paired; entries with equal counts come
    // in no fixed order.
    std::sort(order, order + kEntries, [](int a, int b) { return g_entryCalls[a] > g_entryCalls[b]; });
    std::string text;
    for (int i = 0; i < n && i < kEntries && g_entryCalls[order[i]] > 0; ++i) {
        if (!text.empty()) text += ", ";
        // Rounds to the nearest whole call, so frames must not be zero: 250 calls over 100 frames
        // print 3, and 40 print 0.
        text += std::string(kEntryNames[order[i]]) + " " + std::to_string(int(g_entryCalls[order[i]] / frames + 0.5));
    }
    return text;
}
