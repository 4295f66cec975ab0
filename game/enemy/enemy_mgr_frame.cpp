// The enemy manager once a frame: group timers, player events on rising counts, the split of
// the zako between two players, pushing apart; enemy damage to the players, the crowd sound,
// the texture bias while enemies draw, the weighted centres and counts the camera reads.
#include <cassert>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/combat/missile.h"
#include "game/combat/player_mgr.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_camera.h"
#include "platform/hook/pf_trace.h"
#include "renderer/qb_env.h"
#include "renderer/qb_screen.h"

namespace {

// Runs the group once a frame and answers what the camera and players ask about it. Main lowers
// the timers, compares the group counts with those of the last unpaused frame to tell the player
// manager of new jumps, catches and push-downs, then shares the zako between two players; MainOut
// pushes overlapping enemies apart. The counts come from per-flag lists of enemies, filtered down
// to this manager's own pool and boss. The catch settings and the finished flag are written
// between frames and used by the next Main. The weighted centres are rebuilt from the pool at each
// call.
constexpr int kNodeHandA = 27, kNodeHandB = 38, kNodeTop = 31, kNodeRoot = 1;
// How long an uneven split between the players is left alone after a reassignment, in the units of
// Step.
constexpr float kTargetSpan = 90.0f;
// From this hajikiType up, an enemy is not moved by the ground pass, though it still pushes
// lighter ones.
constexpr float kHeavy = 8.0f;
constexpr int kHajikiGround = 1, kHajikiFree = 2;
constexpr int kTaigunCue[3] = {(1 << 16) | 11018, (1 << 16) | 11019, (1 << 16) | 11020};
// Southpaw hit directions.
constexpr int g_SouthpawConvTbl[4][2] = {{2, 3}, {3, 2}, {8, 7}, {7, 8}};

bool Paused() { return g_CPauseMgr.IsPause(); }
float Step() { return FrameRateMgr_GetDiffByVcntf(); }
bool Alive(const CEnemyBase* e) { return e && e->hp > 0.0f; }
// Alive and not behind a shutter, or a to-the-last fighter not in END.
bool Active(CEnemyBase* e) { return (Alive(e) && !e->behindShutter) || (e && e->IsSaigomade()); }

// Works on a copy, so clearing w leaves the caller's vector alone and the length comes from x, y
// and z only.
float Length(KfVectorQXGL v) {
    v.w = 0.0f;
    return KfGetVectorScalar(&v);
}

int Damage(int player, int direction) { return pPlayerMgr ? pPlayerMgr->DamagePlayer(player, direction) : 0; }

}  // namespace

// ---- counts ---------------------------------------------------------------------------------

int CEnemyMgr::NumActiveZako() const {
    int n = 0;
    for (CEnemyBase* e : m_pZako)
        if (Active(e)) ++n;
    return n;
}

namespace {

// Where an enemy on a tally list stands for this manager: 1 its boss, 2 a zako of its pool, 0
// neither. A zako knows its slot; one put into the pool by hand is looked for.
int Standing(const CEnemyMgr& m, const CEnemyBase* e) {
    if (e == m.m_pBoss) return 1;
    // The stored slot is believed only if the pool really holds this enemy there; a stale or unset
    // index falls through to the full search.
    const int slot = e->poolSlot;
    if (slot >= 0 && slot < kEnemyZakoSlots && m.m_pZako[slot] == e) return 2;
    for (const CEnemyBase* z : m.m_pZako)
        if (z == e) return 2;
    return 0;
}

// The boss by its flag (unless `zakoOnly`) and every zako (alive only when `aliveOnly`) on the
// list of `kind`.
int Kept(const CEnemyMgr& m, int kind, bool aliveOnly, bool zakoOnly = false) {
    int n = 0;
    EnemyTallyEach(kind, [&](const CEnemyBase* e) {
        // The boss counts by being on the list, without a life test even when aliveOnly is set. A
        // boss, one living zako and one with no life left give 2 with aliveOnly and 3 without.
        const int at = Standing(m, e);
        n += (at == 1 && !zakoOnly) || (at == 2 && (!aliveOnly || Alive(e)));
    });
    return n;
}

// Some enemy on the list of `kind` that `pick` accepts: the boss when `boss` is true of it, a
// zako of the pool when `zako` is.
template <class B, class Z>
bool AnyKept(const CEnemyMgr& m, int kind, B boss, Z zako) {
    bool any = false;
    EnemyTallyEach(kind, [&](const CEnemyBase* e) {
        // The list walk has no early end, so later entries are skipped here once a match is found.
        if (any) return;
        const int at = Standing(m, e);
        any = (at == 1 && boss(e)) || (at == 2 && zako(e));
    });
    return any;
}

}  // namespace

// Attackers, jumpers and catchers count zako without life as long as they are on the list; pushers
// and push-down attackers must be alive.
int CEnemyMgr::NumAttackers() const { return Kept(*this, kTallyAttacking, false); }
int CEnemyMgr::NumJumpers() const { return Kept(*this, kTallyJumping, false); }
int CEnemyMgr::NumCatchers() const { return Kept(*this, kTallyCatching, false); }
int CEnemyMgr::NumPushers() const { return Kept(*this, kTallyPushDown, true); }
int CEnemyMgr::NumPushDownAttackers() const { return Kept(*this, kTallyPushDownAttack, true); }
// The boss is left out, as it is in RecountTally.
int CEnemyMgr::NumLynching() const { return Kept(*this, kTallyLynch, false, true); }

