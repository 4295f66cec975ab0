// The attract ranking: the ranking record's ten rows over the ranking's set (its background
// models on a reflecting floor and its effect), places 10 to 6 and then 5 to 1 in the same five
// rows of the screen, each row a child task that shows its place, name, score and total rank
// after its delay; after 600 frames the successor mode.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/fog_mgr.h"
#include "game/camera/reflect_mgr.h"
#include "game/core/config_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/screens/attract_screens.h"
#include "game/stage/bg_mgr.h"
#include "renderer/qb_qxshader.h"

// Two task classes share the work. CRanking requests the banks, polls DataLoad from Pre until the
// data is there, then builds the background, the models and the ten CRankingElement children in
// one go and sets kScreenDataReady. Each child runs its own clock and owns its scenes, but borrows
// the parent's texture crops and points into the record. These delays keep the two halves apart in
// the rows they share: the plate of row 9 starts to leave after 30 + 240 = 270 frames, and row 4
// enters the same place at 290.
const float g_fRankingDelay[kRankingRows] = {330, 320, 310, 300, 290, 70, 60, 50, 40, 30};

namespace {

// The rows' sprites come 12 frames after their plate; they leave 228 frames after the delay,
// the plate 12 frames later.
constexpr float kRankingContentLag = 12.0f, kRankingExit = 228.0f, kRankingPlateExit = 240.0f;
constexpr int kRankingPlateDepth = 6000;
constexpr int kRankingNameCodes = 27;  // A to Z and one more
constexpr int kRankingTotalRanks = 8;
// The rows' pitch and the name and digit advances: wide, 4:3.
constexpr float kRowPitch[2] = {70.0f, 116.0f}, kNameAdvance[2] = {43.0f, 72.0f}, kDigitAdvance[2] = {-29.0f, -48.0f};

// Banks of the rows' sprites: {wide, 4:3} for the first of a run, and the exit banks.
struct Banks {
    // Sprites of a run lie in consecutive banks, so a sprite's bank is the first plus its index,
    // while one exit bank serves whichever sprite was showing.
    int wide, narrow, exitWide, exitNarrow;
};
// The runs are packed without gaps: names use 0 to 26 and exit 27 when wide, 28 to 54 and exit 55
// in 4:3. An index past its run would land on an exit bank, hence the range checks before Pick.
constexpr Banks kPlateBanks = {0, 2, 1, 3}, kPlaceBanks = {0, 11, 10, 21}, kNameBanks = {0, 28, 27, 55};
constexpr Banks kDigitBanks = {0, 21, 20, 41}, kTotalBanks = {0, 9, 8, 17};
// The blank follows the ten digits of its run: 0 + 10 and 21 + 10.
constexpr int kDigitBlankWide = 10, kDigitBlankNarrow = 31;
constexpr int kBgBankWide = 0, kBgBank43 = 3, kBgLoopWide = 1, kBgLoop43 = 4;
// The background's models: 1 and 3 at the floor's height, 31 along the floor.
constexpr float kFloorY = 2.5f;
// Two runs spaced 68 apart, four models and then three, with a gap of 200.5 between 37.5 and 238.
constexpr float kModel31Z[7] = {-166.5f, -98.5f, -30.5f, 37.5f, 238.0f, 306.0f, 374.0f};
constexpr float kRankingScroll = 0.001f;

int Pick(const Banks& b, int wide, int k) { return (wide ? b.wide : b.narrow) + k; }
int ExitBank(const Banks& b, int wide) { return wide ? b.exitWide : b.exitNarrow; }

// The frame goes back to 0 so that the new bank plays from its start, whatever frame the former
// one had reached.
void StartBank(CCsPlayer* p, int bank) {
    p->SetAnimBankNo(bank);
    p->SetFrame(0);
}

// Rows for a screen shown without a configuration: every one empty.
RankEntry s_emptyRows[kRankingRows] = {};

}  // namespace

// ---- a row ---------------------------------------------------------------------------------

