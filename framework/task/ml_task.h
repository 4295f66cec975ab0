// The per-frame task tree. Every game object, manager, screen and mode is an MlTask owned by
// its parent; once a frame the owner walks the tree in the Pre, Main, Draw and Post phases
// (entry call, children, exit call per task) and then CleanUp, which deletes killed tasks once
// they and their whole subtree agree. Flag bits let a task skip a phase for itself or for its
// children.
#pragma once

#include <cstdint>

#include "framework/zv_base.h"

class MlTaskSystem;

// Flag word bits.
constexpr uint32_t kMlTaskKilled = 0x80000000u;
constexpr uint32_t kMlTaskSkipPre = 0x08000000u;
constexpr uint32_t kMlTaskSkipMain = 0x04000000u;
constexpr uint32_t kMlTaskSkipPost = 0x02000000u;
constexpr uint32_t kMlTaskSkipChildPre = 0x00800000u;
constexpr uint32_t kMlTaskSkipChildMain = 0x00400000u;
constexpr uint32_t kMlTaskSkipChildDraw = 0x00200000u;
constexpr uint32_t kMlTaskSkipChildPost = 0x00100000u;
// Skip own Draw/DrawOut; also held by the Draw walk while the task's own calls run.
constexpr uint32_t kMlTaskSkipDraw = 0x00008000u;
// Every skip bit: freezes a task and its subtree without killing it.
constexpr uint32_t kMlTaskSkipAll = 0x0EF08000u;

// Phase numbers of MlTaskSystem::m_phase.
enum MlTaskPhase { kMlPhaseNone = 0, kMlPhasePre = 1, kMlPhaseMain = 2, kMlPhaseDraw = 3, kMlPhasePost = 4, kMlPhaseCleanUp = 5 };

class MlTask : public ZvBase {
public:
    // A root task, appended to the system's root list.
    explicit MlTask(MlTaskSystem* system);
    // A child task, appended as the parent's last child.
    explicit MlTask(MlTask* parent);
    // Kills and deletes the children, then unlinks this task.
    ~MlTask() override;

    virtual void Pre() {}
    virtual void PreOut() {}
    virtual void Main() {}
    virtual void MainOut() {}
    virtual void Draw() {}
    virtual void DrawOut() {}
    virtual void Post() {}
    virtual void PostOut() {}
    virtual bool QueryDestroy() { return true; }
    virtual int Signal(int) { return 0; }
    virtual void Kill() { m_flag |= kMlTaskKilled; }

    void KillChild();   // Kill() on each direct child
    void KillFamily();  // every descendant, deepest first; not this task

    // Depth-first search of `start` and its descendants, or with null of every root subtree of
    // this task's system. Search gives null for a killed match; CheckExist gives it anyway.
    MlTask* Search(unsigned number, MlTask* start) const;
    MlTask* CheckExist(unsigned number, MlTask* start) const;

    // Draws this task and its subtree as the Draw phase does, with `mask` as the own-skip test.
    void DrawEntryOne(unsigned mask);

    bool IsKilled() const { return (m_flag & kMlTaskKilled) != 0; }

    // The class-wide task number, which nothing advances; the per-task number is m_no.
    static unsigned GetTaskNumber();

    int m_no;          // unique within the system, from 1
    uint32_t m_flag;
    uint32_t m_user;   // not used by the tree
    MlTask* m_child;   // first child
    MlTask* m_next;    // next sibling
    MlTask* m_prev;    // previous sibling; the parent for a first child; null for the first root
    MlTask* m_parent;  // null for root tasks
    MlTaskSystem* m_system;

    static unsigned _mt_task_number;

private:
    void LinkAfter(MlTask* last, MlTask* parentOrNull);
};

class MlTaskSystem : public ZvBase {
public:
    MlTaskSystem();
    // Kills and deletes every root task.
    ~MlTaskSystem() override;

    void ExecPre();
    void ExecMain();
    void ExecDraw();
    void ExecPost();
    void ExecCleanUp();

    MlTask* GetRootTask() const { return m_root; }
    void KillAllTask();

    int m_taskCounter;  // tasks ever created; never decremented
    MlTask* m_root;
    int m_visitCount;   // tasks reached in the current or last phase, killed ones included
    int m_phase;
};
