// The article manager, its flat functions and the mount list.
#include "game/stage/article_mgr.h"

#include <cstring>

#include "framework/kf_vorn/kf_math.h"
#include "game/camera/env_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/data_mgr.h"
#include "game/core/shader_flag_tbl.h"
#include "game/stage/mount_obj.h"
#include "platform/hook/pf_trace.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_env.h"

namespace {

// The common effect set of the common bank.
constexpr int kCommonBank = 60;
constexpr int kCommonNative = 0;
constexpr int kCommonResource = 3;
// Draws a random message makes before it settles for fewer articles than asked.
constexpr int kRandomDraws = 256;

}  // namespace

// Set by the manager's constructor and cleared by its destructor. The flat functions below do
// nothing, or return 0 or null, while it is null.
CArticleMgr* pArticleMgr = nullptr;

CArticleMgr::CArticleMgr(MlTask* parent)
    : MlTask(parent), m_pArticle(), m_pMount(), m_pDiamante(), m_textureBias(kArticleTextureLODBias), m_savedBias(0) {
    pArticleMgr = this;
    // Both sets exist from the start, but only the common one is loaded here; the article set is
    // filled by SetUlfrexiaData.
    m_pDiamante[0] = new CAvpDiamante(0);
    m_pDiamante[1] = new CAvpDiamante(0);
    m_pDiamante[0]->Load(kCommonBank, kCommonNative, kCommonResource);
}

CArticleMgr::~CArticleMgr() {
    // The articles go first (they are children, and their trunks run on the sets).
    MlTask* c = m_child;
    while (c) {
        // The link is read before the delete, as it lies in the freed task. The global still
        // points here during this loop, so the destructors of carriers can take themselves off the
        // mount list.
        MlTask* next = c->m_next;
        delete c;
        c = next;
    }
    delete m_pDiamante[0];
    delete m_pDiamante[1];
    m_pDiamante[0] = m_pDiamante[1] = nullptr;
    // A manager built after this one has taken the global over, and then it must stay.
    if (pArticleMgr == this) pArticleMgr = nullptr;
}

int CArticleMgr::CreateArticle(SArticleCreateParam* param) {
    if (!param) return 0;
    // The lowest empty slot is taken. A code that builds nothing ends the call with 0 and leaves
    // no article stored; 0 is also the answer when all 1,024 slots are in use.
    for (CArticleBase*& slot : m_pArticle) {
        if (slot) continue;
        CArticleBase* a = ArticleFactoryCreate(this, param, &slot);
        if (!a) return 0;
        slot = a;
        PfTraceEvent("article", "code=%d id=%d", param->type, param->id);
        return 1;
    }
    return 0;
}

int CArticleMgr::SetUlfrexiaData(int bank, int nativeIndex, int resourceIndex) {
    // Tested before the release, so a bank that is not loaded leaves the present article set as it
    // was.
    if (!IsLoadDataBank(bank)) return 0;
    m_pDiamante[1]->Release();
    m_pDiamante[1]->Load(bank, nativeIndex, resourceIndex);
    return 1;
}

// Calls come in pairs and must not nest: there is one saved value, and a second 1 would save the
// article bias over the environment's own. The same environment must be current at both calls,
// since 0 writes to whichever one is current then.
void CArticleMgr::SetArticleTextureLODBias(unsigned on) {
    if (!pArticleMgr) return;
    QbEnv* e = EnvMgr_GetEnvPtr(EnvMgr_GetCurrEnv());
    if (!e) return;
    if (on) {
        pArticleMgr->m_savedBias = e->GetAttribute()->textureLODBias;
        e->_stackAttribute()->textureLODBias = pArticleMgr->m_textureBias;
    } else {
        e->_stackAttribute()->textureLODBias = pArticleMgr->m_savedBias;
    }
}

MlTask* new_ArticleMgr(MlTask* parent) { return new CArticleMgr(parent); }

int ArticleMgr_CreateArticle(SArticleCreateParam* param) { return pArticleMgr ? pArticleMgr->CreateArticle(param) : 0; }

namespace {

// Calls `f` on every live article of `id` in slot order (every article for all); 1 when any.
template <class F> int EachOf(int id, bool all, F&& f) {
    if (!pArticleMgr) return 0;
    int any = 0;
    // Each slot is read as the walk reaches it, so an article that `f` puts into a later slot gets
    // the call as well.
    for (CArticleBase* a : pArticleMgr->m_pArticle)
        if (a && (all || a->m_id == id)) {
            any = 1;
            f(a);
        }
    return any;
}

}  // namespace

