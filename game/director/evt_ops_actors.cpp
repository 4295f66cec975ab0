// The commands on the players, combatants, articles, effect plays, subtitles, sound and movies.
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_error.h"
#include "game/bosses/common/boss_services.h"
#include "game/camera/env_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/combat/sub_weapon.h"
#include "game/effects/avp_diamante.h"
#include "game/effects/ufv_mgr.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/config_mgr.h"
#include "game/director/credit_mgr.h"
#include "game/core/data_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/director/evt_script.h"
#include "game/director/game_mgr.h"
#include "game/director/internal/evt_ops.h"
#include "game/core/movie_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/director/subtitle_mgr.h"
#include "game/director/telop_mgr.h"
#include "game/stage/article_mgr.h"
#include "platform/hook/pf_trace.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_system.h"

namespace {

// The enemy effect data set whose first frame is drawn off-screen once it is set.
constexpr int kPreparedEnemyEffectSet = 30;
// The catch kind's class bits of a script's struggle.
constexpr int kEventCatchClass = 12;

// HOLDON passes 0 here and HOLDOFF passes 1, so the credit manager's flag follows the players'
// hold mode; without the manager the write is dropped.
void SetCreditDisplayReset(int on) {
    if (pCreditMgr) pCreditMgr->displayReset = on;
}

// A script's struggle without a catcher: a push-down of the event class with the gauge half
// full, unless a player is already caught, pushed down or attacked on the ground.
void PlayerShake(int kind, int frames) {
    CPlayerMgr* m = pPlayerMgr;
    if (!m) return;
    bool playing = false;
    // One player between the character-init and ending modes is enough. With no such player, or
    // with a catch, push-down or ground attack under way, the command does nothing, so a running
    // struggle keeps its own timer and gauge.
    for (const CPlayer* pl : m->players) playing = playing || (pl && pl->mode >= kPlCharaInit && pl->mode <= kPlEnding);
    if (!playing || m->caught || m->pushedDown || m->pushDownAttack) return;
    // The total and the remaining time start equal; frames is a whole number from the script,
    // converted to float.
    m->catchTime = m->catchTimeLeft = float(frames);
    // The class bits are or-ed onto the script's kind: kind 1 becomes 1 | 12 = 13.
    m->catchType = kind | kEventCatchClass;
    m->pushedDown = 1;
    m->gauge = 5.0f;
    m->gaugeMax = 10.0f;
    m->pushPower = 1.0f;
    m->swingSum[0] = m->swingSum[1] = 0.0f;
    m->SetShakeSprite();
}

// Word 0 names the destination and word 1 the source. {kEvSwingSaved, kEvSwingRate} stores the
// player manager's rate in values[3], and {kEvSwingRate, kEvSwingSaved} puts it back later. An
// unknown source counts as 0; an unknown destination drops the value.
void SwingRate(EventContext* c, int32_t n, const int32_t* p) {
    float rate = 0.0f;
    switch (p[1]) {
    // The literal is the optional third word, so a record of two words means a rate of 0.
    case kEvSwingLiteral: rate = EvtFloatOr(n, p, 2, 0.0f); break;
    case kEvSwingSaved: rate = EvtFloat(c->values, 3); break;
    case kEvSwingRate: rate = PlMgr_GetSwingRate(); break;
    default: break;
    }
    // values is an int array, so the rate is stored as a float word and must be read back through
    // EvtFloat, as the saved source above does.
    if (p[0] == kEvSwingSaved)
        c->values[3] = EventFloatWord(rate);
    else if (p[0] == kEvSwingRate)
        PlMgr_SetSwingRate(rate);
}

// The script holds the flags before the state; the create record the state before the flags.
void CreateZako(int32_t n, const int32_t* p) {
    // A record with this condition creates its enemy only while the player manager counts two
    // players; otherwise, or without the manager, the record is passed over without a message.
    if (p[0] == kEvZakoTwoPlayers && !(pPlayerMgr && pPlayerMgr->GetNowPlayer(0) == 2)) return;
    SEnemyCreateParam e = {};
    e.id = p[1];
    e.type = p[2];
    e.flag = uint32_t(p[3]);
    e.state = ENEMYSTATEDEF(p[4]);
    // Positions are at words 5 to 7 and angles at 8 to 10, one of each per turn of the loop.
    for (int i = 0; i < 3; ++i) {
        e.basePos[i] = EvtFloat(p, 5 + i);
        e.rot[i] = EvtAngle(n, p, 8 + i);
    }
    // Words 11 to 14 are whole numbers converted to float, unlike the position words, which go
    // through EvtFloat. Mixing up the two readings would give wildly wrong values.
    e.waitTime = float(p[11]);
    e.appearTime = float(p[12]);
    e.motionStartFrame = float(p[13]);
    e.actionTime = float(p[14]);
    e.mount[0] = p[15];
    e.mount[1] = p[16];
    // Word 17 is the one optional word here, which is why Needed asks for 17 words (0 to 16) and
    // not 18.
    e.spare = EvtWord(n, p, 17, 0);
    EnemyMgr_CreateZako(&e);
}

// The layout is the zako record without the leading condition word, the flags and the timings, so
// the indices differ: the id is word 0 instead of 1 and the position starts at word 3 instead of
// 5. Fields not set here stay zero.
void CreateBoss(int32_t n, const int32_t* p) {
    SEnemyCreateParam e = {};
    e.id = p[0];
    e.type = p[1];
    e.state = ENEMYSTATEDEF(p[2]);
    for (int i = 0; i < 3; ++i) {
        e.basePos[i] = EvtFloat(p, 3 + i);
        e.rot[i] = EvtAngle(n, p, 6 + i);
    }
    EnemyMgr_CreateBoss(&e);
}

// Every enemy of the id (all for -1), then the boss of that id.
void EnemyMessage(int id, int message, int param) {
    if (!pEnemyMgr) return;
    // Slots of the array may be empty, hence the null test before the id is compared.
    for (CEnemyBase* e : pEnemyMgr->m_pZako)
        if (e && (id == -1 || e->spawnId == id)) e->OnEnemyMessage(message, param, -1);
    CEnemyBase* boss = pEnemyMgr->m_pBoss;
    // An id of -1 reaches all the enemies above but not the boss, which must be addressed by its
    // own spawn id.
    if (boss && id != -1 && boss->spawnId == id) boss->OnEnemyMessage(message, param, -1);
}

// Draws the first frame of an effect data set into a one-pixel box of the game scene, so its
// shaders and textures are ready before it first plays.
void PrepareEffectSet(const CAvpDiamante* set) {
    // Without a loaded set or a window context there is nothing to draw with, so the call returns
    // before any state is changed.
    if (!set || !set->m_pNativeData || !QbSystemGetWindowContext()) return;
    CTrunk* trunk = CTrunk::StartOn(set, 0);
    if (!trunk) return;
    EnvMgr_SetEnv(kEnvGameScene);
    // The box is left uninitialised because the begin call fills it; the end call gets the same
    // box back. Both early returns lie before the begin call, so the pair stays matched, and a new
    // exit must not be put between them.
    int box[4];
    DataMgr_BeginWarmUpDraw(box);
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    QbUlfrexDrawDirectTrunkInitial(trunk, &unit);
    // The trunk is owned here and served for this one draw only, so it is deleted once drawn.
    delete trunk;
    DataMgr_EndWarmUpDraw(box);
}

// Common start of single and multi-part articles. Scale 1 and motion -1 are set by hand because
// the zeroed record would otherwise mean a scale of 0 and motion entry 0.
SArticleCreateParam ArticleRecord(int id, int type, int bank, int index) {
    SArticleCreateParam a = {};
    a.id = id;
    a.type = type;
    a.scale[0] = a.scale[1] = a.scale[2] = 1.0f;
    a.modelBank = bank;
    a.modelIndex = index;
    a.motionBank = a.motionIndex = -1;
    return a;
}

// Words 0 to 14 must be present; 15 and 16 (the motion) and 17 (the start frame) may be missing
// and then become -1. A record of 16 words therefore sets the motion bank but leaves the motion
// index at -1.
void CreateArticle(int32_t n, const int32_t* p) {
    SArticleCreateParam a = ArticleRecord(p[0], p[1], p[13], p[14]);
    a.variation = p[2];
    a.state = p[3];
    for (int i = 0; i < 3; ++i) {
        a.position[i] = EvtFloat(p, 4 + i);
        a.rotation[i] = EvtAngle(n, p, 7 + i);
        a.scale[i] = EvtFloat(p, 10 + i);
    }
    a.motionBank = EvtWord(n, p, 15, -1);
    a.motionIndex = EvtWord(n, p, 16, -1);
    a.startFrame = n > 17 ? float(p[17]) : -1.0f;
    // This is the address of the script's own payload, not a copy, so the script data must stay in
    // place for as long as the article reads it.
    a.extra = p;
    ArticleMgr_CreateArticle(&a);
}

// The set-parameter kinds whose readers copy five words from the record.
constexpr int kFiveWordParams[] = {314, 315};
// The count of data words after the article id and the kind, so such a command needs 2 + 5 = 7
// payload words in all.
constexpr int32_t kParamWords = 5;

// A multi-part article reads its part records end to end in its own stride (a crowd's 52 bytes,
// a motion group's 64): the counted records must lie so from the first, each of that size.
bool PartsReadable(const EventContext* c, int32_t words) {
    // multiFirst points at a record's header: r[0] is the opcode, r[1] the payload length, and the
    // payload follows. With words = 11 the walk thus steps 13 words from one record to the next.
    const int32_t* r = c->multiFirst;
    // Each record is checked before the next is looked at, so the walk stays on the script.
    for (int i = 0; i < c->multiCount; ++i, r += 2 + words)
        if (r[0] != EVENT_MULTIARTICLEPART || r[1] != words) return false;
    // A count of 0 also ends here, without a single record having been read.
    return true;
}

void CreateMultiArticle(const EventContext* c) {
    // A result of 0 or less skips the layout check, and the article is then created from the
    // records as they lie.
    const int32_t words = ArticleFactoryPartWords(c->multiType);
    if (words > 0 && !PartsReadable(c, words)) {
        ZvErrorPrint("event: command %d: the %d part records of article type %d are not records of %d words end to "
                     "end; no article",
                     EVENT_ARTICLECREATEMULTIEND, c->multiCount, c->multiType, words);
        // Only the article is given up: the caller still advances, so the script goes on behind
        // the end command.
        return;
    }
    // The id, type, bank and index were kept in the context by MULTIARTICLEBEGIN; the parts
    // themselves are passed as a count and a pointer into the script.
    SArticleCreateParam a = ArticleRecord(c->multiId, c->multiType, c->multiBank, c->multiIndex);
    a.extraCount = c->multiCount;
    a.extra = c->multiFirst;
    ArticleMgr_CreateArticle(&a);
}

void CreateUfrPlay(int32_t n, const int32_t* p) {
    SUfrPlayCreateParam u = {};
    u.id = p[0];
    u.bank = p[1];
    u.dataEntry = p[2];
    u.resourceEntry = p[3];
    // A missing fifth word means no loop, and any value but kEvOn counts as off.
    u.loop = EvtWord(n, p, 4, kEvOff) == kEvOn ? 1 : 0;
    u.env = EvtWord(n, p, 5, kEnvGameScene);
    UfrPlyMgr_CreateUfrPlay(&u);
}

// A loop sound in the context's first free slot: on a player of its own when one is free, else
// on the next rotating one (which the slot does not keep).
void LoopSoundRequest(EventContext* c, int cue) {
    // With all ten slots taken the loop ends without a match and the request is dropped.
    for (auto& s : c->loopSounds) {
        if (s[0] >= 0) continue;
        s[0] = SoundMgr_SeGetPlyHandle();
        s[1] = cue;
        // Cue 0 starts nothing, but the slot has already been given a handle and the cue.
        if (cue != 0) SoundMgr_SeStart(s[0], cue, 1.0f);
        return;
    }
}

// Each call ends at the first slot holding the cue, so a cue requested twice is stopped one slot
// at a time; a cue that is not held changes nothing.
void LoopSoundStop(EventContext* c, int cue) {
    for (auto& s : c->loopSounds) {
        if (s[0] < 0 || s[1] != cue) continue;
        EvtStopLoopSound(s);
        return;
    }
}

// The words each command reads before its optional ones; -1 for the commands not handled here.
int Needed(int32_t op) {
    // This switch guards the direct p[i] reads of ExecActors: each count is the highest such index
    // plus one, as with ARTICLECREATE, where p[14] gives 15. Raise it when a command reads a
    // further word directly. A command with a case in ExecActors but none here would come back as
    // kEventOpNotMine and not run.
    switch (op) {
    case EVENT_HOLDON:
    case EVENT_HOLDOFF:
    case EVENT_SELECTON:
    case EVENT_SELECTOFF:
    case EVENT_SWTALKON:
    case EVENT_SWTALKOFF:
    case EVENT_RELEASEPLAYER:
    case EVENT_PLAYERMESSAGE10:
    case EVENT_PLAYERMESSAGE11:
    case EVENT_ENABLESUBWEAPON:
    case EVENT_ATTACKLOCK:
    case EVENT_ATTACKUNLOCK:
    case EVENT_BOSSKILL:
    case EVENT_ARTICLECREATEMULTIEND:
    case EVENT_MULTIARTICLEPART:
    case EVENT_SUBTITLERESTORE:
    case EVENT_BGMSTOP: return 0;
    case EVENT_STAGESPRITE: return 5;
    case EVENT_CATCHPLAYER: return 4;
    case EVENT_SWINGRATE:
    case EVENT_PLAYERSHAKE:
    case EVENT_DAMAGEPLAYER:
    case EVENT_ENEMYSTATEALL:
    case EVENT_ENEMYMODEALL:
    case EVENT_SETTAIGUNSE:
    case EVENT_BOSSSTAGEPARAM:
    case EVENT_ARTICLESETPARAM:
    case EVENT_UFRPLAYMESSAGE:
    case EVENT_SUBTITLESETUP:
    case EVENT_MOVIELOADNEXT:
    case EVENT_MOVIEPAUSE: return 2;
    case EVENT_ZAKOCREATE: return 17;
    case EVENT_BOSSCREATE: return 9;
    case EVENT_ENEMYEVTMESSAGE:
    case EVENT_ARTICLEMESSAGE:
    case EVENT_ARTICLESETITEMULFREXIA:
    case EVENT_MOVIELOAD: return 3;
    case EVENT_SETENEMYULFREXIA:
    case EVENT_ARTICLEMESSAGERANDOM:
    case EVENT_MULTIARTICLEBEGIN:
    case EVENT_UFRPLAYCREATE:
    case EVENT_SUBTITLE: return 4;
    case EVENT_ARTICLECREATE: return 15;
    case EVENT_TELOPCREATE: return 7;
    case EVENT_ZAKOKILL:
    case EVENT_ZAKOKILLBACK:
    case EVENT_BOSSSTAGE:
    case EVENT_DESTROYENEMYULFREXIA:
    case EVENT_ARTICLEDESTROY:
    case EVENT_UFRPLAYKILL:
    case EVENT_TELOPDESTROY:
    case EVENT_SOUNDREQUEST:
    case EVENT_BGMREQUEST:
    case EVENT_LOOPSOUNDREQUEST:
    case EVENT_LOOPSOUNDSTOP:
    case EVENT_MOVIEPLAY:
    case EVENT_MOVIERELEASE: return 1;
    default: return -1;
    }
}

}  // namespace

