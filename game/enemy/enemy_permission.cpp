// The group permissions: who may attack, jump at, catch, throw or push down the player, and
// walk on; the lynch formations; the operations that end or cancel the group actions.
#include <cassert>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "framework/zv_collision.h"
#include "game/enemies/zt/zako_small_animal.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/difficulty.h"
#include "game/core/game_math.h"
#include "game/director/mode_ctrl.h"
#include "game/director/subtitle_mgr.h"
#include "game/stage/bg_colli_mgr.h"

namespace {

// Decides whether one enemy may start a group action and records who got it. The CanGet tests
// combine a fresh tally of the group flags with the manager's locks and timers; the matching Get
// calls run the test and then claim the action by setting a flag, a holder pointer or a timer,
// which makes later tests refuse. A granted throw or push-down leads on to the lynch functions,
// which put the lyncher at a set distance from the players and seat partners beside it. The flat
// functions at the end forward to pEnemyMgr and return a fixed answer without one.
constexpr float kAttackInterval = 30.0f;
constexpr float kLynchSpan = 180.0f;
constexpr int kFrontAngle = 3200;
constexpr int kMainModeTutorial = 5;
constexpr int kKindHuman = 3;
constexpr int kKindSmallAnimal = 7;
// Squares compared against a reach's square get this much room: far more than the rounding of
// the square and of the root, far less than any distance that matters.
constexpr float kReachSlack = 1.001f;
// A jump is refused when another small animal lands this close to its target.
constexpr float kJumpLandingRange = 1.2f;

bool Alive(const CEnemyBase* e) { return e && e->hp > 0.0f; }
bool Damageable() { return pPlayerMgr && pPlayerMgr->CanDamagePlayer(2); }
bool Caught() { return PlMgr_IsCatched() != 0; }
// A freshly spawned enemy is refused the group actions until its life time reaches turnStartTime,
// but it may walk meanwhile.
bool OldEnough(const CEnemyBase* e) { return e->lifeTime >= e->turnStartTime; }
bool CamSplitMode() {
    const int m = CamCtrlMgr_GetCamCtrlMode();
    return m == 2 || m == 10;
}

struct LynchType {
    float distance, height;
    int placed;
};
// By TOLYNCHTYPE; 0 draws between its two rows.
const LynchType kLynchTypes[6] = {{14.5f, 0.0f, 3}, {14.5f, 0.0f, 3}, {15.5f, 0.0f, 1},
                                  {19.0f, 0.0f, 1}, {18.0f, 0.0f, 1}, {16.0f, 0.0f, 1}};
const float g_LynchPosTbl[3][3] = {{0.0f, 0.0f, 0.0f}, {7.5f, 0.0f, -2.25f}, {-7.5f, 0.0f, -2.25f}};

}  // namespace

// The stage font's grab hints: how to break free, then to keep at it.
const SSubTitleText SubTitleTextSet[kSubTitleTextSetCount] = {{0, 4, 150.0f, 0.0f, -1}, {0, 5, 150.0f, 0.0f, -1}};

// ---- attack ---------------------------------------------------------------------------------

int CEnemyMgr::CanGetAttackPermission(CEnemyBase* e, unsigned force, unsigned skipFrontCheck) {
    if (m_bDirectCatch || m_bAttackLock || Caught()) return 0;
    const GroupTally t = Tally();
    if (t.jumpers || t.attackers || t.lynching || m_bThrowing || t.pushers || t.pushDownAttackers) return 0;
    // Force skips the player, camera, timer and path tests below, but not the group checks above.
    if (force) return 1;
    if (!Damageable()) return 0;
    if (!skipFrontCheck && !e->IsFrontCamera(kFrontAngle, 0)) return 0;
    if (e->attackTimer > 0.0f || !OldEnough(e)) return 0;
    if (!WalkClear(e, WALKPERMISSION_FRONT, 1.0f, t) || m_fAttackInterval > 0.0f) return 0;
    if (t.jumpers || t.catchers) return 0;
    // The enemy must be within its own radius of the nearest distance: with 4.0 nearest and a
    // radius of 0.5, 4.4 passes and 4.5 does not.
    return e->GetDistance() < NearestDistance(0) + e->capsule.radius ? 1 : 0;
}