// The id 0 is ignored here because `all` is set.
int ArticleMgr_KillArticleAll() {
    return EachOf(0, true, [](CArticleBase* a) { a->Vanish(); });
}

int ArticleMgr_KillArticleFromID(int id) {
    return EachOf(id, false, [](CArticleBase* a) { a->Vanish(); });
}

int ArticleMgr_MessageArticleFromID(int id, int type, int value) {
    return EachOf(id, false, [=](CArticleBase* a) { a->Message(type, value); });
}

// Picks by match number, not by slot: with 5 matches and n = 2, flags are set for two different
// numbers from the draws, and the second walk messages the articles with those numbers. With n of
// 5 or more each match is flagged at once. The result is 1 whenever the id has a match, even if n
// is 0 and nobody is messaged.
int ArticleMgr_MessageArticleFromIDRandom(int id, int n, int type, int value) {
    if (!pArticleMgr) return 0;
    int count = 0;
    for (CArticleBase* a : pArticleMgr->m_pArticle)
        if (a && a->m_id == id) ++count;
    if (!count) return 0;
    // One flag per match; the slots bound the matches, so no allocation is needed.
    uint8_t chosen[kArticleSlots];
    memset(chosen, n >= count ? 1 : 0, size_t(count));
    if (n < count) {
        int set = 0;
        for (int draw = 0; draw < kRandomDraws && set < n; ++draw) {
            const unsigned k = KfRandomI(unsigned(count));
            // A number already drawn uses up a draw but does not count towards n, so no article is
            // picked twice.
            if (!chosen[k]) {
                chosen[k] = 1;
                ++set;
            }
        }
    }
    // Counts matches in the same slot order as the first walk, so that `k` lines up with the
    // flags.
    int k = 0;
    for (CArticleBase* a : pArticleMgr->m_pArticle) {
        if (!a || a->m_id != id) continue;
        // A message may kill or create articles; the walk keeps to the matches it counted.
        if (k < count && chosen[k]) a->Message(type, value);
        ++k;
    }
    return 1;
}

// Every matching article receives the same `data` pointer, not a copy of its own.
int ArticleMgr_SetParamFromID(int id, int kind, void* data) {
    return EachOf(id, false, [=](CArticleBase* a) { a->SetParam(kind, data); });
}

int ArticleMgr_SetUlfrexiaData(int bank, int nativeIndex, int resourceIndex) {
    return pArticleMgr ? pArticleMgr->SetUlfrexiaData(bank, nativeIndex, resourceIndex) : 0;
}

// Marks the articles alive now as the old set. Those created before ArticleMgr_FinishCrossFade
// outlive it as long as their m_generation is not 0.
void ArticleMgr_StartCrossFade() {
    EachOf(0, true, [](CArticleBase* a) { a->m_generation = 0; });
}

void ArticleMgr_FinishCrossFade() {
    EachOf(0, true, [](CArticleBase* a) {
        if (!a->m_generation) a->Kill();
    });
}

// Takes the first empty entry. When all 32 are in use the carrier stays unlisted, and
// ArticleMgr_GetMountObject does not find it.
void ArticleMgr_AddMountObject(CMountObj* carrier) {
    if (!pArticleMgr) return;
    for (CMountObj*& m : pArticleMgr->m_pMount)
        if (!m) {
            m = carrier;
            return;
        }
}

// A carrier that is not in the list changes nothing, so the destructor may call this without
// asking.
void ArticleMgr_DelMountObject(CMountObj* carrier) {
    if (!pArticleMgr) return;
    for (CMountObj*& m : pArticleMgr->m_pMount)
        if (m == carrier) {
            m = nullptr;
            return;
        }
}

// With a shared id the lowest entry wins. That need not be the oldest carrier, because freed
// entries are filled again.
CMountObj* ArticleMgr_GetMountObject(int id) {
    if (!pArticleMgr) return nullptr;
    for (CMountObj* m : pArticleMgr->m_pMount)
        if (m && m->m_id == id) return m;
    return nullptr;
}

// ---- carriers ---------------------------------------------------------------------------------

CMountObj::CMountObj(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot)
    : CArticleBase(parent, param, slot), m_rideNum(0) {
    // Runs before the constructor body of any derived class, so a carrier can be found by id while
    // it is still being built.
    ArticleMgr_AddMountObject(this);
}

CMountObj::~CMountObj() { ArticleMgr_DelMountObject(this); }
