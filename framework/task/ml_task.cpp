// Task tree: linking, the phase walks, CleanUp with its destroy query, kills and searches.
// Tasks are deleted only in CleanUp or by a destructor, so the walks may follow links read
// after each call: a task can kill or create any task at any time during a phase.
#include "framework/task/ml_task.h"

#include "framework/zv_error.h"

unsigned MlTask::_mt_task_number = 0;

namespace {

// One of the Pre, Main and Post phases: entry, children, exit.
struct Phase {
    void (MlTask::*entry)();
    void (MlTask::*exit)();
    uint32_t ownSkip;
    uint32_t childSkip;
};
constexpr Phase kPre = {&MlTask::Pre, &MlTask::PreOut, kMlTaskSkipPre, kMlTaskSkipChildPre};
constexpr Phase kMain = {&MlTask::Main, &MlTask::MainOut, kMlTaskSkipMain, kMlTaskSkipChildMain};
constexpr Phase kPost = {&MlTask::Post, &MlTask::PostOut, kMlTaskSkipPost, kMlTaskSkipChildPost};

inline void CountVisit(MlTask* t) {
    if (t->m_system) t->m_system->m_visitCount++;
}

void WalkPhase(const Phase& ph, MlTask* t) {
    for (; t; t = t->m_next) {
        CountVisit(t);
        if (t->m_flag & kMlTaskKilled) continue;
        const bool entered = !(t->m_flag & ph.ownSkip);
        if (entered) (t->*ph.entry)();
        // Looked up after the entry call: children it created run in the same pass.
        if (t->m_child && !(t->m_flag & (kMlTaskKilled | ph.childSkip))) WalkPhase(ph, t->m_child);
        if (entered && !(t->m_flag & kMlTaskKilled)) (t->*ph.exit)();
    }
}

// Runs a Draw-phase call with bit 15 standing for the mask, then puts the task's own bit 15
// back, so a task cannot change it from inside its own Draw.
inline void CallMasked(MlTask* t, void (MlTask::*call)(), unsigned mask) {
    const uint32_t saved = t->m_flag & kMlTaskSkipDraw;
    t->m_flag = (t->m_flag & ~kMlTaskSkipDraw) | (mask & kMlTaskSkipDraw);
    (t->*call)();
    t->m_flag = (t->m_flag & ~kMlTaskSkipDraw) | saved;
}

void WalkDraw(MlTask* t, unsigned mask);

// One task of the Draw walk; `maskOut` says whether DrawOut gets bit 15 replaced too.
void DrawOne(MlTask* t, unsigned mask, bool maskOut) {
    CountVisit(t);
    if (t->m_flag & kMlTaskKilled) return;
    const bool entered = !(t->m_flag & mask);
    if (entered) CallMasked(t, &MlTask::Draw, mask);
    if (t->m_child && !(t->m_flag & (kMlTaskKilled | kMlTaskSkipChildDraw))) WalkDraw(t->m_child, mask);
    if (entered && !(t->m_flag & kMlTaskKilled)) {
        if (maskOut)
            CallMasked(t, &MlTask::DrawOut, mask);
        else
            t->DrawOut();
    }
}

void WalkDraw(MlTask* t, unsigned mask) {
    for (; t; t = t->m_next) DrawOne(t, mask, true);
}

// QueryDestroy of the task, then of its subtree depth first; the first refusal ends it.
bool AllAgree(MlTask* t) {
    if (!t->QueryDestroy()) return false;
    for (MlTask* c = t->m_child; c; c = c->m_next)
        if (!AllAgree(c)) return false;
    return true;
}

void WalkCleanUp(MlTask* t) {
    while (t) {
        CountVisit(t);
        if (!(t->m_flag & kMlTaskKilled)) {
            if (t->m_child) WalkCleanUp(t->m_child);
            t = t->m_next;
            continue;
        }
        MlTask* next = t->m_next;
        // A refusal leaves the task and its subtree in place, unvisited, until a later pass.
        if (AllAgree(t)) {
            if (!(t->m_flag & kMlTaskKilled)) t->Kill();
            delete t;
        }
        t = next;
    }
}

MlTask* Find(MlTask* t, unsigned number) {
    if (static_cast<unsigned>(t->m_no) == number) return t;
    for (MlTask* c = t->m_child; c; c = c->m_next)
        if (MlTask* r = Find(c, number)) return r;
    return nullptr;
}

// A killed match ends its branch without a result; the search goes on with the next root.
MlTask* SearchTree(MlTaskSystem* system, unsigned number, MlTask* start, bool killedToo) {
    if (start) {
        MlTask* r = Find(start, number);
        return (r && (killedToo || !r->IsKilled())) ? r : nullptr;
    }
    if (!system) return nullptr;
    for (MlTask* root = system->m_root; root; root = root->m_next) {
        MlTask* r = Find(root, number);
        if (r && (killedToo || !r->IsKilled())) return r;
    }
    return nullptr;
}

void KillAndDelete(MlTask* first) {
    for (MlTask* t = first; t;) {
        MlTask* next = t->m_next;
        if (!t->IsKilled()) t->Kill();
        delete t;
        t = next;
    }
}

}  // namespace