int CEnemyMgr::GetAttackPermission(CEnemyBase* e, unsigned force, unsigned skipFrontCheck) {
    if (!CanGetAttackPermission(e, force, skipFrontCheck)) return 0;
    m_pAttackEnemy = e;
    m_fAttackEnemyDist = e->GetDistance();
    // The interval belongs to the manager, not to e, so it holds back attacks, jumps and throws of
    // the whole group unless they are forced.
    m_fAttackInterval = kAttackInterval;
    return 1;
}

int CEnemyMgr::CanGetAttackPermissionMini(CEnemyBase* e, unsigned) {
    if (m_fAttackInterval > 0.0f || m_bDirectCatch || m_bAttackLock || Caught()) return 0;
    const GroupTally t = Tally();
    // Up to two attackers are tolerated, so a third may join; the full attack test refuses as soon
    // as there is one.
    if (t.jumpers || t.attackers > 2 || t.lynching || m_bThrowing || t.pushers || t.pushDownAttackers) return 0;
    return e->attackTimer > 0.0f || !OldEnough(e) ? 0 : 1;
}

int CEnemyMgr::GetAttackPermissionMini(CEnemyBase* e, unsigned force, float time) {
    if (!CanGetAttackPermissionMini(e, force)) return 0;
    const float r = Kov4RandomF();
    // The wait is 40 percent fixed and the rest random, and shrinks as the small animals get
    // faster. With r 0.5, time 2 and speed 1 it is 0.7 * 60 * 2 = 84.
    m_fAttackInterval = (r * 0.6f + 0.4f) * 60.0f * time / Difficulty_GetSmallAnimalSpeed();
    return 1;
}

// ---- jump and catch -------------------------------------------------------------------------

int CEnemyMgr::CanGetJumpingPermission(CEnemyBase* e, int kind, unsigned force) {
    // Unlike a forced attack, a forced jump ignores the attack lock and the group checks too.
    if (force) return 1;
    const GroupTally t = Tally();
    if (t.pushers || t.pushDownAttackers || m_bAttackLock || m_bDirectCatch || t.lynching || m_bThrowing || t.attackers)
        return 0;
    // A kind with either of its two low bits set may jump while others are jumping or a player is
    // already caught; kinds 0 and 4 may not.
    if (!(kind & 3) && (t.jumpers || Caught())) return 0;
    if (!Damageable() || !e->IsFrontCamera(kFrontAngle, 0) || !OldEnough(e)) return 0;
    if (!WalkClear(e, WALKPERMISSION_FRONT, 1.0f, t) || e->catchDone || m_fAttackInterval > 0.0f) return 0;
    return e->GetDistance() < NearestDistance(0) + e->capsule.radius ? 1 : 0;
}

int CEnemyMgr::GetJumpingPermission(CEnemyBase* e, int kind, unsigned force) {
    if (!CanGetJumpingPermission(e, kind, force)) return 0;
    m_iCatchKind = 0;
    // GetCatchPermission looks for this flag later; until it is cleared the enemy counts as a
    // jumper and blocks the others' attacks and throws.
    e->jumping = 1;
    return 1;
}

int CEnemyMgr::GetCatchPermission(CEnemyBase* e) {
    // The defaults go in before any test, so even a refused call drops the settings of the
    // previous catch.
    m_iCatchCamGroup = -1;
    m_iCatchCamMotion = -1;
    m_fCatchCamBlend = -1.0f;
    m_iCatchGaugeClass = 12;
    m_fCatchGaugeScale = 1.0f;
    m_fCatchTimeLimit = 0.0f;
    // Outside the tutorial a catch needs both a granted jump and a player who can still be damaged
    // at this moment, since that may have changed since the jump was granted.
    if ((e->jumping && Damageable()) || GetMainMode() == kMainModeTutorial) {
        e->jumping = 0;
        e->catchDone = 1;
        e->catching = 1;
        m_iCatchGaugeClass = e->gachaGaugeType;
        m_fCatchGaugeScale = e->gachaRate;
        m_fCatchTimeLimit = e->GetGachaLimitTime();
        if (e->spawnId == kTutorialGrabberId)
            for (const SSubTitleText& t : SubTitleTextSet) STMgr_QueueText(t.font, t.text, t.time, t.delay, t.voice);
        return 1;
    }
    // A reserved direct catch needs no jump. The reservation stays set here and is given back
    // through CancelDirectCatch.
    if (m_bDirectCatch && m_pDirectCatchEnemy == e) {
        e->jumping = 0;
        e->catchDone = 1;
        e->catching = 1;
        m_iCatchGaugeClass = e->gachaGaugeType;
        m_fCatchTimeLimit = e->GetGachaLimitTime();
        return 1;
    }
    // A failed jump ends here: with the flag left on, the enemy would go on counting as a jumper
    // and block the group.
    e->jumping = 0;
    return 0;
}