CRankingElement::CRankingElement(MlTask* parent, CCsTextureCrops* crops, RankEntry* row, int index, float d)
    : MlTask(parent), rankRow(row), rankIndex(index), delay(d), elapsed(0.0f), exitStarted(0), plateExitStarted(0),
      csTextures(crops), scenes() {
    Init();
}

CRankingElement::~CRankingElement() { Exit(); }

bool CRankingElement::DataLoad() {
    const int entries[5] = {kRankingPlateScene, kRankingPlaceScene, kRankingNameScene, kRankingDigitScene,
                            kRankingTotalScene};
    // The order of the entries fixes the indices Init uses: 0 plate, 1 place, 2 name, 3 digits, 4
    // total rank. The row owns these scenes and Exit deletes them.
    for (int i = 0; i < 5; ++i) scenes[i] = CsNewScene(kRankingBank, entries[i]);
    return true;
}

void CRankingElement::Init() {
    DataLoad();
    const int wide = ScreenIsWide();
    const float later = delay + kRankingContentLag;
    platePlayer.Initialize(csTextures, scenes[0], 0, 1.0f, kRankingPlateDepth);
    platePlayer.SetAnimBankNo(Pick(kPlateBanks, wide, 0));
    platePlayer.waitTime = delay;
    placePlayer.Initialize(csTextures, scenes[1], 0, 1.0f, kCsDefaultPriority);
    placePlayer.SetAnimBankNo(Pick(kPlaceBanks, wide, rankIndex));
    placePlayer.waitTime = later;
    for (int i = 0; i < 3; ++i) {
        CCsPlayer& p = namePlayers[i];
        p.Initialize(csTextures, scenes[2], 0, 1.0f, kCsDefaultPriority);
        p.waitTime = later;
        const int32_t code = rankRow->name[i];
        // An empty place (-1) or an unknown code gets no bank; Draw skips it by the same test, so
        // the two conditions must stay alike.
        if (code >= 0 && code < kRankingNameCodes) p.SetAnimBankNo(Pick(kNameBanks, wide, code));
    }
    // A stored score outside what seven digits show is shown at its nearest end.
    const int32_t s = rankRow->score < 0 ? 0 : rankRow->score > kRankingScoreMax ? kRankingScoreMax : rankRow->score;
    // Digit 0 is the ones place and p counts leftwards.
    for (int p = 0; p < kRankingDigits; ++p) {
        CCsPlayer& d = scoreDigits[p];
        d.Initialize(csTextures, scenes[3], 0, 1.0f, kCsDefaultPriority);
        d.waitTime = later;
        const int power = int(KfPow(10.0f, float(p)));
        // Leading zeros are blanked: for 4050 the places 0 to 3 show 0, 5, 0 and 4, and place 4 is
        // blank because 4050 < 10000. The test for p == 0 lets a score of 0 still show one digit.
        if (p == 0 || s >= power)
            d.SetAnimBankNo(Pick(kDigitBanks, wide, s / power % 10));
        else
            d.SetAnimBankNo(wide ? kDigitBlankWide : kDigitBlankNarrow);
    }
    // A level outside 0 to 7 falls back to 0, which keeps the bank inside its run.
    const int32_t rank = rankRow->level >= 0 && rankRow->level < kRankingTotalRanks ? rankRow->level : 0;
    totalRankPlayer.Initialize(csTextures, scenes[4], 0, 1.0f, kCsDefaultPriority);
    totalRankPlayer.SetAnimBankNo(Pick(kTotalBanks, wide, rank));
    totalRankPlayer.waitTime = later;
    m_flag |= kScreenDataReady;
}

