// The data tree's banks on "data+" ("test/<bank>.bnk"): every bank the game loads at power-on
// as a chunk archive; the sound banks hold their cue sheet as a "QSND" chunk.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "game/frame/bank_table.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"

namespace {

// A sound bank: its cue sheet as entry 0.
bool SoundBank(int bank, BankWriter* w) {
    std::vector<uint8_t> sheet;
    if (!DtSoundCueSheet(bank - kDtFirstSoundBank, &sheet)) return false;
    w->Add(0, "QSND", sheet);
    return true;
}

}  // namespace

int DtWriteBanks(const std::string& root) {
    const std::string dir = root + "/test";
    mkdir(root.c_str(), 0777);
    mkdir(dir.c_str(), 0777);
    for (int bank = 0; bank < kBankCount; ++bank) {
        const DataBankType& row = DataBankTypeTable[bank];
        const bool sound = bank >= kDtFirstSoundBank && bank < kDtFirstSoundBank + kDtSoundBanks;
        if (row.loadType == kBankLoadOnDemand && !sound) continue;
        BankWriter w;
        if (sound && !SoundBank(bank, &w)) {
            fprintf(stderr, "zvdatatree: cannot make the cue sheet of bank %s\n", row.name);
            return 1;
        }
        w.AddList(0);
        if (!BankWriteFile(dir + "/" + row.name + ".bnk", w)) {
            fprintf(stderr, "zvdatatree: cannot write %s/%s.bnk\n", dir.c_str(), row.name);
            return 1;
        }
    }
    return 0;
}
