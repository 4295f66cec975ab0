// The headless bank rig.
#include "tools/bankwriter/bank_rig.h"

#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "framework/zv_fileserver.h"
#include "framework/zv_heap.h"
#include "game/program/app_main.h"
#include "game/core/bank_table.h"
#include "game/core/config_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/job_mgr.h"
#include "renderer/qb_system.h"

namespace {

// Called by nftw for each entry of the scratch tree. The walk is depth first, so a directory is
// already empty when its turn comes, and it does not follow symbolic links. A nonzero result from
// remove stops the walk.
int RemoveOne(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

}  // namespace

// Each failing step returns early and leaves m_ok false. What was reached until then stays in
// m_root and m_renderBuffer, from which the destructor decides what to undo.
BankRig::BankRig() {
    char dir[] = "/tmp/kov4-banks.XXXXXX";
    if (!mkdtemp(dir)) return;
    m_root = dir;
    mkdir((m_root + "/fs").c_str(), 0777);
    mkdir((m_root + "/fs/test").c_str(), 0777);
    mkdir((m_root + "/work").c_str(), 0777);
    // The "data+" device is assigned by a path relative to ROOT/work, so the working directory has
    // to change before the file server is set up.
    if (chdir((m_root + "/work").c_str()) != 0) return;
    ZvFileServerInitLibrary();
    if (ZvFileServerInit() != 1 || ZvFileServerAssign("data+", kZvfsDeviceHost, "../fs/test/", kZvfsAccessStd) != 1)
        return;
    QbSystemConfigure c = {};
    c.framePerSecond = 59.94f;
    c.frameChangeCount = 1;
    c.displayWidth = 640;
    c.displayHeight = 480;
    c.screenSelect = 1;
    c.textureCount = 4096;
    c.entryWorkSize = 4096;
    c.printCharacterCount = 16;
    c.printBufferSize = 256;
    c.vertexPoolSize = 4096;
    m_renderBuffer = ZvHeapAlign(unsigned(QbSystemCalcBufferSize(&c)), kQbSystemAlign, 0);
    if (!m_renderBuffer || QbSystemInit(nullptr, 0, nullptr, &c, m_renderBuffer) != 1) return;
    bHaveJvs = 0;
    ConfigMgr_Init(640, 480);
    JobMgr_Init();
    DataMgr_Init();
    // Set last, so the destructor finishes the managers only if all of them were started.
    m_ok = true;
}

BankRig::~BankRig() {
    if (m_ok) {
        // Banks are released while both managers still run. The managers then finish in the
        // reverse order of their start.
        JobMgr_ReqFreeAllDataBank();
        DataMgr_Finish();
        JobMgr_Finish();
        ConfigMgr_Finish();
    }
    if (m_renderBuffer) {
        QbSystemFinish();
        ZvHeapFree(m_renderBuffer, 0);
    }
    ZvFileServerFinish();
    // The scratch tree goes with the rig (the working directory moves out of it first).
    if (!m_root.empty() && chdir("/tmp") == 0) nftw(m_root.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
}

bool BankRig::LoadTreeBank(const char* tree, int bank) const {
    if (bank < 0 || bank >= kBankCount) return false;
    const std::string name = std::string(DataBankTypeTable[bank].name) + ".bnk";
    FILE* in = fopen((std::string(tree) + "/test/" + name).c_str(), "rb");
    if (!in) return false;
    std::vector<uint8_t> bytes;
    for (int c; (c = fgetc(in)) != EOF;) bytes.push_back(uint8_t(c));
    fclose(in);
    FILE* out = fopen(BankPath(name.c_str()).c_str(), "wb");
    if (!out) return false;
    const bool written = fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Buffered bytes may reach the disk only at fclose, so its result counts as much as that of
    // fwrite.
    if (fclose(out) != 0 || !written) return false;
    Load(bank);
    // Load returns nothing, so success is read from the bank's state once the queue has run.
    return IsLoadDataBank(bank) != 0;
}

void BankRig::Load(int bank) {
    JobMgr_ReqEntryDataBank(bank, 0, 1);
    JobMgr_Flush();
}

void BankRig::Free(int bank, unsigned force) {
    JobMgr_ReqFreeDataBank(bank, force);
    JobMgr_Flush();
}

void BankRig::FrameEnd() {
    QbSystemEndFrame();
    DataMgr_FrameEnd();
}