// A longer record is accepted; a shorter one is logged and refused. The function does not move the
// script, so the caller must still advance past the record.
bool EvtNeed(int32_t op, int32_t n, int32_t words) {
    if (n >= words) return true;
    ZvErrorPrint("event: command %d has %d payload words and needs %d; passed over", op, n, words);
    return false;
}

int CEvtMgr::ExecActors(int32_t op, int32_t n, const int32_t* p, bool ff) {
    // Ownership is settled before the length, so a command of another group is handed back without
    // a message and without moving the script.
    const int needed = Needed(op);
    if (needed < 0) return kEventOpNotMine;
    // The context is taken once, so the multi-part, loop-sound and swing-rate state below belongs
    // to whichever script is running, the scene's or the old scene's during a cross-fade.
    EventContext* c = current;
    if (!EvtNeed(op, n, needed)) {
        Advance();
        return 1;
    }
    switch (op) {
    // Players.
    case EVENT_HOLDON:
        SetCreditDisplayReset(0);
        // The word is optional and on when missing; an explicit kEvOff makes this same command
        // clear the hold mode.
        PlMgr_SetHoldMode(EvtWord(n, p, 0, kEvOn) != kEvOff ? 1 : 0);
        break;
    case EVENT_HOLDOFF:
        SetCreditDisplayReset(1);
        PlMgr_ResetHoldMode();
        // The fast-forward stops here; the normal run performs it again and goes on.
        if (ff) return 0;
        break;
    case EVENT_SELECTON: PlMgr_SetSelectMode(); break;
    case EVENT_SELECTOFF: PlMgr_ResetSelectMode(); break;
    case EVENT_SWTALKON: PlMgr_SetSWTalkMode(); break;
    case EVENT_SWTALKOFF: PlMgr_ResetSWTalkMode(); break;
    case EVENT_STAGESPRITE: PlMgr_SetStageSpriteData(p[0], p[1], p[2], p[3], p[4]); break;
    case EVENT_CATCHPLAYER:
        if (pPlayerMgr)
            pPlayerMgr->CatchPlayer(2, p[0] | kEventCatchClass, p[1], EvtFloat(p, 2), float(p[3]), -1, -1,
                                    EvtWord(n, p, 4, -1), -1.0f);
        break;
    case EVENT_RELEASEPLAYER:
        if (PlMgr_IsCatched()) PlMgr_ReleasePlayer();
        break;
    case EVENT_SWINGRATE: SwingRate(c, n, p); break;
    case EVENT_PLAYERSHAKE: PlayerShake(p[0], p[1]); break;
    case EVENT_DAMAGEPLAYER: PlMgr_DamagePlayer(p[0], p[1]); break;
    case EVENT_PLAYERMESSAGE10:
    case EVENT_PLAYERMESSAGE11:
        // The two opcodes differ only in the message number sent.
        if (pPlayerMgr) pPlayerMgr->SendMessage(2, op == EVENT_PLAYERMESSAGE10 ? 10 : 11, 0, 0);
        break;
    case EVENT_ENABLESUBWEAPON: SWMgr_Enable(); break;

    // Enemies and bosses.
    case EVENT_ATTACKLOCK: EnemyMgr_AttackLock(); break;
    case EVENT_ATTACKUNLOCK: EnemyMgr_AttackUnlock(); break;
    case EVENT_ZAKOCREATE: CreateZako(n, p); break;
    case EVENT_ZAKOKILL:
        // An id of -1 stands for all here and in the other kill and destroy commands of this
        // switch.
        if (p[0] == -1)
            EnemyMgr_KillZakoAll();
        else
            EnemyMgr_KillZakoFromID(p[0]);
        break;
    case EVENT_ZAKOKILLBACK:
        if (p[0] == -1)
            EnemyMgr_KillZakoBackAll();
        else
            EnemyMgr_KillZakoBackFromID(p[0]);
        break;
    case EVENT_ENEMYSTATEALL: EnemyMgr_ChangeStateAll(p[0], ENEMYSTATEDEF(p[1])); break;
    case EVENT_ENEMYMODEALL: EnemyMgr_ChangeModeAll(p[0], ENEMYMODEDEF(p[1])); break;
    case EVENT_ENEMYEVTMESSAGE: EnemyMessage(p[0], p[1], p[2]); break;
    case EVENT_BOSSCREATE: CreateBoss(n, p); break;
    case EVENT_BOSSKILL: EnemyMgr_KillBoss(); break;
    case EVENT_SETTAIGUNSE: EnemyMgr_SetTaigunSE(p[0], EvtFloat(p, 1)); break;
    case EVENT_BOSSSTAGE:
        if (p[0] == kEvBossStageStart) {
            PfTraceEvent("boss", "state=start");
            BossMgr_StartBossStage(GmMgr_GetStageNo());
        } else if (p[0] == kEvBossStageNext) {
            BossMgr_ReqNextBlock();
        } else if (p[0] == kEvBossStageFinish) {
            PfTraceEvent("boss", "state=finish");
            BossMgr_FinishBossStage();
        }
        break;
    case EVENT_BOSSSTAGEPARAM: {
        // The value is passed by address, so a local copy stands in for the script's word; it is
        // gone after the case, and the pointer must not be kept.
        int32_t value = p[1];
        BossMgr_SetBossStageParam(p[0], &value);
        break;
    }
    case EVENT_SETENEMYULFREXIA:
        EnemyMgr_SetDiamante(p[0], p[1], p[2], p[3]);
        // The set must be registered first, because the warm-up draw fetches it back from the
        // enemy manager; a set that did not load is skipped there.
        if (p[0] == kPreparedEnemyEffectSet) PrepareEffectSet(EnemyMgr_GetDiamante(kPreparedEnemyEffectSet));
        break;
    case EVENT_DESTROYENEMYULFREXIA: EnemyMgr_DeleteDiamante(p[0]); break;

    // Articles.
    case EVENT_ARTICLECREATE: CreateArticle(n, p); break;
    case EVENT_ARTICLEDESTROY:
        if (p[0] == -1)
            ArticleMgr_KillArticleAll();
        else
            ArticleMgr_KillArticleFromID(p[0]);
        break;
    case EVENT_ARTICLEMESSAGE: ArticleMgr_MessageArticleFromID(p[0], p[1], p[2]); break;
    case EVENT_ARTICLESETPARAM: {
        bool five = false;
        for (int k : kFiveWordParams) five = five || p[1] == k;
        // n counts the article id and the kind too, so n = 6 leaves 4 data words: too few for
        // these kinds, whose readers would run into the next record.
        if (five && n - 2 < kParamWords) {
            ZvErrorPrint("event: command %d of kind %d has %d data words and needs %d; passed over", op, p[1], n - 2,
                         kParamWords);
            // This leaves the switch, not the function, so the record is still advanced past.
            break;
        }
        ArticleMgr_SetParamFromID(p[0], p[1], const_cast<int32_t*>(p + 2));
        break;
    }
    case EVENT_ARTICLEMESSAGERANDOM: ArticleMgr_MessageArticleFromIDRandom(p[0], p[1], p[2], p[3]); break;
    case EVENT_ARTICLESETITEMULFREXIA: ArticleMgr_SetUlfrexiaData(p[0], p[1], p[2]); break;
    case EVENT_MULTIARTICLEBEGIN:
        c->multiId = p[0];
        c->multiType = p[1];
        c->multiBank = p[2];
        c->multiIndex = p[3];
        c->multiCount = 0;
        // The word behind this payload is the header of the next record, where the first part is
        // expected. Another command placed between the begin and the parts would make
        // PartsReadable refuse the group when the article type has a part size.
        c->multiFirst = p + n;
        break;
    // A part does nothing by itself but raise the count; its words are read later through
    // multiFirst.
    case EVENT_MULTIARTICLEPART: ++c->multiCount; break;
    case EVENT_ARTICLECREATEMULTIEND: CreateMultiArticle(c); break;

    // Effect plays, telops and subtitles.
    case EVENT_UFRPLAYMESSAGE: UfrPlyMgr_SendMessage(p[1], p[0], EvtWord(n, p, 2, 0)); break;
    case EVENT_UFRPLAYCREATE: CreateUfrPlay(n, p); break;
    case EVENT_UFRPLAYKILL:
        if (p[0] == -1)
            UfrPlyMgr_KillUfrPlayAll();
        else
            UfrPlyMgr_KillUfrPlayFromID(p[0]);
        break;
    case EVENT_TELOPCREATE: {
        // The last field comes from word 5 at screen ratio 2 and from word 6 at the others, so the
        // script always carries both.
        STelopCreateParam t = {p[0], p[1], p[2], p[3], p[4], ConfigMgr_GetScreenRatio() == 2 ? p[5] : p[6]};
        TelopMgr_CreateTelop(&t);
        break;
    }
    case EVENT_TELOPDESTROY:
        if (p[0] == -1)
            TelopMgr_KillTelopAll();
        else
            TelopMgr_KillTelopFromID(p[0]);
        break;
    case EVENT_SUBTITLESETUP: STMgr_Setup(p[0], p[1]); break;
    case EVENT_SUBTITLE:
        // The fast-forward shows no line.
        if (!ff) STMgr_QueueText(p[0], p[1], float(p[2]), 0.0f, p[3]);
        break;
    case EVENT_SUBTITLERESTORE: STMgr_Restore(); break;

    // Sound and movies.
    case EVENT_SOUNDREQUEST:
        // One-shot sounds are left out of the fast-forward, which would otherwise start a whole
        // scene's worth at once. Music and loop sounds below still run, as they go on playing
        // after the skip.
        if (!ff) SoundMgr_SePlay(p[0], 1.0f);
        break;
    case EVENT_BGMREQUEST: SoundMgr_StreamStart(EvtWord(n, p, 1, 0), p[0]); break;
    case EVENT_BGMSTOP: SoundMgr_StreamStop(EvtWord(n, p, 0, 0)); break;
    case EVENT_LOOPSOUNDREQUEST: LoopSoundRequest(c, p[0]); break;
    case EVENT_LOOPSOUNDSTOP: LoopSoundStop(c, p[0]); break;
    case EVENT_MOVIELOAD: MvxMgr_Load(p[0], p[1], unsigned(p[2]), eMvxType(EvtWord(n, p, 3, kMvxLetterboxWide))); break;
    case EVENT_MOVIELOADNEXT: MvxMgr_LoadNext(p[0], p[1]); break;
    case EVENT_MOVIEPLAY: MvxMgr_Play(p[0]); break;
    case EVENT_MOVIEPAUSE: MvxMgr_Pause(p[0], unsigned(p[1])); break;
    case EVENT_MOVIERELEASE: MvxMgr_Release(p[0]); break;
    default: break;
    }
    Advance();
    return 1;
}
