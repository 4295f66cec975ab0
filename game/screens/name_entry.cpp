// The name entry: each ranked player shoots three characters of a grid of thirty (letters, one
// more character, back, space and end) within one shared limit of 30 seconds, warned at 10 and
// 5 seconds; the name, a forbidden one replaced by the default, is written into the player's
// row of the ranking record, which goes to backup storage when the screen ends.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/combat/gun_mgr.h"
#include "game/core/config_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/screens/attract_screens.h"
#include "game/screens/ranking_screens.h"

// The screen owns the clock, the thirty keys and their rectangles, while each player task aims,
// shoots and edits its own three codes. A player finds the key under its averaged aim in the
// screen's rectangles and reports back through SetCharacterHotTrack and SetCharacterHit; the
// screen calls OnTimeOut on the players when the clock runs out. The screen must measure the
// rectangles before it creates the players. It counts as finished when both are done, and an
// unranked player is done from the start. Names are registered before Exit requests the update of
// the ranking data.
const int g_iNameEntry_SprData[kNameGridChars] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                                  25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 39, 36, 38, 37};
// Indexed by character code, giving the animation that shows the character in the name scene. The
// 4:3 entries of the characters are the wide ones plus 30.
const int g_iNameEntry_SprBank[29] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                      15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 0,  0};
const int g_iNameEntry_SprBank_VGA[29] = {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
                                          45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 0,  0};

namespace {

constexpr int kWarnPlayer = 0, kWarnSheet = 1;
// A key under the aim is re-armed on each frame and so goes dark about 2 frames after the aim
// leaves. A hit stays lit for 30, and the cursor stands still for 25 after a shot.
constexpr float kHotFrames = 2.0f, kHitFrames = 30.0f, kCursorShotFrames = 25.0f;
constexpr int kDepthIdle = 5000, kDepthHit = 4000, kDepthName = 3000, kDepthCursor = 2000;
// The countdown's frames: 30 s shows 2000, 0 s 5000.
constexpr float kTimerFrameAtZero = 5000.0f, kTimerFramesPerSecond = 100.0f, kTimerFrameFull = 2000.0f;
constexpr float kEmptyFrame = 100.0f;
// Player 1's row, a name character's and a digit's step: wide, 4:3.
constexpr float kPlayerShift[2] = {628.0f, 376.8f}, kNameStep[2] = {82.0f, 49.2f}, kDigitStep[2] = {26.0f, 15.6f};
// The name scene's banks: erase (empty at its frame 100), registered, fade out.
constexpr int kNameErase[2] = {27, 57}, kNameRegist[2] = {28, 58}, kNameFade[2] = {29, 59};

bool Paused() { return g_CPauseMgr.IsPause(); }
float Step() { return FrameRateMgr_GetDiffByVcntf(); }
int Narrow() { return ScreenIsWide() ? 0 : 1; }
int Bank(int wide, int narrow) { return ScreenIsWide() ? wide : narrow; }
bool Ready(const MlTask* t) { return (t->m_flag & kScreenDataReady) != 0; }

// A bank from frame 0; one followed by another plays once, the follower looping.
void Show(CCsPlayer* p, int bank, int next = -1) {
    p->SetAnimBankNo(bank);
    p->SetFrame(0.0f);
    if (next >= 0) {
        p->SetLoop(false);
        p->SetNextAnimBank(next);
    }
}
// A bank once from frame 0, nothing queued.
void Once(CCsPlayer* p, int bank) {
    p->SetAnimBankNo(bank);
    p->SetFrame(0.0f);
    p->SetLoop(false);
    p->CancelNextAnimBank();
}

void Release(CCsPlayer* p) { p->SetCsScene(nullptr); }
// Taking the pointer by reference lets it be cleared, so a second call deletes nothing.
void Delete(ZeroZedozo::CScene*& s) {
    delete s;
    s = nullptr;
}

}  // namespace

// ---- a player ------------------------------------------------------------------------------