CEnemyMgr::GroupTally CEnemyMgr::Tally() const {
    const GroupTally t = {NumAttackers(), NumJumpers(), NumCatchers(), NumPushers(), NumPushDownAttackers(),
                          NumLynching()};
#ifndef NDEBUG
    // Debug builds check the kept lists against a full pool pass each time, so a changed counting
    // rule must be changed in both places or the assertion stops the program.
    const GroupTally r = RecountTally();
    assert(t.attackers == r.attackers && t.jumpers == r.jumpers && t.catchers == r.catchers &&
           t.pushers == r.pushers && t.pushDownAttackers == r.pushDownAttackers && t.lynching == r.lynching);
#endif
    return t;
}

CEnemyMgr::GroupTally CEnemyMgr::RecountTally() const {
    GroupTally t = {};
    if (const CEnemyBase* b = m_pBoss) {
        t.attackers = b->attacking != 0;
        t.jumpers = b->jumping != 0;
        t.catchers = b->catching != 0;
        t.pushers = b->pushDown != 0;
        t.pushDownAttackers = b->pushDownAttack != 0;
    }
    for (const CEnemyBase* e : m_pZako) {
        if (!e) continue;
        const bool alive = Alive(e);
        t.attackers += e->attacking != 0;
        t.jumpers += e->jumping != 0;
        t.catchers += e->catching != 0;
        t.pushers += e->pushDown && alive;
        t.pushDownAttackers += e->pushDownAttack && alive;
        // Judged by mode, while the other counts read their own flag. An enemy that changes to or
        // from this mode without updating its list shows up as a mismatch in Tally.
        t.lynching += e->mode == ENEMYMODE_LYNCH;
    }
    return t;
}

// A zako without life no longer holds its index, so another may take it; the boss holds its index
// regardless of life.
int CEnemyMgr::PushDownIndexHeld(int k) const {
    return AnyKept(
               *this, kTallyPushDown, [k](const CEnemyBase* b) { return b->pushDownSlot == k; },
               [k](const CEnemyBase* e) { return Alive(e) && e->pushDownSlot == k; })
               ? 1
               : 0;
}

const SEnemyPlace* CEnemyMgr::SeePlaceOf(int slot, const CEnemyBase* z) const {
    const SEnemyPlace* p = z->m_place;
    // A row of the heap goes with its enemy: never kept.
    m_placeOf[slot] = p->pooled ? p : nullptr;
    return p;
}

float CEnemyMgr::NearestDistance(unsigned withBoss) const {
    KfVectorQXGL cam, pos;
    if (!CamCtrlMgr_GetCamPosition(&cam)) return kEnemyNoDistance;
    // The square root rises with its argument, so the root of the least square is the least
    // distance: one root instead of one a zako.
    float least = 0.0f;
    bool any = false;
    for (int slot = 0; slot < kEnemyZakoSlots; ++slot) {
        const CEnemyBase* e = m_pZako[slot];
        if (!e) continue;
        // Life and position come from the place row, so on a remembered row the enemy object
        // itself need not be read in this pass.
        const SEnemyPlace* place = PlaceOf(slot, e);
        if (place->hp > 0.0f) {
            place->Pos(pos);
            const KfVectorQXGL d = pos - cam;
            const float s = d.x * d.x + d.y * d.y + d.z * d.z;
            // Squared distances of 25 and 9 leave 9, and the one root below gives 3.
            if (!any || s < least) least = s;
            // s == s is false only for a not-a-number. Such a distance does not count as found,
            // and the next zako overwrites it.
            any = any || s == s;
        }
    }
    float best = kEnemyNoDistance;
    if (any && KfSqrt(least) < best) best = KfSqrt(least);
    // The boss is measured whether or not it has life left.
    if (withBoss && m_pBoss) {
        m_pBoss->GetPos(pos);
        const float d = Length(pos - cam);
        if (d < best) best = d;
    }
    return best;
}

// ---- Main -----------------------------------------------------------------------------------

