// The game's scene commands: fog, the screen post-effect or glare, a shadow set's light camera,
// the shadow switches of a model node and the shader user uniforms, from their blocks and the
// values send-param commands hand them each frame. Fog and post-effect values add up over the
// senders of a frame (cleared to 0.0); the others take the last value sent over the block's
// field (cleared to a mark meaning "not given").
#pragma once

#include <cstdint>

#include "utility/ulfrex/ufk_mombase.h"

// What the five share: the values senders hand them in a frame (kValues of them), added up
// over the senders or each the last one sent, and cleared to `cleared` after every frame; and
// their block (kind 400 reads none).
template <unsigned N>
class _kov4ufmReceiver : public _ufkMomBase {
public:
    static constexpr unsigned kValues = N;

    void SetExternControlParam(unsigned index, float value) override {
        if (index < N) m_extern[index] = m_adds ? m_extern[index] + value : value;
    }
    void ClearExternControlParam() override {
        for (float& v : m_extern) v = m_cleared;
    }

    float m_extern[N];

protected:
    _kov4ufmReceiver(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l, uint32_t tag, bool adds, float cleared)
        : _ufkMomBase(t, b, l), m_adds(adds), m_cleared(cleared) {
        m_type = tag;
        m_flags |= kUfkMomDraws;
        for (float& v : m_extern) v = cleared;
    }
    // The block as a record of P; without one the command fails.
    template <class P>
    const P* Block() {
        const P* p = Params<P>();
        if (!p) m_state |= kUfkFlagFailed;
        return p;
    }
    // A stored value counts where it is not the cleared mark.
    float Given(unsigned index, float block) const { return m_extern[index] != m_cleared ? m_extern[index] : block; }

private:
    bool m_adds;
    float m_cleared;
};

// Kind 400 reads no block: near, far, and two values that only switch the fog on.
class _kov4ufmFogSetR : public _kov4ufmReceiver<4> {
public:
    _kov4ufmFogSetR(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void DrawCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 400; }
};

struct _kov4ufmPostEffect2Param {
    int32_t type;  // -1 off, 0 to 6 a post-effect, 7 the glare, others off
};
static_assert(sizeof(_kov4ufmPostEffect2Param) == 4, "post-effect block");

class _kov4ufmPostEffect2 : public _kov4ufmReceiver<5> {
public:
    static constexpr int32_t kGlare = 7;

    _kov4ufmPostEffect2(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    // Switches the effect on or off; nothing switches it off at the window's end.
    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingAfter(RyMatrix*, float) override {}
    static unsigned GetId() { return 5001; }

private:
    const _kov4ufmPostEffect2Param* m_pBlock;
};

struct _kov4ufmShadowSetParam {
    int32_t set;  // 0 or 1
    float fov;    // degrees; 0 switches the set off
    float nearClip;
    float farClip;
    float offset;  // into g_shadowOffset; above 1000.0 none
};
static_assert(sizeof(_kov4ufmShadowSetParam) == 20, "shadow set block");

// Values: field of view, near, far (-1.0 when not given), offset (-1001.0).
class _kov4ufmShadowSet : public _kov4ufmReceiver<4> {
public:
    static constexpr float kOffsetNotGiven = -1001.0f;
    static constexpr float kOffsetGivenFrom = -1000.0f;  // an offset sent from here up is given
    static constexpr float kOffsetMax = 1000.0f;         // an offset above is written nowhere

    _kov4ufmShadowSet(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix*, float) override {}
    // The set's light camera from the effect node, every frame of the window.
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    // The one game command that undoes itself: the set goes off with the window.
    void ExecCallingFinished(RyMatrix* matrix, float step) override;
    void ClearExternControlParam() override;
    static unsigned GetId() { return 5003; }

private:
    const _kov4ufmShadowSetParam* m_pBlock;
};

struct _kov4ufmShadowCtrlParam {
    int32_t cast;            // drawn into the shadow map even without a motion
    int32_t noCastAnimated;  // not drawn into it with a motion
    int32_t noReceive;
};
static_assert(sizeof(_kov4ufmShadowCtrlParam) == 12, "shadow switch block");

class _kov4ufmShadowCtrl : public _kov4ufmReceiver<3> {
public:
    _kov4ufmShadowCtrl(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix*, float) override {}
    // The switches of the leaf's QX model node; any other node is left alone.
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 5004; }

private:
    const _kov4ufmShadowCtrlParam* m_pBlock;
};

struct _kov4ufmUserUniformSetParam {
    float value[7];  // the first group's three, the second group's four
    int32_t ease;    // non-zero: over 60 frames
};
static_assert(sizeof(_kov4ufmUserUniformSetParam) == 32, "user uniform block");

class _kov4ufmUserUniformSet : public _kov4ufmReceiver<7> {
public:
    _kov4ufmUserUniformSet(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix*, float) override {}
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingFinished(RyMatrix*, float) override {}
    static unsigned GetId() { return 5008; }

private:
    const _kov4ufmUserUniformSetParam* m_pBlock;
};