CNameEntryPlayer::CNameEntryPlayer(CNameEntryScreen* s, int player)
    : MlTask(s), screen(s), rankingScreen(s->rankingScreen), csTextures(s->csTextures), prevTrigger(0),
      playerNo(player), cursorPos(0), nameCodes{kNameEmpty, kNameEmpty, kNameEmpty}, done(0), registered(0),
      cursorEnabled(1), cursorVisible(0), cursorX(0.0f), cursorY(0.0f), aimX(0.0f), aimY(0.0f), aimSamplesX(),
      aimSamplesY(), sampleIndex(0), sampleCount(0), scenes() {
    Init();
}

CNameEntryPlayer::~CNameEntryPlayer() { Exit(); }

// Builds the player's sprites from its ranking row. Without a row, or with a negative place, it
// only sets done: the ready flag stays off, Main and Draw do nothing, and IsEnd does not wait for
// this player.
void CNameEntryPlayer::Init() {
    const TPLRANKPLAYERINFO* info = rankingScreen ? &rankingScreen->info[playerNo] : nullptr;
    if (!info || info->rankingPlace < 0) {
        done = 1;
        return;
    }
    const CGunMgr::INPUT_SET* gun = pGunMgr ? &pGunMgr->input[playerNo] : nullptr;
    for (int i = 0; i < kNeAimSamples; ++i) {
        aimSamplesX[i] = gun ? float(gun->x) / 255.0f : 0.0f;
        aimSamplesY[i] = gun ? float(gun->y) / 255.0f : 0.0f;
    }
    DataLoad();
    const int n = Narrow();
    cursorPlayer.Initialize(csTextures, scenes[0], 1, 1.0f, kCsDefaultPriority);
    Show(&cursorPlayer, Bank(0, 2));
    cursorPlayer.SetPriority(kDepthCursor);
    const int score = info->totalScore;
    for (int p = 0; p < 7; ++p) {
        CCsPlayer& d = scoreDigits[p];
        d.Initialize(csTextures, scenes[1], 1, 1.0f, kCsDefaultPriority);
        // Speed 0 keeps each digit on the frame chosen below, even though Main steps it like the
        // other sprites.
        d.SetSpeed(0.0f);
        d.SetLoop(false);
        d.SetPriority(kDepthHit);
        const int power = int(KfPow(10.0f, float(p)));
        // Leading zeros get the empty bank, but the ones place is always shown. For 4520, place 2
        // gives 4520 / 100 % 10 = 5, place 4 is blank because 4520 is below 10000, and a score of
        // 0 shows a single 0.
        if (p > 0 && score < power) {
            d.SetAnimBankNo(Bank(2, 6));
            d.SetFrame(0.0f);
        } else {
            d.SetAnimBankNo(Bank(1, 5));
            d.SetFrame(float(score / power % 10));
        }
        d.CalcScene(false);
    }
    markerPlayer.Initialize(csTextures, scenes[3], 1, 1.0f, kCsDefaultPriority);
    Show(&markerPlayer, Bank(0, 2));
    markerPlayer.SetPriority(kDepthHit);
    // The scene has ten pairs of banks, opening then loop, so places past 9 share the last pair.
    // Place 3 uses 6 and 7 on the wide screen and 27 and 28 on 4:3.
    const int r = info->rankingPlace > 9 ? 9 : info->rankingPlace;
    rankPlayer.Initialize(csTextures, scenes[2], 1, 1.0f, kCsDefaultPriority);
    Show(&rankPlayer, Bank(2 * r, 21 + 2 * r), Bank(2 * r + 1, 22 + 2 * r));
    rankPlayer.SetPriority(kDepthName);
    for (CCsPlayer& c : namePlayers) {
        c.Initialize(csTextures, scenes[4], 1, 1.0f, kCsDefaultPriority);
        c.SetAnimBankNo(kNameErase[n]);
        // Frame 100 of the erase animation shows nothing, which is how an unused place in the name
        // looks.
        c.SetFrame(kEmptyFrame);
        c.SetLoop(false);
        c.SetPriority(kDepthName);
        c.CalcScene(false);
    }
    m_flag |= kScreenDataReady;
}