int CEnemyMgr::GetDirectCatchPermission(CEnemyBase* e, int kind, unsigned) {
    const GroupTally t = Tally();
    if (t.pushers || t.pushDownAttackers || m_bAttackLock || m_bDirectCatch || t.lynching || m_bThrowing ||
        t.attackers || t.jumpers || Caught() || !Damageable() || !OldEnough(e))
        return 0;
    // The reservation is for one enemy at a time: while it is set, this function refuses everyone,
    // the holder included. Distance, camera direction and a free path are not asked for.
    m_bDirectCatch = 1;
    m_iCatchKind = kind;
    m_pDirectCatchEnemy = e;
    return 1;
}

int CEnemyMgr::CancelDirectCatch(CEnemyBase* e) {
    // Anyone but the holder gets 0 and changes nothing, so EnemyMgr_ReleaseCatched can call this
    // for each enemy it releases.
    if (!m_bDirectCatch || m_pDirectCatchEnemy != e) return 0;
    m_bDirectCatch = 0;
    m_pDirectCatchEnemy = nullptr;
    return 1;
}

// ---- throw ----------------------------------------------------------------------------------

int CEnemyMgr::CanGetThrowingPermission(CEnemyBase* e, unsigned force) {
    if (!e) return 0;
    // A forced throw passes even the attack lock and the lynch span timer.
    if (force) return 1;
    // Throws and push-downs share this timer: granting either one sets it to 180 and so delays the
    // next throw and the next first pusher.
    if (m_bAttackLock || m_fLynchSpanTimer > 0.0f) return 0;
    if (!Damageable() || !e->CanThrowChara() || e->pushedDownOnce) return 0;
    const GroupTally t = Tally();
    if (!WalkClear(e, WALKPERMISSION_FRONT, 1.0f, t)) return 0;
    if (t.lynching || m_bThrowing || t.jumpers || Caught() || m_fAttackInterval > 0.0f || t.pushers ||
        t.pushDownAttackers || t.attackers)
        return 0;
    if (!OldEnough(e) || !CamSplitMode()) return 0;
    // The limit itself counts here, unlike in the attack test: with 4.0 nearest and a radius of
    // 0.5, 4.5 still passes.
    return e->GetDistance() <= NearestDistance(0) + e->capsule.radius ? 1 : 0;
}

int CEnemyMgr::GetThrowingPermission(CEnemyBase* e, unsigned force) {
    if (!CanGetThrowingPermission(e, force)) return 0;
    m_bThrowing = 1;
    // LetsLynch and ThrowingCancel compare against this pointer, so the claim can be ended there
    // by its holder alone.
    m_pThrowEnemy = e;
    m_fLynchSpanTimer = kLynchSpan;
    return 1;
}

int CEnemyMgr::ThrowingCancel(CEnemyBase* e) {
    if (!e || m_pThrowEnemy != e) return 0;
    m_pThrowEnemy = nullptr;
    m_bThrowing = 0;
    return 1;
}

// ---- push-down ------------------------------------------------------------------------------

int CEnemyMgr::CanGetPushDownPermission(CEnemyBase* e, int index) {
    if (m_bAttackLock || Caught()) return 0;
    const GroupTally t = Tally();
    if (t.jumpers || t.lynching || m_bThrowing || t.pushDownAttackers) return 0;
    const int pushers = t.pushers;
    // Pushers already at work change the rules: the first one needs throwEnable, a free path, a
    // run-out span timer and the split camera, while those who join skip these four.
    if (!e->throwEnable && !pushers) return 0;
    if (!Damageable() || !OldEnough(e)) return 0;
    if (!pushers && !WalkClear(e, WALKPERMISSION_FRONT, 1.0f, t)) return 0;
    if (t.attackers) return 0;
    if (!pushers && (m_fLynchSpanTimer > 0.0f || !CamSplitMode())) return 0;
    // A negative index names no place, so it cannot collide with a held one.
    if (index >= 0 && PushDownIndexHeld(index)) return 0;
    const float d = e->GetDistance(), n = NearestDistance(0), r = e->capsule.radius;
    // The first pusher must be among the nearest yet farther than 15: with 16.0 nearest and a
    // radius of 0.5, 16.4 passes.
    if (!pushers && d < n + r && d > 15.0f) return 1;
    // Places above 0 get 10 more units of room, so in the same example 26.4 passes and 26.5 does
    // not. Place 0 is granted by the line above or not at all, and a request without a place needs
    // three pushers.
    if (index > 0) return d < n + r + 10.0f ? 1 : 0;
    if (index == 0) return 0;
    return pushers >= 3 ? 1 : 0;
}