void CEnemyMgr::Main() {
    const float step = Step();
    const bool paused = Paused();
    // This timer stops while paused; the lynch, push-down and crowd-sound timers below have no
    // pause test of their own.
    if (m_fAttackInterval > 0.0f && !paused) m_fAttackInterval -= step;
    // The span starts running down only when nobody is lynching any more, so it measures the gap
    // after a lynch, not the lynch itself.
    if (m_fLynchSpanTimer > 0.0f && NumLynching() == 0) m_fLynchSpanTimer -= step;
    const int pushers = NumPushers();
    // One frame without a living pusher, or a pushing boss, puts the time back to 0.
    m_fPushDownTime = pushers > 0 ? m_fPushDownTime + step : 0.0f;
    if (m_fTaigunSeTime > 0.0f) {
        m_fTaigunSeTime -= step;
        if (!(m_fTaigunSeTime > 0.0f)) StopTaigunSE();
    }

    if (!paused) {
        const int jumpers = NumJumpers(), catchers = NumCatchers(), attackers = NumPushDownAttackers();
        // An event needs a higher count than last time: 1 to 2 jumpers reports once, however many
        // were added. If one jumper lands as another starts, the count stays level and nothing is
        // reported. A rise during a pause is reported on the first frame after it, because the old
        // counts are kept.
        if (jumpers > m_iPrevJumpNum && pPlayerMgr) pPlayerMgr->JumpingEnemy();
        if (catchers > m_iPrevCatchNum && pPlayerMgr) {
            // Group and motion must both be set; if either is negative, all three camera arguments
            // fall back to -1.
            const bool cam = m_iCatchCamGroup >= 0 && m_iCatchCamMotion >= 0;
            pPlayerMgr->CatchPlayer(2, m_iCatchKind, m_iCatchGaugeClass, m_fCatchGaugeScale, m_fCatchTimeLimit,
                                    cam ? m_iCatchCamGroup : -1, cam ? m_iCatchCamMotion : -1, -1,
                                    cam ? m_fCatchCamBlend : -1.0f);
        }
        if (pushers > m_iPrevPushDownNum && pPlayerMgr) {
            CPlayerMgr& p = *pPlayerMgr;
            bool playing = false;
            // One player in a mode from 1 to 7 is enough for the push-down to begin.
            for (const CPlayer* pl : p.players)
                if (pl && pl->mode >= 1 && pl->mode <= 7) playing = true;
            // A second pusher joining a running push-down raises the count too; this test keeps it
            // from resetting the gauge and the camera.
            if (playing && !p.pushedDown && !p.pushDownAttack && !p.caught) {
                p.pushedDown = 1;
                p.gauge = 5.0f;
                p.gaugeMax = 10.0f;
                p.catchType = 0x700;
                p.pushPower = 1.0f;
                p.catchTime = p.catchTimeLeft = 0.0f;
                p.SetShakeSprite();
                if (pCamCtrlMgr) {
                    pCamCtrlMgr->SetCamCtrlMode(5, 1, 10.0f);
                    const KfVectorQXGL shake = {0.0f, -0.5f, 1.0f, 0.0f};
                    pCamCtrlMgr->SetShake(&shake, 10.0f, 1024, 2, 0.0f);
                }
            }
        }
        if (attackers > m_iPrevPushDownAttackNum && pPlayerMgr) pPlayerMgr->PushDownAttackPlayer();
        // Counted again instead of reusing the values above, because the calls to the player
        // manager may have changed the enemies' flags.
        m_iPrevPushDownNum = NumPushers();
        m_iPrevPushDownAttackNum = NumPushDownAttackers();
        // A finish raised between two runs moves to the previous-frame flag for one unpaused frame
        // and is then dropped.
        m_bPushDownFinishedPrev = m_bPushDownFinished;
        m_bPushDownFinished = 0;
        m_iPrevCatchNum = NumCatchers();
        m_iPrevJumpNum = NumJumpers();
    }

    const int camMode = CamCtrlMgr_GetCamCtrlMode();
    if (camMode == 2 || camMode == 10) {
        m_fTargetTimer -= paused ? 0.0f : step;
        if (m_fTargetTimer < 0.0f) m_fTargetTimer = 0.0f;
        int undecided = 0, c0 = 0, c1 = 0;
        for (const CEnemyBase* e : m_pZako)
            if (e) {
                undecided += e->targetPlayer == 2;
                c0 += e->targetPlayer == 0;
                c1 += e->targetPlayer == 1;
            }
        // A target of 2 means undecided and is settled at once. Otherwise the counts must differ
        // by more than 1 and the timer must be out: 2 against 1 is left alone, 3 against 1 is
        // shared out again.
        if (undecided || ((c0 - c1 > 1 || c1 - c0 > 1) && !(m_fTargetTimer > 0.0f))) {
            SetZakoTarget();
            m_fTargetTimer = kTargetSpan;
        }
    }
    // With no active zako the wait is dropped, so the next group can be balanced immediately.
    if (NumActiveZako() == 0) m_fTargetTimer = 0.0f;
    TraceInView();
}

// The trace's count of living zako the camera shows (drawn, the head inside the picture, done
// waiting in their place), said when it changes: how much of a stage has a zombie there to
// shoot is counted from it.
void CEnemyMgr::TraceInView() {
    // Leaves before the pool walk, so the projections cost nothing while tracing is off.
    if (!PfTraceOn()) return;
    QbCamera* camera = CamMgr_GetCameraPtr(kCamGameCamera);
    QbScreen* screen = CamMgr_GetScreenPtr(kCamGameCamera);
    if (!camera || !screen) return;
    int n = 0;
    for (CEnemyBase* e : m_pZako) {
        if (!e || !(e->hp > 0.0f) || !e->DrawCheck()) continue;
        if (e->lifeTime < e->waitTime) continue;  // still waiting in its place
        KfVectorQXGL head, at;
        e->GetNodePos(head, kNodeTop);
        n += camera->CalculateProjection(nullptr, &head, &at, screen) != 0;
    }
    // The stored count begins at -1, so the first result is reported even when it is 0.
    if (n == m_iTracedInView) return;
    m_iTracedInView = n;
    PfTraceEvent("view", "zako=%d", n);
}