void CNameEntryPlayer::DataLoad() {
    // The two players have separate cursor scenes, player 1's directly after player 0's.
    scenes[0] = CsNewScene(kPlRankBank, kNeCursorScene + (playerNo == 1 ? 1 : 0));
    scenes[1] = CsNewScene(kPlRankBank, kNeDigitScene);
    scenes[2] = CsNewScene(kPlRankBank, kNeRankScene);
    scenes[3] = CsNewScene(kPlRankBank, kNeMarkerScene);
    scenes[4] = CsNewScene(kPlRankBank, kNeNameScene);
}

// Detaches the sprites before their scenes are deleted. The texture crops were handed in by the
// screen and are left alone.
void CNameEntryPlayer::Exit() {
    Release(&cursorPlayer);
    for (CCsPlayer& d : scoreDigits) Release(&d);
    Release(&rankPlayer);
    Release(&markerPlayer);
    for (CCsPlayer& c : namePlayers) Release(&c);
    for (ZeroZedozo::CScene*& s : scenes) Delete(s);
}

// One frame of input: read the gun into a ring of samples, average them into the aim, move the
// cursor, find the key under the aim and fire on a fresh trigger pull.
void CNameEntryPlayer::Main() {
    if (Paused() || !Ready(this)) return;
    ScreenStep(&cursorPlayer);
    for (CCsPlayer& d : scoreDigits) ScreenStep(&d);
    for (CCsPlayer& c : namePlayers) ScreenStep(&c);
    ScreenStep(&markerPlayer);
    ScreenStep(&rankPlayer);
    const CGunMgr::INPUT_SET* gun = pGunMgr ? &pGunMgr->input[playerNo] : nullptr;
    const bool wide = ScreenIsWide() != 0;
    // The gun reports 0 to 255 per axis. Scaled to the layout's size, an x of 128 lands at about
    // 642 of 1280.
    aimSamplesX[sampleIndex] = (gun ? float(gun->x) / 255.0f : 0.0f) * (wide ? 1280.0f : 640.0f);
    aimSamplesY[sampleIndex] = (gun ? float(gun->y) / 255.0f : 0.0f) * (wide ? 768.0f : 480.0f);
    // The count grows until the ring is full and then stays, so a fresh history is averaged over
    // only the samples it has.
    if (sampleIndex + 1 > sampleCount) sampleCount = sampleIndex + 1;
    sampleIndex = (sampleIndex + 1) % kNeAimSamples;
    const bool off = gun && gun->offScreen;
    if (off) {
        // The history starts again when the gun is back on the screen.
        sampleIndex = sampleCount = 0;
    } else {
        float x = 0.0f, y = 0.0f;
        for (int i = 0; i < sampleCount; ++i) x += aimSamplesX[i], y += aimSamplesY[i];
        // The count is at least 1 here, because a sample was stored just above.
        aimX = x / float(sampleCount);
        aimY = y / float(sampleCount);
    }
    // During the first 25 frames of the shot animation the cursor stays where the shot went,
    // although the aim goes on moving underneath.
    const bool shooting = cursorPlayer.GetAnimBankNo() == Bank(1, 3) && cursorPlayer.GetFrame() <= kCursorShotFrames;
    if (!shooting) {
        cursorX = aimX;
        cursorY = aimY;
        cursorVisible = off ? 0 : 1;
    }
    // A finished player's cursor goes only after the shot animation, so the shot on the end key is
    // still seen.
    if (done && cursorEnabled && cursorPlayer.GetFrame() > kCursorShotFrames) cursorEnabled = 0;
    int trigger = 0;
    if (cursorVisible && !done) {
        int aimed = -1;
        for (int c = 0; c < kNameGridChars && aimed < 0; ++c) {
            const NameEntryCharRect& r = screen->charRects[c];
            // The borders do not count as inside, and the first matching key wins.
            if (r.x0 < aimX && aimX < r.x1 && r.y0 < aimY && aimY < r.y1) aimed = c;
        }
        if (aimed >= 0) screen->SetCharacterHotTrack(aimed);
        if (gun) {
            trigger = gun->trigger ? 1 : 0;
            // Only the change from released to pressed fires, so holding the trigger gives a
            // single shot.
            if (trigger && !prevTrigger) {
                cursorX = aimX;
                cursorY = aimY;
                Show(&cursorPlayer, Bank(1, 3), Bank(0, 2));
                SoundMgr_SePlay(kNeCueShot, 1.0f);
                if (aimed >= 0) OnShotCharacter(aimed);
            }
        }
    }
    prevTrigger = trigger;
}