int CEnemyMgr::GetPushDownPermission(CEnemyBase* e, int index) {
    if (!CanGetPushDownPermission(e, index)) return 0;
    e->pushDown = 1;
    // GetPushDownAttackPermission clears pushDown but leaves this slot, which LetsLynchForPush
    // uses to tell the lyncher (0) from its partners (1 and 2).
    e->pushDownSlot = index;
    m_fLynchSpanTimer = kLynchSpan;
    return 1;
}

int CEnemyMgr::GetPushDownAttackPermission(CEnemyBase* e) {
    if (m_bAttackLock || !e->pushDown) return 0;
    // The enemy moves from one group flag to the other, so it stops counting as a pusher and
    // starts counting as a push-down attacker.
    e->pushDown = 0;
    e->pushDownAttack = 1;
    return 1;
}

void CEnemyMgr::InputPushDownPower(float power) {
    // Power grows in proportion once the push has lasted beyond 600: at 900 a power of 2 becomes
    // 3. Up to 600 it passes unchanged, so there is no jump at the limit.
    PlMgr_InputPushDownPower(m_fPushDownTime > 600.0f ? power * m_fPushDownTime / 600.0f : power);
}

// ---- walking --------------------------------------------------------------------------------

int CEnemyMgr::GetWalkPermission(CEnemyBase* e, WALKPERMISSIONTYPE type, float scale) {
    if (!OldEnough(e)) return 1;
    return WalkClear(e, type, scale, Tally());
}

// Takes the caller's tally so that the permission tests need not count the group again. It returns
// 0 when a group action is running or another enemy stands within reach in the direction of the
// step.
int CEnemyMgr::WalkClear(CEnemyBase* e, WALKPERMISSIONTYPE type, float scale, const GroupTally& t) {
    if (!OldEnough(e)) return 1;
    if (t.jumpers || Caught() || t.lynching || m_bThrowing || t.pushDownAttackers || t.pushers >= 3) return 0;
    KfVectorQXGL pe, po;
    e->GetPos(pe);
    const int facing = e->rot.y;
    // Yaw is a 16-bit angle with 0x10000 as the full turn: yaw 0 faces +z, and adding 0x4000 gives
    // the sideways axis.
    const KfVectorQXGL f = {KfSin(facing), 0.0f, KfCos(facing), 0.0f};
    const KfVectorQXGL s = {KfSin(facing + 0x4000), 0.0f, KfCos(facing + 0x4000), 0.0f};
    // These are about 0.924 and -0.924, the cosines of 22.5 degrees off the axis and off its
    // opposite, so a neighbour blocks inside a narrow cone.
    const float ahead = KfSin(0x3000), behind = KfSin(0xB000);
    const float radius = e->capsule.radius;
    // The others' positions, radii and hit points come from the place table: only the few
    // within reach are looked at themselves.
    for (int slot = 0; slot < kEnemyZakoSlots; ++slot) {
        CEnemyBase* o = m_pZako[slot];
        if (!o || o == e) continue;
        const SEnemyPlace* place = PlaceOf(slot, o);
        place->Pos(po);
        KfVectorQXGL u = po - pe;
        u.w = 0.0f;
        // Most of the crowd is far: a square above the reach's (with room for rounding) is
        // out of reach before any root is taken.
        const float reach = (radius + place->capsule.radius) * scale;
        // Written as a negated <= so that a NaN distance is skipped as well.
        if (!(u.x * u.x + u.y * u.y + u.z * u.z <= reach * reach * kReachSlack)) continue;
        // An enemy without hit points no longer blocks, unless its drawAlpha is below 0.
        if (!(place->hp > 0.0f || o->drawAlpha < 0.0f)) continue;
#ifndef NDEBUG
        // Debug builds check that the table row still agrees with the enemy's own position, which
        // the walk check relies on.
        KfVectorQXGL own;
        o->GetPos(own);
        assert(own.x == po.x && own.y == po.y && own.z == po.z);
#endif
        if (!(KfGetVectorScalar(&u) < reach)) continue;
        // Reach is measured with height, direction without it. A neighbour straight above or on
        // the same spot has no direction to normalize and does not block.
        u.y = 0.0f;
        if (!(KfGetVectorScalar(&u) > 0.0f)) continue;
        KfNormalizeVector(&u, &u);
        const KfVectorQXGL& axis = type == WALKPERMISSION_FRONT || type == WALKPERMISSION_BACK ? f : s;
        const float dot = KfInnerProduct(&u, &axis);
        const bool forward = type == WALKPERMISSION_FRONT || type == WALKPERMISSION_LEFT;
        // A neighbour 20 degrees off the front gives 0.940 and blocks a forward step; one at 30
        // degrees gives 0.866 and lets it pass.
        if (forward ? dot > ahead : dot < behind) return 0;
    }
    return 1;
}