void CEnemyMgr::SetZakoTarget() {
    int c0 = 0, c1 = 0;
    for (const CEnemyBase* e : m_pZako)
        if (e) {
            c0 += e->targetPlayer == 0;
            c1 += e->targetPlayer == 1;
        }
    // Without a player manager both players stand at the origin, both directions below become
    // zero, and only undecided zako get a target.
    KfVectorQXGL p0 = {0, 0, 0, 1}, p1 = {0, 0, 0, 1}, pos;
    if (pPlayerMgr) {
        pPlayerMgr->GetPlayerPosition(&p0, 0, 1.0f, 0);
        pPlayerMgr->GetPlayerPosition(&p1, 1, 1.0f, 0);
    }
    KfVectorQXGL m = (p0 + p1) * 0.5f;
    // Each vector points from the midpoint out towards its player, so a positive product below
    // means the zako stands on that player's outer side.
    KfVectorQXGL d0 = p0 - m, d1 = p1 - m;
    d0.w = d1.w = 0.0f;
    for (CEnemyBase* e : m_pZako) {
        if (!e) continue;
        e->GetPos(pos);
        KfVectorQXGL a = pos - p0, b = pos - p1;
        a.w = b.w = 0.0f;
        // With players at x = -1 and x = 1, a zako at x = -3 gives -2 * -1 = 2 and goes to player
        // 0. One at x = 0 gives -1 for both players and keeps the target it had.
        if (KfInnerProduct(&a, &d0) > 0.0f) {
            e->targetPlayer = 0;
            ++c0;
        } else if (KfInnerProduct(&b, &d1) > 0.0f) {
            e->targetPlayer = 1;
            ++c1;
        }
    }
    // Still undecided zako go to the player with the lower running count, and a tie goes to player
    // 0. Starting from 2 and 0, three of them go to player 1, player 1 and player 0.
    for (CEnemyBase* e : m_pZako)
        if (e && e->targetPlayer == 2) {
            if (c1 < c0) {
                e->targetPlayer = 1;
                ++c1;
            } else {
                e->targetPlayer = 0;
                ++c0;
            }
        }
}

// ---- pushing apart --------------------------------------------------------------------------

void CEnemyMgr::MainOut() {
    if (!Paused()) CheckEnemyHajiki();
}

// The free pass skips a pair at one place: there is no direction to push them along. In the
// ground pass A's position is read for each pair, as its earlier pushes left it.
//
// The two passes touch different zako (one class each), so they run one after the other, each
// over its own members in slot order, with the positions held in a compact list that follows
// every push; a pair whose square distance is beyond its reach (with room for rounding) is
// passed over before any root is taken. Pairs and pushes come in the same order as over the
// whole pool, with the same values.
void CEnemyMgr::CheckEnemyHajiki() {
    const float step = Step();
    struct Member {
        CEnemyBase* e;
        float x, y, z, r;
        bool lead;  // the free pass: may be the first of a pair (not in END)
    };
    // Each pass adds at most one entry per pool slot, so the list cannot overflow.
    Member list[kEnemyZakoSlots];
    constexpr float kSlack = 1.001f;

    int n = 0;
    for (CEnemyBase* e : m_pZako)
        if (e && e->hajikiClass == kHajikiGround && Alive(e)) {
            KfVectorQXGL p;
            e->GetPos(p);
            // Ground enemies use three quarters of their capsule radius and may overlap a little
            // before being pushed: two of radius 1 touch at 1.5 instead of 2.
            list[n++] = {e, p.x, p.y, p.z, 0.75f * e->capsule.radius, true};
        }
    // The pushes write the base position while the distances use GetPos, so the list entry is read
    // back from the enemy instead of being shifted by the push.
    auto refresh = [](Member& m) {
        KfVectorQXGL p;
        m.e->GetPos(p);
        m.x = p.x, m.y = p.y, m.z = p.z;
    };
    for (int i = 0; i < n; ++i) {
        Member& ma = list[i];
        CEnemyBase* a = ma.e;
        for (int k = i + 1; k < n; ++k) {
            Member& mb = list[k];
            const float dx = mb.x - ma.x, dz = mb.z - ma.z, reach = ma.r + mb.r;
            // The negated form also drops a pair whose distance is not a number.
            if (!(dx * dx + dz * dz <= reach * reach * kSlack)) continue;
            CEnemyBase* b = mb.e;
            KfVectorQXGL pa, pb;
            a->GetPos(pa);
            b->GetPos(pb);
            KfVectorQXGL d = pb - pa;
            // Height is ignored, so ground enemies are pushed sideways only, never up or down.
            d.y = d.w = 0.0f;
            const float len = KfGetVectorScalar(&d);
            if (!(len > 0.0f && len < ma.r + mb.r)) continue;
            // Equal types both move at 0.04 and unequal types move one enemy at 0.08, so light
            // pairs separate at the same rate. With reach 1.5, distance 1 and step 1, the gap
            // opens by 0.5 * 0.08 = 0.04 either way.
            const float k2 = a->hajikiType == b->hajikiType ? 0.04f : 0.08f;
            const KfVectorQXGL p = d * ((ma.r + mb.r - len) / len * step * k2);
            KfVectorQXGL base;
            // The lower type gives way to the higher. Two enemies of type 8 or above leave each
            // other where they are.
            if (float(b->hajikiType) < kHeavy && b->hajikiType <= a->hajikiType) {
                b->GetBasePos(base);
                base = base + p;
                b->SetBasePosQuick(base);
                // Later pairs of this pass must see the moved position; without the refresh, their
                // quick test would use the old place.
                refresh(mb);
            }
            if (float(a->hajikiType) < kHeavy && a->hajikiType <= b->hajikiType) {
                a->GetBasePos(base);
                base = base - p;
                a->SetBasePosQuick(base);
                refresh(ma);
            }
        }
    }

    n = 0;
    // Life is not tested here; the enable flag decides. The pass uses base positions in all three
    // axes and the full capsule radius.
    for (CEnemyBase* e : m_pZako)
        if (e && e->hajikiClass == kHajikiFree && e->hajikiEnable)
            list[n++] = {e, e->basePos.x, e->basePos.y, e->basePos.z, e->capsule.radius, e->mode != ENEMYMODE_END};
    for (int i = 0; i < n; ++i) {
        Member& ma = list[i];
        // An enemy in END does not start a pair, but as the later entry of one it is still pushed.
        if (!ma.lead) continue;
        CEnemyBase* a = ma.e;
        for (int k = i + 1; k < n; ++k) {
            Member& mb = list[k];
            const float dx = ma.x - mb.x, dy = ma.y - mb.y, dz = ma.z - mb.z, r = ma.r + mb.r;
            if (!(dx * dx + dy * dy + dz * dz <= r * r * kSlack)) continue;
            CEnemyBase* b = mb.e;
            KfVectorQXGL d = a->basePos - b->basePos;
            d.w = 0.0f;
            const float len = KfGetVectorScalar(&d);
            if (len > 0.0f && len < r) {
                // Each side takes a quarter of the overlap, with no frame step in it. Radii of 1
                // and 1 at distance 1.6 overlap by 0.4, so each moves 0.1 and the distance becomes
                // 1.8.
                const KfVectorQXGL m = d * (0.25f * (r - len) / len);
                a->basePos = a->basePos + m;
                b->basePos = b->basePos - m;
                ma.x = a->basePos.x, ma.y = a->basePos.y, ma.z = a->basePos.z;
                mb.x = b->basePos.x, mb.y = b->basePos.y, mb.z = b->basePos.z;
            }
        }
    }
}