void CRankingElement::Main() {
    if (!(m_flag & kScreenDataReady) || g_CPauseMgr.IsPause()) return;
    elapsed += FrameRateMgr_GetDiffByVcntf();
    const int wide = ScreenIsWide();
    // The flag lets the exit start once; without it StartBank would rewind the sprites to frame 0
    // on every later frame. Row 9, with delay 30, passes this at 258 and its plate at 270.
    if (!exitStarted && elapsed > kRankingExit + delay) {
        exitStarted = 1;
        StartBank(&placePlayer, ExitBank(kPlaceBanks, wide));
        for (CCsPlayer& p : namePlayers) StartBank(&p, ExitBank(kNameBanks, wide));
        for (CCsPlayer& d : scoreDigits) StartBank(&d, ExitBank(kDigitBanks, wide));
        StartBank(&totalRankPlayer, ExitBank(kTotalBanks, wide));
    }
    if (!plateExitStarted && elapsed > kRankingPlateExit + delay) {
        plateExitStarted = 1;
        StartBank(&platePlayer, ExitBank(kPlateBanks, wide));
    }
    ScreenStep(&platePlayer);
    ScreenStep(&placePlayer);
    for (CCsPlayer& p : namePlayers) ScreenStep(&p);
    for (CCsPlayer& d : scoreDigits) ScreenStep(&d);
    ScreenStep(&totalRankPlayer);
}

void CRankingElement::Draw() {
    // While paused the row is neither stepped nor drawn, so it disappears and later resumes where
    // it stopped.
    if (!(m_flag & kScreenDataReady) || g_CPauseMgr.IsPause() || !ScreenSpriteEnv()) return;
    const int wide = ScreenIsWide();
    // The remainder gives both halves the same five positions: indices 7 and 2 both stand in the
    // third row.
    const KfMatrixQXGL row = ScreenTranslated(0.0f, float(rankIndex % 5) * kRowPitch[wide]);
    platePlayer.Draw(&row);
    placePlayer.Draw(&row);
    for (int i = 0; i < 3; ++i) {
        const int32_t code = rankRow->name[i];
        if (code < 0 || code >= kRankingNameCodes) continue;
        // m[13] is the vertical offset of the row's matrix; reusing it keeps each letter on the
        // row while x advances.
        const KfMatrixQXGL at = ScreenTranslated(float(i) * kNameAdvance[wide], row.m[13]);
        namePlayers[i].Draw(&at);
    }
    for (int p = 0; p < kRankingDigits; ++p) {
        const KfMatrixQXGL at = ScreenTranslated(float(p) * kDigitAdvance[wide], row.m[13]);
        scoreDigits[p].Draw(&at);
    }
    totalRankPlayer.Draw(&row);
}

// The players let go of their scenes before these are deleted, so none is left pointing at freed
// memory. The pointers are cleared, which makes a second call harmless.
void CRankingElement::Exit() {
    platePlayer.SetCsScene(nullptr);
    placePlayer.SetCsScene(nullptr);
    for (CCsPlayer& p : namePlayers) p.SetCsScene(nullptr);
    for (CCsPlayer& d : scoreDigits) d.SetCsScene(nullptr);
    totalRankPlayer.SetCsScene(nullptr);
    for (ZeroZedozo::CScene*& s : scenes) {
        delete s;
        s = nullptr;
    }
}

// ---- the screen ----------------------------------------------------------------------------

CRanking::CRanking(MlTask* parent)
    : MlTask(parent), csTextures(nullptr), textureEntry(-1), elapsed(0.0f), bgScene(nullptr), exited(0) {
    SoundMgr_ClearOnGame();
    Init();
}

CRanking::~CRanking() { Exit(); }

void CRanking::Init() {
    for (int bank : {kRankingBank, kRankingResourceBank, kRankingTextureBank, kRankingModelBank}) ScreenLoadBank(bank);
    ScreenSceneSetUp(this, true);
    BgMgr_SetBgClear();
    ReflectPlane floor = {{0.0f, kFloorY, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.0f}};
    ReflectMgr_StartReflect(&floor, 0, 4, 4, 1, 15);
    elapsed = 0.0f;
}