// ---- lynch ----------------------------------------------------------------------------------

namespace {

// Places the lyncher at its distance from the players and returns the yaw and the players'
// position, or false without a player manager.
bool PlaceLyncher(CEnemyMgr& m, CEnemyBase* e, float distance, float height, int placed, KfVectorQXGL* players,
                  int* yaw) {
    // Leaves before anything is moved, so on false the outputs and the enemy are untouched.
    if (!pPlayerMgr) return false;
    pPlayerMgr->GetPlayerPosition(players, 2, 1.0f, 0);
    KfVectorQXGL p = *players;
    p.y = 0.0f;
    KfVectorQXGL b;
    e->GetBasePos(b);
    *yaw = KfArcTan2(b.x - p.x, b.z - p.z);
    KfVectorQXGL u = b - p;
    u.y = u.w = 0.0f;
    // An enemy standing exactly on the players keeps a zero direction and is placed at their
    // position instead of dividing by zero.
    if (KfGetVectorScalar(&u) > 0.0f) KfNormalizeVector(&u, &u);
    // The enemy keeps its bearing from the players and changes its distance: one 3 units away
    // along +x ends 14.5 units away along +x for a distance of 14.5.
    KfVectorQXGL at = p + u * distance;
    at.y = b.y + height;
    at.w = 1.0f;
    e->SetBasePosQuick(at);
    // Set before any partner is placed, because PartnerPlace builds on this centre.
    m.m_vLynchCenter = at;
    m.m_iLynchPersonNum = placed;
    // The mode change can be refused; the enemy then waits at its new position without a lynch
    // slot being written.
    if (e->SetMode(ENEMYMODE_LYNCH))
        e->lynchSlot = 0;
    else
        e->SetMode(ENEMYMODE_WAIT);
    return true;
}

KfVectorQXGL PartnerPlace(const KfVectorQXGL& centre, int yaw, int row) {
    // The yaw runs from the players to the lyncher, so half a turn more makes the frame face the
    // players. With yaw 0, row 1 lands 7.5 to the -x side and 2.25 farther from them than the
    // centre.
    const int a = yaw + 0x8000;
    const float s = KfSin(a), c = KfCos(a);
    const float* r = g_LynchPosTbl[row];
    return {s * r[2] + c * r[0] + centre.x, centre.y, c * r[2] - s * r[0] + centre.z, 1.0f};
}

void Join(CEnemyBase* o, const KfVectorQXGL& place, int row) {
    KfVectorQXGL at = place;
    o->SetBasePosQuick(at);
    if (o->SetMode(ENEMYMODE_LYNCH))
        o->lynchSlot = row;
    else
        o->SetMode(ENEMYMODE_WAIT);
}

}  // namespace