// ---- damage to the players ------------------------------------------------------------------

int CEnemyMgr::SouthpawDirection(int direction) {
    // Directions outside the table pass through unchanged, and applying the swap twice gives the
    // first value back.
    for (const auto& pair : g_SouthpawConvTbl)
        if (direction == pair[0]) return pair[1];
    return direction;
}

int CEnemyMgr::SetPlayerDamage(int who, int direction, CEnemyBase* enemy) {
    // Mirrored before any branch, so every kind of target receives the swapped direction.
    if (enemy && enemy->m_mirror) direction = SouthpawDirection(direction);
    // 0 or 1 names the single player in play and 2 means both. Without a player manager it is -1,
    // which ends in 0 for every target but 2, as that case does not look at it.
    const int now = pPlayerMgr ? pPlayerMgr->GetNowPlayer(0) : -1;
    switch (who) {
    case 2:
        return PlMgr_DamagePlayer(2, direction);
    case 0:
        // A hit meant for an absent player goes to the one in play: target 0 with only player 1
        // playing hurts player 1.
        return now == 0 || now == 2 ? Damage(0, direction) : now == 1 ? Damage(1, direction) : 0;
    case 1:
        return now == 0 ? Damage(0, direction) : now == 1 || now == 2 ? Damage(1, direction) : 0;
    case -3:
        // Target -3 means whoever is playing, chosen at random when both are.
        if (now == 0 || now == 1) return Damage(now, direction);
        if (now == 2) return Damage((Kov4RandomI() & 1) ? 0 : 1, direction);
        return 0;
    default:
        break;
    }
    // Other targets depend on where the enemy stands, so without an enemy there is nobody to hurt.
    if (!enemy) return 0;
    KfVectorQXGL centre;
    enemy->GetCenterPos(centre);
    QbCamera* camera = CamMgr_GetCameraPtr(kCamGameCamera);
    if (!camera || !camera->CheckInnerSphere(nullptr, &centre, 1.5f, nullptr)) return 0;
    // Outside camera mode 2 and with no elevator, an enemy more than 3.5 behind the recorded
    // attack distance does no damage. With 2.0 recorded, it must be nearer than 5.5.
    if (CamCtrlMgr_GetCamCtrlMode() != 2 && !IsElevatorExist() && !(enemy->GetDistance() - 3.5f < m_fAttackEnemyDist))
        return 0;
    if (now == 0 || now == 1) return Damage(now, direction);
    if (now != 2) return 0;
    KfVectorQXGL pos, p0, p1;
    enemy->GetPos(pos);
    // The enemy's position is converted before it is compared with the players' positions, so this
    // must stay ahead of the distance test.
    CalcElevatorVector(&pos);
    pPlayerMgr->GetPlayerPosition(&p0, 0, 1.0f, 0);
    pPlayerMgr->GetPlayerPosition(&p1, 1, 1.0f, 0);
    // Player 1 is hit only when strictly nearer; equal distances go to player 0.
    return Damage(Length(p1 - pos) < Length(p0 - pos) ? 1 : 0, direction);
}