// Applies one shot key to the name. cursorPos stays within 0 to 2, and an empty place has the code
// kNameEmpty, which is also what a space leaves behind.
void CNameEntryPlayer::OnShotCharacter(int c) {
    const int n = Narrow();
    if (c == kNameCharBack) {
        if (nameCodes[cursorPos] == kNameEmpty && cursorPos == 0) return;
        SoundMgr_SePlay(kNeCueChar, 1.0f);
        screen->SetCharacterHit(c);
        int b = cursorPos;
        if (cursorPos > 0) --cursorPos;
        // Back erases the letter under the cursor or, if that place is empty, the one before it.
        // After two letters the cursor is at 2 on an empty place, so letter 1 goes and the cursor
        // moves to 1. After three it is at 2 on a letter, so that one goes, and the cursor again
        // moves to 1.
        if (nameCodes[b] == kNameEmpty && b > 0) --b;
        // Stepping back over a space moves only the cursor, as there is no letter to erase.
        if (nameCodes[b] == kNameEmpty) return;
        CCsPlayer& p = namePlayers[b];
        p.SetFrame(kEmptyFrame);
        p.CalcScene(false);
        Once(&p, kNameErase[n]);
        nameCodes[b] = kNameEmpty;
    } else if (c == kNameCharSpace) {
        // The last place takes no space; the shot is ignored without sound or highlight.
        if (cursorPos >= 2) return;
        SoundMgr_SePlay(kNeCueChar, 1.0f);
        screen->SetCharacterHit(c);
        // A letter standing there (after a back from the last place) goes as the code does.
        if (nameCodes[cursorPos] != kNameEmpty) Once(&namePlayers[cursorPos], kNameErase[n]);
        nameCodes[cursorPos] = kNameEmpty;
        ++cursorPos;
    } else if (c == kNameCharEnd) {
        screen->SetCharacterHit(c);
        // The check comes before the registration, so a replaced name is the one recorded, and the
        // animation afterwards goes by the final codes.
        CheckNGWord();
        RegistName();
        if (rankingScreen) rankingScreen->pendingCue = kNeCueRegist;
        ShowNamed(kNameRegist[0], kNameRegist[1]);
        done = 1;
    } else if (c >= 0 && c < kNameCharBack) {
        if (cursorPos > 2) cursorPos = 2;
        SoundMgr_SePlay(kNeCueChar, 1.0f);
        screen->SetCharacterHit(c);
        nameCodes[cursorPos] = c;
        Once(&namePlayers[cursorPos], Bank(g_iNameEntry_SprBank[c], g_iNameEntry_SprBank_VGA[c]));
        // The cursor stops at the last place, so further letters overwrite the third one.
        if (cursorPos < 2) ++cursorPos;
    }
}

void CNameEntryPlayer::CheckNGWord() {
    // On true the codes have been replaced, so all three letters are shown again to match what
    // will be registered.
    if (!NameEntryCheckNGWord(nameCodes)) return;
    for (int i = 0; i < 3; ++i) {
        const int c = nameCodes[i];
        Once(&namePlayers[i], Bank(g_iNameEntry_SprBank[c], g_iNameEntry_SprBank_VGA[c]));
        namePlayers[i].CalcScene(false);
    }
}