int CEnemyMgr::LetsLynch(CEnemyBase* e, TOLYNCHTYPE type) {
    // Only the enemy that holds the throw claim may start the lynch; the claim is dropped at once,
    // so it is gone even when placing fails.
    if (e != m_pThrowEnemy) return 0;
    m_bThrowing = 0;
    m_pThrowEnemy = nullptr;
    // A type outside 0 to 5 falls back to row 1.
    LynchType t = type >= 0 && type < 6 ? kLynchTypes[type] : kLynchTypes[1];
    // On an odd draw type 0 becomes a single lyncher raised by 1.5 instead of the group of three.
    if (type == 0 && (Kov4RandomI() & 1)) t = {16.0f, 1.5f, 1};
    KfVectorQXGL players;
    int yaw = 0;
    if (!PlaceLyncher(*this, e, t.distance, t.height, t.placed, &players, &yaw)) return 1;
    if (t.placed == 3) {
        for (int row = 1; row <= 2; ++row) {
            const KfVectorQXGL place = PartnerPlace(m_vLynchCenter, yaw, row);
            ZvCollisionLine line;
            line.point = players;
            // The line runs from the players to a point 10 above the partner's place; if the
            // background cuts it, that place stays empty.
            line.vector = {place.x - players.x, place.y + 10.0f - players.y, place.z - players.z, 0.0f};
            if (CBgColliMgr::CheckCollision(&line, 0, eColOrder_1, 0)) continue;
            CEnemyBase* best = nullptr;
            float bestDist = 0.0f;
            for (CEnemyBase* o : m_pZako) {
                // Skipping enemies already in LYNCH keeps the partner seated in row 1 from being
                // picked again for row 2.
                if (!Alive(o) || o == e || o->enemyKind != kKindHuman || o->mode == ENEMYMODE_LYNCH) continue;
                KfVectorQXGL op;
                o->GetPos(op);
                KfVectorQXGL to = place - op, toPlayers = players - op;
                to.w = toPlayers.w = 0.0f;
                const float d = KfGetVectorScalar(&to);
                // The place must lie in the players' direction as the candidate sees it. With
                // players at z 0 and the place at z 16, one at z 20 qualifies (-4 * -20 > 0) and
                // one at z 10 does not (6 * -10 < 0).
                if (!(d > 0.0f) || !(KfInnerProduct(&to, &toPlayers) > 0.0f)) continue;
                // The nearest candidate wins; on a tie the lower slot keeps the place.
                if (!best || d < bestDist) {
                    best = o;
                    bestDist = d;
                }
            }
            if (best) Join(best, place, row);
        }
    }
    for (CEnemyBase* o : m_pZako)
        if (o && o->pushDownSlot >= 0 && o->mode != ENEMYMODE_LYNCH) {
            // Pushers who got no place in the formation are sent back to waiting, with their flags
            // cleared so that they stop counting in the group.
            o->pushDown = 0;
            o->pushDownAttack = 0;
            o->SetMode(ENEMYMODE_WAIT);
        }
    return 1;
}

int CEnemyMgr::LetsLynchForPush(CEnemyBase* e, int) {
    // The pusher in slot 0 becomes the lyncher; a call for another one does nothing.
    if (e->pushDownSlot != 0) return 0;
    KfVectorQXGL players;
    int yaw = 0;
    if (!PlaceLyncher(*this, e, 14.5f, 0.0f, 3, &players, &yaw)) return 1;
    for (int row = 1; row <= 2; ++row)
        for (CEnemyBase* o : m_pZako)
            if (o && o->enemyKind == kKindHuman && o->pushDownSlot == row) {
                // Partners are not searched for by distance here: the pusher whose slot equals the
                // row takes that place, and a row without one stays empty.
                Join(o, PartnerPlace(m_vLynchCenter, yaw, row), row);
                break;
            }
    return 1;
}

// True on the change from some catchers to none: a previous count of 1 and 0 now gives 1, while 0
// and 0 gives 0.
int CEnemyMgr::IsCatchEnd() const { return m_iPrevCatchNum > 0 && NumCatchers() == 0 ? 1 : 0; }

// ---- flat functions -------------------------------------------------------------------------

int EnemyMgr_GetPushDownPermission(CEnemyBase* e, int index) {
    return pEnemyMgr ? pEnemyMgr->GetPushDownPermission(e, index) : 0;
}
int EnemyMgr_GetPushDownAttackPermission(CEnemyBase* e) {
    return pEnemyMgr ? pEnemyMgr->GetPushDownAttackPermission(e) : 0;
}
int EnemyMgr_GetCatchPermission(CEnemyBase* e) { return pEnemyMgr ? pEnemyMgr->GetCatchPermission(e) : 0; }
int EnemyMgr_CancelDirectCatch(CEnemyBase* e) { return pEnemyMgr ? pEnemyMgr->CancelDirectCatch(e) : 0; }
int EnemyMgr_ThrowingCancel(CEnemyBase* e) { return pEnemyMgr ? pEnemyMgr->ThrowingCancel(e) : 0; }