int CEnemyMgr::SetPlayerDamageForMissile(int, int kind, CMissile* missile) {
    const int now = pPlayerMgr ? pPlayerMgr->GetNowPlayer(0) : -1;
    if (now == 0 || now == 1) return Damage(now, kind);
    if (now != 2) return 0;
    // With no projectile there is no position to compare, so one of the two players is drawn at
    // random.
    if (!missile) return Damage((Kov4RandomI() & 1) ? 0 : 1, kind);
    // Both play: the nearer to the projectile, player 1 only when strictly nearer.
    KfVectorQXGL at, p0, p1;
    missile->GetPos(&at);
    pPlayerMgr->GetPlayerPosition(&p0, 0, 1.0f, 0);
    pPlayerMgr->GetPlayerPosition(&p1, 1, 1.0f, 0);
    const KfVectorQXGL d0 = p0 - at, d1 = p1 - at;
    // Squares keep the order of the distances, so no root is needed for the comparison.
    const float a = d0.x * d0.x + d0.y * d0.y + d0.z * d0.z, b = d1.x * d1.x + d1.y * d1.y + d1.z * d1.z;
    return Damage(b < a ? 1 : 0, kind);
}

// ---- crowd sound, texture bias --------------------------------------------------------------

int CEnemyMgr::SetTaigunSE(int kind, float frames) {
    // Returns before the stop, so a call with no duration leaves the sound now playing alone.
    if (!(frames > 0.0f)) return 0;
    StopTaigunSE();
    const int handle = SoundMgr_SeGetPlyHandle();
    // The former sound has already been stopped at this point, so failing to get a handle ends in
    // silence.
    if (handle < 0) return 0;
    m_iTaigunSeHandle = handle;
    m_fTaigunSeTime = frames;
    if (kind < 0 || kind > 2) kind = int(Kov4RandomI() % 3u);
    // If the handle check fails, nothing starts, but the handle is still held and the timer still
    // frees it when it runs out.
    if (SoundMgr_SeCheckPlyHandle(handle)) SoundMgr_SeStart(handle, kTaigunCue[kind], 1.0f);
    return 1;
}

void CEnemyMgr::SetEnemyTextureLODBias(unsigned on) {
    QbEnv* env = EnvMgr_GetEnvPtr(EnvMgr_GetCurrEnv());
    if (!env) return;
    if (on) {
        // There is one saved value, so calls must come in pairs, on then off, without nesting and
        // with the same environment current. A second "on" would save the enemy bias as if it were
        // the original.
        m_fSavedTexLodBias = env->GetAttribute()->textureLODBias;
        env->_stackAttribute()->textureLODBias = m_fTexLodBias;
    } else {
        env->_stackAttribute()->textureLODBias = m_fSavedTexLodBias;
    }
}

// ---- the camera's reads ---------------------------------------------------------------------

int CEnemyMgr::IsNowSpecialMode() const {
    const auto yes = [](const CEnemyBase*) { return true; };
    const auto no = [](const CEnemyBase*) { return false; };
    // For a push-down attack a zako must be alive and the boss need not be; lynching leaves the
    // boss out; catching accepts either without a life test.
    return AnyKept(*this, kTallyPushDownAttack, yes, Alive) || AnyKept(*this, kTallyLynch, no, yes) ||
                   AnyKept(*this, kTallyCatching, yes, yes)
               ? 1
               : 0;
}

float CEnemyMgr::GetEnemyCamWeight(KfVectorQXGL* sum, CEnemyBase* e, float range, unsigned strict) {
    float w = 0.0f;
    // A range of 0 or less skips the division and leaves the weight at its floor.
    if (range > 0.0f) {
        w = (range - e->GetDistance()) / range;
        if (w < 0.0f) w = 0.0f;
    }
    w *= e->camWeight;
    const float floor = strict ? 0.0f : 0.1f;
    if (w < floor) w = floor;
    // Squared after the floor is applied, so the floor itself shrinks from 0.1 to 0.01. With range
    // 20, distance 5 and camWeight 1, the weight is 0.75, or 0.5625 when playerNo is not 2.
    if (e->playerNo != 2) w *= w;
    KfVectorQXGL c;
    e->GetCenterPos(c);
    *sum = *sum + c * w;
    return w;
}

int CEnemyMgr::GetEnemyCenter(KfVectorQXGL* out, float range, unsigned strict, unsigned withBoss) {
    KfVectorQXGL sum = {0.0f, 0.0f, 0.0f, 0.0f};
    float total = 0.0f;
    for (CEnemyBase* e : m_pZako)
        if (Alive(e)) total += GetEnemyCamWeight(&sum, e, range, strict);
    if (withBoss && m_pBoss) total += GetEnemyCamWeight(&sum, m_pBoss, range, strict);
    // Without strict, each counted enemy has a weight above 0, so this branch then means no living
    // zako and no boss counted. With strict it is also reached when all of them are out of range.
    if (!(total > 0.0f)) {
        *out = sum;
        if (strict) return 0;
        bool any = false;
        // The second try needs at least one zako in front of the shutters or a to-the-last
        // fighter; once it has one, it weighs the whole pool, including enemies without life or
        // behind a shutter.
        for (CEnemyBase* e : m_pZako)
            if (e && (!e->behindShutter || e->IsSaigomade())) any = true;
        if (!any) return 0;
        sum = {0.0f, 0.0f, 0.0f, 0.0f};
        total = 0.0f;
        for (CEnemyBase* e : m_pZako)
            if (e) total += GetEnemyCamWeight(&sum, e, range, strict);
        if (withBoss && m_pBoss) total += GetEnemyCamWeight(&sum, m_pBoss, range, strict);
        if (!(total > 0.0f)) return 0;
    }
    *out = sum * (1.0f / total);
    // Makes the mean a point again, whatever w the summed centres produced.
    out->w = 1.0f;
    return 1;
}