void CNameEntryPlayer::ShowNamed(int wide, int narrow) {
    // Empty places are skipped, as they have no letter to animate.
    for (int i = 0; i < 3; ++i)
        if (nameCodes[i] != kNameEmpty) Once(&namePlayers[i], Bank(wide, narrow));
}

// Ends the entry with whatever has been typed. A player already done is left alone, and the cursor
// goes at once since there is no last shot to show.
void CNameEntryPlayer::OnTimeOut() {
    if (done) return;
    if (rankingScreen) rankingScreen->pendingCue = kNeCueRegist;
    CheckNGWord();
    RegistName();
    ShowNamed(kNameRegist[0], kNameRegist[1]);
    done = 1;
    cursorEnabled = 0;
}

void CNameEntryPlayer::RegistName() {
    // The latch keeps the row from being written twice.
    if (registered || !rankingScreen) return;
    NameEntry_RegistName(rankingScreen->info[playerNo].rankingPlace, nameCodes[0], nameCodes[1], nameCodes[2]);
    registered = 1;
}

void CNameEntryPlayer::Draw() {
    if (!Ready(this) || !ScreenSpriteEnv()) return;
    const int n = Narrow();
    // Both players use the same scenes, laid out for player 0; player 1's copy is moved right by a
    // fixed distance.
    const float x = playerNo == 1 ? kPlayerShift[n] : 0.0f;
    if (cursorVisible && cursorEnabled) {
        const KfMatrixQXGL m = ScreenTranslated(cursorX, cursorY);
        cursorPlayer.Draw(&m);
    }
    KfMatrixQXGL m = ScreenTranslated(x, 0.0f);
    rankPlayer.Draw(&m);
    for (int p = 0; p < 7; ++p) {
        // Place 0 is the ones digit, so higher places step to the left while the name's letters
        // step to the right: player 1's third letter on the wide screen is shifted by 628 + 164 =
        // 792.
        m = ScreenTranslated(x - kDigitStep[n] * float(p), 0.0f);
        scoreDigits[p].Draw(&m);
    }
    for (int i = 0; i < 3; ++i) {
        m = ScreenTranslated(x + kNameStep[n] * float(i), 0.0f);
        namePlayers[i].Draw(&m);
    }
    if (!done && cursorPos <= 2) {
        m = ScreenTranslated(x + kNameStep[n] * float(cursorPos), 0.0f);
        markerPlayer.Draw(&m);
    }
}

// ---- the screen ----------------------------------------------------------------------------

NameEntryCharRect NameEntryKeyRect(const CCsPlayer& key) {
    // Reads two opposite corners from the key's calculated draw queue, so CalcScene must have run
    // before. Without a queue the rectangle stays all zero, and the strict comparisons in the
    // player's Main can never hit it.
    NameEntryCharRect r = {};
    if (const ZeroZedozo::DrawQueue* q = key.GetDrawQueue(2)) {
        r.x0 = q->point[0].x, r.y0 = q->point[0].y;
        r.x1 = q->point[3].x, r.y1 = q->point[3].y;
    }
    return r;
}

CNameEntryScreen::CNameEntryScreen(MlTask* parent, CCsTextureCrops* crops)
    : MlTask(parent), rankingScreen(dynamic_cast<CPlRankingScreen*>(parent)), players(), csTextures(crops),
      timeLeft(kNeTimeLimit), warnState(0), charRects(), scenes(), exited(0) {
    Init();
}

CNameEntryScreen::~CNameEntryScreen() { Exit(); }