// Small animals report their jump landings with their own class; none exist yet, so no landing
// blocks another.
int EnemyMgr_CanJumpAttack(CEnemyBase* enemy, KfVectorQXGL* target) {
    if (!pEnemyMgr) return 0;
    for (CEnemyBase* o : pEnemyMgr->m_pZako) {
        if (!Alive(o) || o == enemy || o->enemyKind != kKindSmallAnimal) continue;
        // The cast gives null when the object is not of this class whatever its kind says, and the
        // next test then skips it.
        CZakoSmallAnimal* animal = dynamic_cast<CZakoSmallAnimal*>(o);
        KfVectorQXGL landing = {0.0f, 0.0f, 0.0f, 1.0f}, d;
        if (!animal || !animal->IsJumpAttack(&landing)) continue;
        KfSubVector(&d, &landing, target);
        if (KfGetVectorScalar(&d) < kJumpLandingRange) return 0;
    }
    return 1;
}

void EnemyMgr_ReleaseCatched() {
    if (!pEnemyMgr) return;
    for (CEnemyBase* e : pEnemyMgr->m_pZako)
        if (e && (e->catching || e->spawnId == 164)) {
            e->jumping = 0;
            e->catching = 0;
            // Takes effect just for the enemy holding the direct catch, and frees that reservation
            // for others.
            EnemyMgr_CancelDirectCatch(e);
            e->ReleaseCatchMsg();
        }
    CEnemyBase* boss = pEnemyMgr->m_pBoss;
    if (boss && boss->catching) {
        boss->ReleaseCatch();
        boss->ReleaseCatchMsg();
    }
}

void EnemyMgr_PushDownEnd(int toAttack) {
    if (!pEnemyMgr) return;
    auto end = [toAttack](CEnemyBase* e) {
        // Must run before pushDown is cleared, since the permission is refused without it. Under
        // the attack lock the push still ends, but no attack follows.
        if (toAttack) pEnemyMgr->GetPushDownAttackPermission(e);
        e->pushDown = 0;
        e->PushDownCancelMsg(unsigned(toAttack));
    };
    for (CEnemyBase* e : pEnemyMgr->m_pZako)
        if (e && e->pushDown) end(e);
    if (pEnemyMgr->m_pBoss && pEnemyMgr->m_pBoss->pushDown) end(pEnemyMgr->m_pBoss);
    // Set even when nobody was pushing, so a caller waiting on EnemyMgr_IsPushDownEnd gets its
    // answer.
    pEnemyMgr->m_bPushDownFinished = 1;
}

int EnemyMgr_IsPushDownEnd() {
    return pEnemyMgr && (pEnemyMgr->m_bPushDownFinished || pEnemyMgr->m_bPushDownFinishedPrev) ? 1 : 0;
}
int EnemyMgr_IsCatchEnd() { return pEnemyMgr ? pEnemyMgr->IsCatchEnd() : 0; }
// Gives 1 once the shared throw and push-down timer has run out, and 0 without a manager.
int EnemyMgr_IsLynchSpanLong() { return pEnemyMgr && !(pEnemyMgr->m_fLynchSpanTimer > 0.0f) ? 1 : 0; }
void EnemyMgr_AttackLock() {
    if (pEnemyMgr) pEnemyMgr->m_bAttackLock = 1;
}
void EnemyMgr_AttackUnlock() {
    if (pEnemyMgr) pEnemyMgr->m_bAttackLock = 0;
}
int EnemyMgr_IsAttackLock() { return pEnemyMgr ? pEnemyMgr->m_bAttackLock : 0; }
int EnemyMgr_IsThrowing() { return pEnemyMgr ? pEnemyMgr->m_bThrowing : 0; }
int EnemyMgr_GetNumLynchPerson() { return pEnemyMgr ? pEnemyMgr->m_iLynchPersonNum : 1; }
void EnemyMgr_LynchRedStart() {}
void EnemyMgr_LynchRedEnd() {}