float CEnemyMgr::GetThrowingEnemyFrameNo() const {
    return m_bThrowing && m_pThrowEnemy ? m_pThrowEnemy->GetFrameNo() : 0.0f;
}

int CEnemyMgr::FlipZakoNode(int node) { return node == kNodeHandA ? kNodeHandB : node == kNodeHandB ? kNodeHandA : node; }

int CEnemyMgr::GetThrowingEnemyNodeCenter(KfVectorQXGL* out, int node, float frame) {
    *out = {0.0f, 0.0f, 0.0f, 0.0f};
    if (!m_bThrowing || !m_pThrowEnemy) return 0;
    // A mirrored thrower has its hands exchanged, so the caller can ask for the same node either
    // way.
    if (m_pThrowEnemy->m_mirror) node = FlipZakoNode(node);
    // The top node is taken from the current pose and ignores the frame argument; other nodes are
    // worked out for the given frame.
    if (node == kNodeTop)
        m_pThrowEnemy->GetNodePos(*out, node);
    else
        m_pThrowEnemy->GetNodePosByFrameNo(*out, node, frame);
    return 1;
}

// Kept until set again; Main reads the three values when the number of catchers next rises.
void CEnemyMgr::SetCatchCameraMotion(int group, int motion, float blend) {
    m_iCatchCamGroup = group;
    m_iCatchCamMotion = motion;
    m_fCatchCamBlend = blend;
}

int CEnemyMgr::IsBossAlive(unsigned requireAlive) const { return m_pBoss && (!requireAlive || Alive(m_pBoss)) ? 1 : 0; }

float CEnemyMgr::GetBossNowHP() const { return m_pBoss ? m_pBoss->hp : 0.0f; }

// ---- flat functions -------------------------------------------------------------------------

int EnemyMgr_SetPlayerDamage(int who, int direction, CEnemyBase* enemy) {
    return pEnemyMgr ? pEnemyMgr->SetPlayerDamage(who, direction, enemy) : 0;
}
int EnemyMgr_SetTaigunSE(int kind, float frames) { return pEnemyMgr ? pEnemyMgr->SetTaigunSE(kind, frames) : 0; }
void EnemyMgr_SetEnemyTextureLODBiasParam(float bias) {
    if (pEnemyMgr) pEnemyMgr->m_fTexLodBias = bias;
}
void EnemyMgr_SetEnemyTextureLODBias(unsigned on) {
    if (pEnemyMgr) pEnemyMgr->SetEnemyTextureLODBias(on);
}
int EnemyMgr_IsNowSpecialMode() { return pEnemyMgr ? pEnemyMgr->IsNowSpecialMode() : 0; }
float EnemyMgr_GetThrowingEnemyFrameNo() { return pEnemyMgr ? pEnemyMgr->GetThrowingEnemyFrameNo() : 0.0f; }
float EnemyMgr_GetBossNowHP() { return pEnemyMgr ? pEnemyMgr->GetBossNowHP() : 0.0f; }

// -1 tells a missing manager from a count of 0; the lynch count below answers 0 in both cases.
int EnemyMgr_GetNumAttack() { return pEnemyMgr ? pEnemyMgr->NumAttackers() : -1; }
int EnemyMgr_GetNumJump() { return pEnemyMgr ? pEnemyMgr->NumJumpers() : -1; }
int EnemyMgr_GetNumCatched() { return pEnemyMgr ? pEnemyMgr->NumCatchers() : -1; }
int EnemyMgr_GetNumLynch() { return pEnemyMgr ? pEnemyMgr->NumLynching() : 0; }
int EnemyMgr_GetNumPushDown() { return pEnemyMgr ? pEnemyMgr->NumPushers() : -1; }
int EnemyMgr_GetNumPushDownAttack() { return pEnemyMgr ? pEnemyMgr->NumPushDownAttackers() : -1; }
float EnemyMgr_GetDistanceNearestZako(unsigned withBoss) {
    return pEnemyMgr ? pEnemyMgr->NearestDistance(withBoss) : kEnemyNoDistance;
}

int EnemyMgr_GetPushDownFirstEnemyPosition(KfVectorQXGL* out) {
    *out = {0.0f, 0.0f, 0.0f, 0.0f};
    if (!pEnemyMgr) return 0;
    // The first match in slot order is used, and a boss holding index 0 is not considered.
    for (CEnemyBase* e : pEnemyMgr->m_pZako)
        if (Alive(e) && e->pushDown && e->pushDownSlot == 0) {
            if (e->smallBody)
                e->GetPos(*out);
            else
                e->GetNodePos(*out, kEnemyNodeCenter);
            return 1;
        }
    return 0;
}