void CNameEntryScreen::Init() {
    scenes[0] = CsNewScene(kPlRankBank, kNeBgScene);
    scenes[1] = CsNewScene(kPlRankBank, kNeTimerScene);
    for (int c = 0; c < kNameGridChars; ++c) scenes[2 + c] = CsNewScene(kPlRankBank, g_iNameEntry_SprData[c]);
    bgPlayer.Initialize(csTextures, scenes[0], 1, 1.0f, kDepthIdle);
    Show(&bgPlayer, Bank(0, 3), Bank(1, 4));
    timerPlayer.Initialize(csTextures, scenes[1], 1, 1.0f, kDepthIdle);
    timerPlayer.SetAnimBankNo(Bank(1, 5));
    timerPlayer.SetFrame(kTimerFrameFull);
    timerPlayer.CalcScene(false);
    Show(&timerPlayer, Bank(0, 4), Bank(1, 5));
    for (int c = 0; c < kNameGridChars; ++c) {
        CCsPlayer& p = charPlayers[c];
        p.Initialize(csTextures, scenes[2 + c], 1, 1.0f, kDepthIdle);
        Show(&p, Bank(0, 5), Bank(1, 6));
        // The rectangle is measured a single time, from the key's pose on frame 0 of its opening
        // animation.
        p.CalcScene(false);
        charRects[c] = NameEntryKeyRect(p);
    }
    // The player constructors read this screen's ranking pointer and texture crops, so both must
    // be set by now.
    players[0] = new CNameEntryPlayer(this, 0);
    players[1] = new CNameEntryPlayer(this, 1);
    m_flag |= kScreenDataReady;
}

bool CNameEntryScreen::IsEnd() const {
    return Ready(this) && players[0] && players[1] && players[0]->done && players[1]->done;
}

// Plays the cue directly on one fixed sound player, so that SoundMgr_SeStop with the same index
// can cut it off. It stays silent when the handle is not valid or the sheet is not loaded.
void CNameEntryScreen::Warn(int cue) {
    CSoundMgr* s = pSoundMgr;
    if (!s) return;
    const SoundPlayerRecord& p = s->m_players[kWarnPlayer];
    const CSoundMgr::Sheet& sheet = s->m_sheets[kWarnSheet];
    if (s->SeCheckPlyHandle(p.handle) && sheet.loaded) cueAuPly_PlayCue(p.player, sheet.sheet, cue & 0xFFFF);
}

void CNameEntryScreen::Main() {
    if (Paused() || !Ready(this)) return;
    const float step = Step();
    if (!IsEnd()) {
        // The clock waits for the timer's opening animation. Steps are sixtieths of a second, so
        // 60 of them take one second off.
        if (timerPlayer.GetAnimBankNo() != Bank(0, 4)) timeLeft -= step / 60.0f;
        if (warnState == 0 && timeLeft < 10.0f) {
            Warn(kNeCueWarn10);
            warnState = 1;
        }
        // The state moves on with each warning, so each sounds once although the time stays below
        // its limit.
        if (warnState == 1 && timeLeft < 5.0f) {
            Warn(kNeCueWarn5);
            warnState = 2;
        }
        if (!(timeLeft > 0.0f)) {
            SoundMgr_SeStop(kWarnPlayer);
            // An exact 0 shows the countdown's last frame and tells MainOut that the time ran out,
            // where the sound has already been stopped.
            timeLeft = 0.0f;
            for (CNameEntryPlayer* p : players)
                if (p) p->OnTimeOut();
        }
    }
    // Highlights run down even after both players are done, so the last key shot still returns to
    // idle.
    for (int c = 0; c < kNameGridChars; ++c) {
        NameEntryCharRect& r = charRects[c];
        if (!(r.highlight > 0.0f)) continue;
        r.highlight -= step;
        if (r.highlight > 0.0f) continue;
        r.state = 0;
        r.highlight = 0.0f;
        CCsPlayer& p = charPlayers[c];
        p.SetAnimBankNo(Bank(1, 6));
        p.SetFrame(0.0f);
        p.SetLoop(true);
        p.CancelNextAnimBank();
        p.SetPriority(kDepthIdle);
    }
}