bool CRanking::DataLoad() {
    // The test comes before anything is allocated, so Pre can repeat a failed call on each frame
    // without leaving objects behind.
    if (!IsLoadDataBank(kRankingBank) || !IsLoadDataBank(kRankingTextureBank) || !IsLoadDataBank(kRankingModelBank))
        return false;
    textureEntry = kRankingTexture;
    csTextures = CsNewTextureCrops(kRankingBank, kRankingCrops, textureEntry);
    bgScene = CsNewScene(kRankingBank, kRankingBgScene);
    return true;
}

void CRanking::Pre() {
    // The ready flag, set at the end, makes the set-up run once; a second pass would replace the
    // crops and scene without deleting them and add ten more rows.
    if ((m_flag & kScreenDataReady) || g_CPauseMgr.IsPause() || !DataLoad()) return;
    RankEntry* rows = ConfigMgr_GetRankDataPtr();
    if (!rows) {
        // The rows keep pointers to their entries, so the substitute is static storage and not a
        // local array. Code -1 leaves the names undrawn, and the score shows as a single 0.
        for (RankEntry& r : s_emptyRows) r = {0, {-1, -1, -1}, -999, 0};
        rows = s_emptyRows;
    }
    const int wide = ScreenIsWide();
    bgPlayer.Initialize(csTextures, bgScene, 1, 1.0f, kCsDefaultPriority);
    bgPlayer.SetAnimBankNo(wide ? kBgBankWide : kBgBank43);
    // The first bank plays as the entry and hands over to the loop: 0 then 1 when wide, 3 then 4
    // in 4:3.
    bgPlayer.SetNextAnimBank(wide ? kBgLoopWide : kBgLoop43);
    // One index r selects the entry, the place sprite and the delay, so record order is also place
    // order.
    for (int r = kRankingRows - 1; r >= 0; --r) new CRankingElement(this, csTextures, &rows[r], r, g_fRankingDelay[r]);
    if (pBgMgr) {
        KfVectorQXGL at = {0.0f, kFloorY, 0.0f, 1.0f};
        pBgMgr->AddChangeTexBgModel(kRankingModelBank, 1, 0, 4, &at, nullptr, kRankingScroll, kRankingScroll);
        pBgMgr->AddChangeTexBgModel(kRankingModelBank, 3, 0, 4, &at, nullptr, kRankingScroll, kRankingScroll);
        for (float z : kModel31Z) {
            at.z = z;
            pBgMgr->AddChangeTexBgModel(kRankingModelBank, 31, 0, 4, &at, nullptr, kRankingScroll, kRankingScroll);
        }
    }
    ScreenStartEffect(kRankingBank);
    QbQXBuildStandardShader();
    m_flag |= kScreenDataReady;
}

void CRanking::Main() {
    if (!(m_flag & kScreenDataReady) || g_CPauseMgr.IsPause()) return;
    elapsed += FrameRateMgr_GetDiffByVcntf();
    // The clock starts only once the data is ready, so loading takes nothing from the display
    // time. The last plate starts to leave at 330 + 240 = 570, shortly before the limit.
    if (elapsed > kRankingFrames) ScreenRequestNextMode();
    ScreenStep(&bgPlayer);
}

void CRanking::Draw() {
    // There is no pause test here as there is in the rows: a pause freezes the background but does
    // not hide it.
    if (ScreenSpriteEnv() && bgPlayer.drawFlag) bgPlayer.Draw(nullptr);
}

void CRanking::Exit() {
    // The guard keeps the tear-down and the bank releases from running twice, as the destructor
    // calls Exit too.
    if (exited) return;
    exited = 1;
    ScreenSceneTearDown();
    BgMgr_SetBgClear();
    ReflectMgr_FinishReflect(0);
    for (int bank : {kRankingBank, kRankingResourceBank, kRankingTextureBank, kRankingModelBank}) ScreenFreeBank(bank);
    bgPlayer.SetCsScene(nullptr);
    delete bgScene;
    delete csTextures;
    bgScene = nullptr;
    csTextures = nullptr;
}