namespace {
// The weighted lynch centre of the enemies `pick` selects.
template <class Pick>
int LynchCentre(KfVectorQXGL* out, Pick pick) {
    *out = {0.0f, 0.0f, 0.0f, 0.0f};
    if (!pEnemyMgr) return 0;
    KfVectorQXGL sum = {0.0f, 0.0f, 0.0f, 0.0f}, c;
    float total = 0.0f;
    auto add = [&](CEnemyBase* e) {
        // At distance 40 with camWeight 1 the weight is 0.6. Beyond 100 the 0.1 floor still
        // applies, so each selected enemy has some pull on the centre.
        float w = (100.0f - e->GetDistance()) / 100.0f;
        if (w < 0.0f) w = 0.0f;
        w *= e->camWeight;
        if (w < 0.1f) w = 0.1f;
        e->GetCenterPosForLynch(c);
        sum = sum + c * w;
        total += w;
    };
    for (CEnemyBase* e : pEnemyMgr->m_pZako)
        if (e && pick(e)) add(e);
    // The boss needs its push-down attack flag as well as the pick's consent, which is why the
    // push-down pick below can accept it without further tests.
    if (pEnemyMgr->m_pBoss && pick(pEnemyMgr->m_pBoss) && pEnemyMgr->m_pBoss->pushDownAttack) add(pEnemyMgr->m_pBoss);
    if (!(total > 0.0f)) return 0;
    *out = sum * (1.0f / total);
    out->w = 1.0f;
    return 1;
}
}  // namespace

int EnemyMgr_GetLynchEnemyCenter(KfVectorQXGL* out) {
    // Using the manager pointer inside the pick is allowed because LynchCentre has returned before
    // calling it when there is no manager.
    return LynchCentre(out, [](CEnemyBase* e) { return e != pEnemyMgr->m_pBoss && e->mode == ENEMYMODE_LYNCH; });
}
int EnemyMgr_GetPushDownAttackEnemyCenter(KfVectorQXGL* out) {
    return LynchCentre(out, [](CEnemyBase* e) { return e == pEnemyMgr->m_pBoss || (Alive(e) && e->pushDownAttack); });
}

int EnemyMgr_IsAnyZako(unsigned liveRule) {
    if (!pEnemyMgr) return 0;
    for (CEnemyBase* e : pEnemyMgr->m_pZako)
        if (e && (!liveRule || Active(e))) return 1;
    return 0;
}
int EnemyMgr_IsBossAlive(unsigned requireAlive) { return pEnemyMgr ? pEnemyMgr->IsBossAlive(requireAlive) : 0; }
// Without a manager out is left untouched, unlike the thrower's node function below, which clears
// it.
int EnemyMgr_GetEnemyCenter(KfVectorQXGL* out, float range, unsigned strict, unsigned withBoss) {
    return pEnemyMgr ? pEnemyMgr->GetEnemyCenter(out, range, strict, withBoss) : 0;
}
int EnemyMgr_GetThrowingEnemyNodeCenter(KfVectorQXGL* out, int node, float frame) {
    if (!pEnemyMgr) {
        *out = {0.0f, 0.0f, 0.0f, 0.0f};
        return 0;
    }
    return pEnemyMgr->GetThrowingEnemyNodeCenter(out, node, frame);
}

void EnemyMgr_GetCatchNodeMeans(unsigned holding, unsigned endNodes, KfVectorQXGL* a, KfVectorQXGL* b,
                                KfVectorQXGL* c, KfVectorQXGL* one) {
    // The outputs are cleared first and then used as running sums, so the four pointers must name
    // different vectors.
    const KfVectorQXGL zero = {0.0f, 0.0f, 0.0f, 0.0f};
    *a = *b = *c = *one = zero;
    if (!pEnemyMgr) return;
    int n = 0;
    KfVectorQXGL p;
    auto add = [&](CEnemyBase* e, bool mirror) {
        // For a mirrored zako the hand nodes are exchanged, so each sum collects the same side
        // from all of them; the boss is added unmirrored.
        const int na = mirror ? kNodeHandB : kNodeHandA, nb = mirror ? kNodeHandA : kNodeHandB;
        // The end-node choice applies to the two hands; the top and root nodes are read the
        // ordinary way.
        if (endNodes) e->GetEndNodePos(p, na); else e->GetNodePos(p, na);
        *a = *a + p;
        if (endNodes) e->GetEndNodePos(p, nb); else e->GetNodePos(p, nb);
        *b = *b + p;
        e->GetNodePos(p, kNodeTop);
        *c = *c + p;
        e->GetNodePos(p, kNodeRoot);
        *one = *one + p;
        ++n;
    };
    for (CEnemyBase* e : pEnemyMgr->m_pZako)
        if (Alive(e) && (holding ? e->catching : e->jumping)) add(e, e->m_mirror != 0);
    CEnemyBase* boss = pEnemyMgr->m_pBoss;
    if (boss && (holding ? boss->catching : boss->jumping)) add(boss, false);
    // With nobody selected the outputs stay zero and the division by n is avoided.
    if (!n) return;
    const float k = 1.0f / float(n);
    *a = *a * k;
    *b = *b * k;
    *c = *c * k;
    *one = *one * k;
}
