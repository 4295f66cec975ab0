// The game's data manager without a window, over a scratch bank tree: "data+" on
// ROOT/fs/test/ with the working directory in ROOT/work, a render system with no display,
// the configuration (region 0, no JVS), job and data managers. For benchmarks and fuzz
// targets that load banks headless; the banks are written with BankWriter.
#pragma once

#include <string>

class BankRig {
public:
    // Makes a fresh scratch tree below /tmp; ok() says whether everything started.
    BankRig();
    ~BankRig();
    BankRig(const BankRig&) = delete;
    BankRig& operator=(const BankRig&) = delete;

    bool ok() const { return m_ok; }
    // Where "<name>" of "data+" lives.
    std::string BankPath(const char* name) const { return m_root + "/fs/test/" + name; }
    // Copies bank `bank` of a generated data tree (its "test/" folder below `tree`) into the
    // scratch tree and loads it; false when the tree lacks it or it did not load.
    bool LoadTreeBank(const char* tree, int bank) const;
    // Load (or free) a bank through the job queue and run the queue to its end.
    static void Load(int bank);
    static void Free(int bank, unsigned force = 0);
    // A frame end: the renderer's deletions, then the data manager's blocks.
    static void FrameEnd();

private:
    std::string m_root;
    void* m_renderBuffer = nullptr;
    bool m_ok = false;
};
