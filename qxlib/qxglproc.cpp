// The library's GL entry-point table with self-resolving stubs for the fetched entries.
#include "qxlib/qxglproc.h"

#include <GL/glx.h>

namespace {

// F is the entry's pointer type; D names the entry (its slot and the name to fetch).
template <class D, class F>
struct qxsLazy;

template <class D, class R, class... A>
struct qxsLazy<D, R (*)(A...)> {
    using Fn = R (*)(A...);
    static R Missing(A...) { return R(); }
    static Fn Resolve() {
        void (*p)() = glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(D::kName));
        return p ? reinterpret_cast<Fn>(p) : &Missing;
    }
    // First call: replace the stub by the driver's function, then forward.
    static R Call(A... a) {
        D::Slot() = Resolve();
        return D::Slot()(a...);
    }
    static bool IsStub() { return D::Slot() == &Call; }
    static bool IsMissing() { return D::Slot() == &Missing; }
};

#define QX_GL_LAZY(name, type, glName)                                \
    struct qxsLazy_##name : qxsLazy<qxsLazy_##name, type> {           \
        static constexpr const char* kName = glName;                  \
        static type& Slot() { return qxgGL.name; }                    \
    };
QX_GL_FETCHED_PROCS(QX_GL_LAZY)
#undef QX_GL_LAZY

}  // namespace

QXS_GLPROCS qxgGL = {
#define QX_GL_CORE_INIT(name) &gl##name,
#define QX_GL_FETCHED_INIT(name, type, glName) &qxsLazy_##name::Call,
    QX_GL_CORE_PROCS(QX_GL_CORE_INIT)
    QX_GL_FETCHED_PROCS(QX_GL_FETCHED_INIT)
#undef QX_GL_CORE_INIT
#undef QX_GL_FETCHED_INIT
};

int qxLoadGLProcs() {
    int missing = 0;
#define QX_GL_RESOLVE(name, type, glName)                                       \
    if (qxsLazy_##name::IsStub()) qxsLazy_##name::Slot() = qxsLazy_##name::Resolve(); \
    if (qxsLazy_##name::IsMissing()) ++missing;
    QX_GL_FETCHED_PROCS(QX_GL_RESOLVE)
#undef QX_GL_RESOLVE
    return missing;
}
