// The data tree's banks on "data+" ("test/<bank>.bnk"): every bank the game loads at power-on
// as a chunk archive; the sound banks hold their cue sheet as a "QSND" chunk.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "game/core/bank_table.h"
#include "game/director/stage_banks.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/boss_part.h"
#include "tools/datatree/crawler.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/effect_sets_part.h"
#include "tools/datatree/small_animal.h"
#include "tools/datatree/zombie_big.h"
#include "tools/datatree/ufr_play_part.h"
#include "tools/datatree/zh05.h"
#include "tools/datatree/zombie_types.h"
#include "tools/datatree/zombie_zn09.h"
#include "tools/datatree/zombie_water.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

// A sound bank: its cue sheet as entry 0.
bool SoundBank(int bank, BankWriter* w) {
    std::vector<uint8_t> sheet;
    if (!DtSoundCueSheet(bank - kDtFirstSoundBank, &sheet)) return false;
    w->Add(0, "QSND", sheet);
    return true;
}

// A checkerboard texture chunk: one 64 x 64 32-bit image of two colours (0xAARRGGBB).
std::vector<uint8_t> Checker(uint32_t a, uint32_t b) {
    QxDdsSpec spec;
    spec.width = spec.height = 64;
    std::vector<uint8_t> pixels(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint32_t c = ((x / 8) + (y / 8)) % 2 ? a : b;
            for (int k = 0; k < 4; ++k) pixels[size_t(y * 64 + x) * 4 + size_t(k)] = uint8_t(c >> (8 * k));
        }
    return QxWriteOneTextureChunk(spec, pixels);
}

// A bank some stage's list requests: it is written even while nothing fills it yet, so that a
// stage's load finds every bank it asks for.
bool StageListBank(int bank) {
    for (const GAMESTAGEBANKLIST& row : GameStageBankTable)
        for (int i = 0; i < row.count; ++i)
            if (row.list[i].bank == bank) return true;
    return false;
}

// What the banks hold beyond their lists: models, textures and sound as their users need them.
void Content(int bank, BankWriter* w) {
    switch (bank) {
    case 0:  // the system's common textures
        w->Add(0, "QTEX", Checker(0xFF808080u, 0xFF404040u));
        break;
    default: break;
    }
    DtUfrPlayContent(bank, w);
    DtPlayerContent(bank, w);
    DtSpriteContent(bank, w);
    DtHudContent(bank, w);
    DtCollisionContent(bank, w);
    DtCameraContent(bank, w);
    DtTutorialContent(bank, w);
    DtStageContent(bank, w);
    DtStage4Content(bank, w);
    DtMovingContent(bank, w);
    DtZombieContent(bank, w);
    DtZombieTypeContent(bank, w);
    DtBigZombieContent(bank, w);
    DtSideStepperContent(bank, w);
    DtWaterZombieContent(bank, w);
    DtCrawlerContent(bank, w);
    DtSmallAnimalContent(bank, w);
    DtZh05Content(bank, w);
    DtSceneryContent(bank, w);
    DtTelopContent(bank, w);
    DtNoticeContent(bank, w);
    DtResultContent(bank, w);
    DtPlRankingContent(bank, w);
    DtGameOverContent(bank, w);
    DtFigureContent(bank, w);
    // After the set of entries 0 and 1.
    DtRankingContent(bank, w);
    DtBossContent(bank, w);
}

}  // namespace

int DtWriteBanks(const std::string& root) {
    const std::string dir = root + "/test";
    mkdir(root.c_str(), 0777);
    mkdir(dir.c_str(), 0777);
    for (int bank = 0; bank < kBankCount; ++bank) {
        const DataBankType& row = DataBankTypeTable[bank];
        const bool sound = bank >= kDtFirstSoundBank && bank < kDtFirstSoundBank + kDtSoundBanks;
        if (row.loadType == kBankLoadOnDemand && !sound && bank != kDtCollisionBank && bank != kDtTutorialBank &&
            !DtIsStageBank(bank) && !DtProjectileBank(bank) && !DtIsMovingBank(bank) &&
            !DtIsZombieBank(bank) && !DtIsBigZombieBank(bank) && !DtIsZombieTypeBank(bank) && !DtIsWaterZombieBank(bank) &&
            !DtIsCrawlerBank(bank) && !DtIsSmallAnimalBank(bank) && !DtIsZh05Bank(bank) &&
            !DtIsSceneryBank(bank) && !DtIsFontBank(bank) && !DtIsBossBank(bank) &&
            !DtIsSideStepperBank(bank) && !DtIsScreenBank(bank) && !DtIsFigureBank(bank) && !DtIsEffectResourceBank(bank) && !DtIsUfrPlayBank(bank) && !DtIsWorldBank(bank) &&
            !DtIsStage4Bank(bank) && !StageListBank(bank))
            continue;
        BankWriter w;
        if (sound && !SoundBank(bank, &w)) {
            fprintf(stderr, "zvdatatree: cannot make the cue sheet of bank %s\n", row.name);
            return 1;
        }
        w.AddList(0);
        Content(bank, &w);
        if (!DtWorldContent(bank, &w)) {
            fprintf(stderr, "zvdatatree: bank %s already holds the world's entries\n", row.name);
            return 1;
        }
        if (!DtFontContent(bank, &w)) {
            fprintf(stderr, "zvdatatree: bank %s already holds the font entries\n", row.name);
            return 1;
        }
        // The virtual resources' entries come last: bank 60's stand-in texture follows its font.
        if (!DtEffectResourceContent(bank, &w)) return 1;
        if (!BankWriteFile(dir + "/" + row.name + ".bnk", w)) {
            fprintf(stderr, "zvdatatree: cannot write %s/%s.bnk\n", dir.c_str(), row.name);
            return 1;
        }
    }
    return 0;
}