MlTask::MlTask(MlTaskSystem* system)
    : m_no(0), m_flag(0), m_user(0), m_child(nullptr), m_next(nullptr), m_prev(nullptr), m_parent(nullptr),
      m_system(system) {
    m_type = ZvTag("TASK");
    if (!system) {
        ZvErrorPrint("task system must not be 0.\n");
        m_flag = kMlTaskSkipAll;
        return;
    }
    m_no = ++system->m_taskCounter;
    MlTask* last = system->m_root;
    while (last && last->m_next) last = last->m_next;
    LinkAfter(last, nullptr);
}

MlTask::MlTask(MlTask* parent)
    : m_no(0), m_flag(0), m_user(0), m_child(nullptr), m_next(nullptr), m_prev(nullptr), m_parent(parent),
      m_system(parent ? parent->m_system : nullptr) {
    m_type = ZvTag("TASK");
    if (!parent) {
        ZvErrorPrint("task parent must not be 0.\n");
        m_flag = kMlTaskSkipAll;
        return;
    }
    // A child of a task that is in no tree has no system to number it.
    if (m_system) m_no = ++m_system->m_taskCounter;
    MlTask* last = parent->m_child;
    while (last && last->m_next) last = last->m_next;
    LinkAfter(last, parent);
}

void MlTask::LinkAfter(MlTask* last, MlTask* parentOrNull) {
    if (last) {
        last->m_next = this;
        m_prev = last;
    } else if (parentOrNull) {
        parentOrNull->m_child = this;
        m_prev = parentOrNull;
    } else {
        m_system->m_root = this;
        m_prev = nullptr;
    }
}

MlTask::~MlTask() {
    KillAndDelete(m_child);
    if (!m_prev) {
        // Only the first root task has no previous link, apart from tasks linked nowhere.
        if (m_system && m_system->m_root == this) m_system->m_root = m_next;
    } else if (m_prev->m_child == this) {
        m_prev->m_child = m_next;
    } else {
        m_prev->m_next = m_next;
    }
    if (m_next) m_next->m_prev = m_prev;
}

void MlTask::KillChild() {
    for (MlTask* c = m_child; c; c = c->m_next) c->Kill();
}

void MlTask::KillFamily() {
    for (MlTask* c = m_child; c;) {
        MlTask* next = c->m_next;
        c->KillFamily();
        c->Kill();
        c = next;
    }
}

MlTask* MlTask::Search(unsigned number, MlTask* start) const { return SearchTree(m_system, number, start, false); }

MlTask* MlTask::CheckExist(unsigned number, MlTask* start) const {
    return SearchTree(m_system, number, start, true);
}

void MlTask::DrawEntryOne(unsigned mask) { DrawOne(this, mask, false); }

unsigned MlTask::GetTaskNumber() { return _mt_task_number; }

MlTaskSystem::MlTaskSystem() : m_taskCounter(0), m_root(nullptr), m_visitCount(0), m_phase(kMlPhaseNone) {}

MlTaskSystem::~MlTaskSystem() { KillAndDelete(m_root); }

namespace {

// Runs one phase over the whole tree; with no root task nothing changes.
template <class Walk>
void RunPhase(MlTaskSystem* s, int phase, Walk walk) {
    if (!s->m_root) return;
    s->m_phase = phase;
    s->m_visitCount = 0;
    walk(s->m_root);
    s->m_phase = kMlPhaseNone;
}

}  // namespace

void MlTaskSystem::ExecPre() {
    RunPhase(this, kMlPhasePre, [](MlTask* t) { WalkPhase(kPre, t); });
}

void MlTaskSystem::ExecMain() {
    RunPhase(this, kMlPhaseMain, [](MlTask* t) { WalkPhase(kMain, t); });
}

void MlTaskSystem::ExecDraw() {
    RunPhase(this, kMlPhaseDraw, [](MlTask* t) { WalkDraw(t, kMlTaskSkipDraw); });
}

void MlTaskSystem::ExecPost() {
    RunPhase(this, kMlPhasePost, [](MlTask* t) { WalkPhase(kPost, t); });
}

void MlTaskSystem::ExecCleanUp() { RunPhase(this, kMlPhaseCleanUp, WalkCleanUp); }

void MlTaskSystem::KillAllTask() {
    for (MlTask* t = m_root; t; t = t->m_next) t->Kill();
}
