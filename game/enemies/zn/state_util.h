// The sub-state sequencer: runs one long enemy state as a chain of sub-states, each an Init,
// Exec and Exit of the owning class. The owning state starts the chain in its Init
// (RequestNow), steps it once a frame in its Exec (Update) and cuts it off in its Exit (End);
// the sub-states hand over to each other by requests. No virtuals, nothing allocated: one
// sequencer lives in each enemy that needs it.
#pragma once

#include <cstdint>

template <class T>
class StateUtil {
public:
    typedef void (T::*Func)();

    // One sub-state. Requests are placed at level 1 with hold level 0, so any pending request
    // switches; the comparisons stay for owners that place stronger ones.
    struct State {
        const char* name;  // "<Class>::<SubState>", only for identification
        Func init;
        Func exec;
        Func exit;
        int32_t level;
        int32_t holdLevel;
        bool isNone;

        State() { Reset(); }
        void Reset() {
            name = "None";
            init = exec = exit = nullptr;
            level = holdLevel = 0;
            isNone = true;
        }
    };

    // A sub-state as its owner names it once, for the forms below.
    struct Def {
        const char* name;
        Func init;
        Func exec;
        Func exit;
    };

    explicit StateUtil(T* owner) : m_pOwner(owner) {}
    StateUtil(const StateUtil&) = delete;
    StateUtil& operator=(const StateUtil&) = delete;

    // From a sub-state's Exec: the switch happens at the next Update. A pending request above
    // level 1 stays and this one is dropped.
    void Request(const char* name, Func init, Func exec, Func exit) {
        if (m_next.level <= kRequestLevel) Place(name, init, exec, exit);
    }

    // From the owning state's Init: the sub-state becomes current at once (its Init runs now).
    void RequestNow(const char* name, Func init, Func exec, Func exit) {
        Place(name, init, exec, exit);
        if (m_cur.holdLevel < kRequestLevel) Switch();
        m_next.Reset();
    }

    // Once a frame from the owning state's Exec: switches to a pending request (the old Exit
    // before the new Init), runs the current Exec, and answers whether the chain has finished
    // (nothing current and nothing requested after that Exec).
    bool Update() {
        if (m_cur.holdLevel < m_next.level) Switch();
        m_next.Reset();
        Call(m_cur.exec);
        return m_next.isNone && m_cur.isNone;
    }

    // From a sub-state's Exec (the chain has finished) or the owning state's Exit (the chain is
    // cut off): the current Exit runs once and the sequencer is empty.
    void End() {
        Call(m_cur.exit);
        m_cur.Reset();
        m_next.Reset();
    }

    // The same operations under the names the stage-6 code uses: ChangeNow switches inside
    // the call and drops any pending request; Run is the per-frame step; Stop runs the
    // current Exit and empties the machine, keeping previous.
    void ChangeNow(const char* name, Func init, Func exec, Func exit) { RequestNow(name, init, exec, exit); }
    void Run() { Update(); }
    void Stop() { End(); }
    // Compares the three functions, not the name. Inside a new sub-state's Init it is still the
    // old one that is current.
    bool IsCurrent(Func init, Func exec, Func exit) const {
        return m_cur.init == init && m_cur.exec == exec && m_cur.exit == exit;
    }
    bool IsIdle() const { return m_cur.isNone && m_next.isNone; }
    void Request(const Def& d) { Request(d.name, d.init, d.exec, d.exit); }
    void ChangeNow(const Def& d) { ChangeNow(d.name, d.init, d.exec, d.exit); }
    bool IsCurrent(const Def& d) const { return IsCurrent(d.init, d.exec, d.exit); }

    T* m_pOwner;
    State m_prev;  // the sub-state before the last switch, for inspection only
    State m_cur;
    State m_next;

private:
    static constexpr int32_t kRequestLevel = 1;

    void Place(const char* name, Func init, Func exec, Func exit) {
        m_next.name = name;
        m_next.init = init;
        m_next.exec = exec;
        m_next.exit = exit;
        m_next.level = kRequestLevel;
        m_next.holdLevel = 0;
        m_next.isNone = false;
    }

    // The records are copied first: an Exit or Init that places a request or ends the chain
    // cannot make a sub-state current without its Init.
    void Switch() {
        const State from = m_cur, to = m_next;
        Call(from.exit);
        Call(to.init);
        m_prev = from;
        m_cur = to;
    }

    void Call(Func f) {
        if (f) (m_pOwner->*f)();
    }
};