void CNameEntryScreen::MainOut() {
    if (Paused() || !Ready(this)) return;
    ScreenStep(&bgPlayer);
    if (timerPlayer.GetAnimBankNo() == Bank(0, 4)) {
        ScreenStep(&timerPlayer);
    } else {
        // The frame comes from the time left instead of being stepped, so picture and clock cannot
        // drift apart: 12.5 seconds show frame 5000 - 1250 = 3750.
        timerPlayer.SetFrame(kTimerFrameAtZero - timeLeft * kTimerFramesPerSecond);
        timerPlayer.CalcScene(false);
    }
    for (CCsPlayer& p : charPlayers) ScreenStep(&p);
    // When both finish early a running warning is cut. The state -1 keeps this from repeating.
    if (IsEnd() && timeLeft > 0.0f && warnState > 0) {
        SoundMgr_SeStop(kWarnPlayer);
        warnState = -1;
    }
}

void CNameEntryScreen::SetCharacterHotTrack(int c) {
    // A key showing a hit is not touched, or an aim resting on it would cut the hit animation
    // short.
    if (c < 0 || c >= kNameGridChars || charRects[c].state == 2) return;
    CCsPlayer& p = charPlayers[c];
    // Called on each frame while the aim rests on the key, so the animation starts only if it is
    // not running yet; the countdown is renewed either way.
    if (p.GetAnimBankNo() != Bank(2, 7)) {
        p.SetAnimBankNo(Bank(2, 7));
        p.SetFrame(0.0f);
        p.SetLoop(true);
        p.CancelNextAnimBank();
    }
    charRects[c].state = 1;
    charRects[c].highlight = kHotFrames;
}

// Unlike the hot track this restarts the animation each time, so a second shot at the same key is
// visible too.
void CNameEntryScreen::SetCharacterHit(int c) {
    if (c < 0 || c >= kNameGridChars) return;
    CCsPlayer& p = charPlayers[c];
    Once(&p, Bank(3, 8));
    p.SetPriority(kDepthHit);
    charRects[c].state = 2;
    charRects[c].highlight = kHitFrames;
}

void CNameEntryScreen::FadeOut() {
    Once(&bgPlayer, Bank(2, 5));
    Once(&timerPlayer, Bank(3, 7));
    for (CCsPlayer& p : charPlayers) Once(&p, Bank(4, 9));
    for (CNameEntryPlayer* p : players) {
        // An unranked player never loaded its scenes, so there is nothing to fade.
        if (!p || !Ready(p)) continue;
        for (CCsPlayer& d : p->scoreDigits) {
            Once(&d, Bank(3, 7));
            // The digits were frozen at speed 0; without this the fade would stay on its first
            // frame.
            d.SetSpeed(1.0f);
        }
        for (int i = 0; i < 3; ++i)
            if (p->nameCodes[i] != kNameEmpty) Once(&p->namePlayers[i], Bank(kNameFade[0], kNameFade[1]));
        // Banks 20 and 41 lie just past the ten pairs used for the places.
        Once(&p->rankPlayer, Bank(20, 41));
    }
}

void CNameEntryScreen::Exit() {
    // The destructor calls this as well, so the guard keeps the ranking update to one request if
    // Exit has already run.
    if (exited) return;
    exited = 1;
    Release(&bgPlayer);
    Release(&timerPlayer);
    for (CCsPlayer& p : charPlayers) Release(&p);
    for (ZeroZedozo::CScene*& s : scenes) Delete(s);
    ConfigMgr_ReqRankDataUpdate();
}

void CNameEntryScreen::Draw() {
    if (!Ready(this) || !ScreenSpriteEnv()) return;
    if (bgPlayer.drawFlag) bgPlayer._DrawProcess(kCsDrawScreen, nullptr);
    if (timerPlayer.drawFlag) timerPlayer._DrawProcess(kCsDrawScreen, nullptr);
    for (CCsPlayer& p : charPlayers)
        if (p.drawFlag) p._DrawProcess(kCsDrawScreen, nullptr);
}
