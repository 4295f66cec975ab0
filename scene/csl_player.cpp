// The ZeroZedozo player: frame advance, scene evaluation into the draw queue, initial values.
#include "scene/csl_player.h"

#include <cmath>
#include <cstring>
#include <new>

namespace ZeroZedozo {

namespace {

// The loop can wrap once more (and spends one of its counts when it has them).
bool SpendLoop(bool loop, int32_t* count) {
    // A negative count loops without end; otherwise the count is the number of plays, the last of
    // which does not wrap. From 3 it goes to 2 and 1, allowing two wraps, and is then refused.
    if (!loop || !(*count < 0 || *count > 1)) return false;
    if (*count > 0) --*count;
    return true;
}

// Corner k of the queue takes vertex colour kFaceOrder[k] of the face order.
constexpr int kFaceOrder[4] = {0, 2, 1, 3};

}  // namespace

// Starts with no scene, playing once at normal speed; with m_economy on, hidden sprites are not
// evaluated.
CSpritePlayer::CSpritePlayer()
    : m_queueCount(0),
      m_bank(0),
      m_loopCount(1),
      m_pScene(nullptr),
      m_pTexCrops(nullptr),
      m_frame(0),
      m_pQueue(nullptr),
      m_pStatus(nullptr),
      m_familyBase(0),
      m_speed(1.0f),
      m_loop(false),
      m_economy(true) {}

CSpritePlayer::~CSpritePlayer() { Free(); }

// Only the two arrays belong to the player; the scene and the crops are left alone.
void CSpritePlayer::Free() {
    delete[] m_pQueue;
    delete[] m_pStatus;
    m_pQueue = nullptr;
    m_pStatus = nullptr;
    m_queueCount = 0;
}

void CSpritePlayer::Initialize(int count) {
    Free();
    if (count <= 0) return;
    m_pQueue = new (std::nothrow) DrawQueue[static_cast<size_t>(count)]();
    m_pStatus = new (std::nothrow) SpriteStatus[static_cast<size_t>(count)]();
    // Both arrays exist or neither does, so testing m_pQueue alone is enough elsewhere.
    if (!m_pQueue || !m_pStatus) {
        Free();
        return;
    }
    m_queueCount = count;
}

// The scene is kept by pointer and not owned, so it must outlive its use here. Setting it rebuilds
// the queue and the status array, which drops earlier values; InitializeScene has to come after.
void CSpritePlayer::SetScene(CScene* scene) {
    m_pScene = scene;
    if (!scene) {
        Free();
        return;
    }
    int sum = 0;
    // One entry per cast over all families, the same sum by which m_familyBase advances.
    for (int f = 0; f < scene->GetFamilyCount(); ++f) sum += scene->GetFamily(f)->GetCastList()->GetCount();
    Initialize(sum);
}

void CSpritePlayer::SetLoop(bool on) {
    m_loop = on;
    m_loopCount = on ? -1 : 1;
}

// Counts 0 and 1 both mean no wrap; a negative count loops without end.
void CSpritePlayer::SetLoopCount(int n) {
    m_loop = n < 0 || n > 1;
    m_loopCount = n;
}

// Null without a scene or when m_bank is out of range.
const CAnimBank* CSpritePlayer::Bank() const { return m_pScene ? m_pScene->GetAnimBank(m_bank) : nullptr; }

void CSpritePlayer::NextFrame(float step) {
    const CAnimBank* bank = Bank();
    if (!m_pScene) return;
    m_frame += m_speed * step;
    // Without a bank there is no end frame, so the frame has moved but is neither wrapped nor
    // clamped.
    if (!bank) return;
    const float end = static_cast<float>(bank->GetEndFrame());
    // GetEndFrame reports 300 for a stored 0, so the remainders below never divide by zero.
    const int64_t iend = bank->GetEndFrame();
    if (m_frame >= end) {
        // The bound keeps the conversion to int64_t in range, whose maximum is about 9.22e18.
        if (SpendLoop(m_loop, &m_loopCount) && std::fabs(m_frame) < 9.0e18f) {
            const int64_t i = static_cast<int64_t>(m_frame);
            // The remainder is taken on the whole part and the fraction added back: 130.5 with end
            // 60 gives 10 + 0.5 = 10.5. One call spends one loop however many lengths it passed.
            m_frame = static_cast<float>(i % iend) + (m_frame - static_cast<float>(i));
        } else {
            // No wrap left: playback rests on the end frame and looping is switched off.
            m_frame = end;
            m_loopCount = 0;
            m_loop = false;
        }
    }
    if (m_frame < 0) {
        if (SpendLoop(m_loop, &m_loopCount) && std::fabs(m_frame) < 9.0e18f) {
            const int64_t i = static_cast<int64_t>(m_frame);
            const float f = static_cast<float>(i % iend) + (m_frame - static_cast<float>(i));
            // The remainder keeps the sign of a negative frame, so the end is added: -10.25 with
            // end 60 becomes 49.75. An exact multiple such as -60 gives 0 and stays 0.
            m_frame = f >= 0 ? f : end + f;
        } else {
            m_frame = 0;
            m_loopCount = 0;
            m_loop = false;
        }
    }
}

bool CSpritePlayer::CalcScene(bool force) {
    if (!m_pScene || !m_pTexCrops || !m_pQueue) return false;
    m_familyBase = 0;
    for (int f = 0; f < m_pScene->GetFamilyCount(); ++f) {
        CFamily* family = m_pScene->GetFamily(f);
        // Each family starts from a fresh stack, so nothing is inherited from the family before
        // it.
        m_stack.Initialize();
        ProcessFamily(family, 0, force);
        m_familyBase += family->GetCastList()->GetCount();
    }
    return true;
}

// Walks a sibling chain in the loop and goes into children by recursion. In a validated scene
// TreeOk limits the nesting to kMaxCastDepth levels.
bool CSpritePlayer::ProcessFamily(CFamily* family, int a, bool force) {
    const CAnimBank* bank = Bank();
    if (!bank) return false;
    const CCastList* casts = family->GetCastList();
    CFaceList* faces = family->GetFaceList();
    while (a >= 0) {
        // The scene was checked when it was read: casts, faces and motions are there.
        const CCast* cast = casts->GetCast(a);
        const int faceIndex = faces->GetFaceIDFromMatrixIndex(cast->m_faceMatrixIndex);
        CFace* face = faces->GetFace(faceIndex);
        const CMotion* motion = bank->GetMotionFromID(cast->m_matrixIndex);
        if (!cast || !face || !motion) return false;
        // The queue is indexed by face and the status by cast. The two indices can differ within a
        // family, but both stay inside its share of the arrays.
        DrawQueue& entry = m_pQueue[m_familyBase + faceIndex];
        SpriteStatus& status = m_pStatus[m_familyBase + a];
        entry.used = true;
        motion->m_hide.CalcFrame(&status.hide, m_frame);
        entry.visible = status.hide == 0;
        // With economy on, a hidden cast is skipped and its status keeps the values of an earlier
        // evaluation.
        const bool compute = entry.visible || force || !m_economy;
        if (compute) {
            motion->m_position[0].CalcFrame(&status.x, m_frame);
            motion->m_position[1].CalcFrame(&status.y, m_frame);
            motion->m_scale[0].CalcFrame(&status.scaleX, m_frame);
            motion->m_scale[1].CalcFrame(&status.scaleY, m_frame);
            motion->m_rotation.CalcFrame(&status.rotation, m_frame);
            motion->m_color.CalcFrame(&status.color, m_frame);
            for (int v = 0; v < 4; ++v) motion->m_vertexColor[v].CalcFrame(&status.vertexColor[v], m_frame);
            entry.color = status.color;
            // The status keeps the face order; the queue swaps the middle two, so corner 1 takes
            // colour 2 and corner 2 takes colour 1.
            for (int k = 0; k < 4; ++k) entry.vertexColor[k] = status.vertexColor[kFaceOrder[k]];
            for (int u = 0; u < 3; ++u) motion->m_user[u].CalcFrame(&status.user[u], m_frame);
            if (face->m_kind == kFacePicture) {
                motion->m_pattern.CalcCrop(&status.crop, &status.texture, m_pTexCrops, face->GetPatternList(), m_frame);
                entry.texture = status.texture;
                entry.crop = status.crop;
            }
        }
        entry.drawFlags = face->m_drawFlags;
        // The previous sibling has changed the current matrix through SetCurrent, Rotate and
        // Scale, so it is restored before this cast applies its own.
        m_stack.Restore();
        TMATRIX current;
        m_stack.GetCurrent(&current);
        const int32_t flags = cast->m_flags;
        if (compute) {
            if (flags & kCastRelative) {
                m_stack.Transrate(status.x, status.y);
                // `current` is a copy and has to be fetched again after the move.
                m_stack.GetCurrent(&current);
            }
            entry.color = status.color;
            if (flags & kCastInheritColor) ColorCharacter(&entry.color, &entry.color, &current.color);
            // Stored in the matrix so that children with kCastInheritColor start from this cast's
            // resulting colour.
            current.color = entry.color;
        }
        bool parent;
        // A hidden parent hides the cast only when this flag is set; without it the cast goes by
        // its own hide track.
        if (flags & kCastInheritVisible) {
            parent = current.visible;
        } else {
            current.visible = true;
            parent = true;
        }
        entry.visible = entry.visible && parent;
        current.visible = entry.visible;
        // Tested again because the parent may have just hidden the cast. Whenever this is true
        // `compute` was true as well, so the status used below is current.
        const bool draw = entry.visible || force || !m_economy;
        if (draw) {
            // Copies the 2x2 part only, so the translation in the third column survives the
            // replacements below.
            auto linear = [](float (*dst)[3], float (*src)[3]) {
                dst[0][0] = src[0][0], dst[0][1] = src[0][1], dst[1][0] = src[1][0], dst[1][1] = src[1][1];
            };
            float id[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            // Without inherited rotation only the parent's scale part stays in `full`; without
            // inherited scale only its rotation part; without either, the identity.
            if (!(flags & kCastInheritRotation)) {
                linear(current.full, current.scale);
                linear(current.rotation, id);
            }
            if (!(flags & kCastInheritScale)) {
                if (flags & kCastInheritRotation)
                    linear(current.full, current.rotation);
                else
                    linear(current.full, id);
                linear(current.scale, id);
            }
            if (!(flags & kCastRelative)) {
                // A cast that is not relative takes its position as absolute, overwriting the
                // parent's translation.
                current.full[0][2] = status.x;
                current.full[1][2] = status.y;
            }
        }
        // Done even when nothing is drawn, because children read the visibility and colour from
        // the stack. It must precede Rotate and Scale, which build on these edits.
        m_stack.SetCurrent(&current);
        if (draw) {
            m_stack.Rotate(status.rotation);
            m_stack.Scale(status.scaleX, status.scaleY);
            m_stack.GetCurrent(&current);
            if (face->m_kind == kFacePicture && (face->m_shown || force)) {
                const float px = cast->m_pivot.x, py = cast->m_pivot.y;
                const float w = static_cast<float>(face->m_size.x), h = static_cast<float>(face->m_size.y);
                // The pivot becomes the origin, so rotation and scale act around it. A 100 by 50
                // face with pivot (50, 25) gives (-50, -25), (50, -25), (-50, 25) and (50, 25).
                const TPOINTF corners[4] = {{-px, -py}, {w - px, -py}, {-px, h - py}, {w - px, h - py}};
                for (int k = 0; k < 4; ++k) {
                    // Works in place, which does not pile up over frames because the vertex
                    // colours were set anew from the status above.
                    ColorCharacter(&entry.vertexColor[k], &entry.vertexColor[k], &entry.color);
                    entry.point[k] = corners[k];
                    PointMultiply(&entry.point[k], &current);
                }
            } else {
                // Hides just this entry. The stack already holds the visibility set before, so
                // children of a cast without a picture can still be drawn.
                entry.visible = false;
            }
        }
        if (cast->m_child >= 0) {
            m_stack.Push();
            // `force` is not passed down: it covers the chain this call was started on, while
            // children follow their own visibility and m_economy. Push and Pop bracket the call so
            // that the children's changes stay on their own level.
            ProcessFamily(family, cast->m_child, false);
            m_stack.Pop();
        }
        a = cast->m_sibling;
    }
    return true;
}

// Fills the status with the stored starting values of casts and faces; the draw queue is untouched
// until CalcScene.
void CSpritePlayer::InitializeFamily(CFamily* family) {
    const CCastList* casts = family->GetCastList();
    const CFaceList* faces = family->GetFaceList();
    for (int c = 0; c < casts->GetCount(); ++c) {
        const CCast* cast = casts->GetCast(c);
        const CFace* face = faces->GetFace(faces->GetFaceIDFromMatrixIndex(cast->m_faceMatrixIndex));
        SpriteStatus& s = m_pStatus[m_familyBase + c];
        s.x = cast->m_position.x;
        s.y = cast->m_position.y;
        s.scaleX = cast->m_scale.x;
        s.scaleY = cast->m_scale.y;
        s.rotation = cast->m_rotation;
        s.hide = 0;
        // A cast without a face still gets its position, scale and rotation.
        if (!face) continue;
        s.color = face->m_color;
        memcpy(s.vertexColor, face->m_vertexColor, sizeof s.vertexColor);
        s.texture = face->m_cropList;
        // Negative indices mean no crop; the status then keeps the crop it had.
        const CCropList* list = face->m_cropList >= 0 && face->m_crop >= 0 && m_pTexCrops
                                    ? m_pTexCrops->GetCropList(face->m_cropList)
                                    : nullptr;
        if (const TCROPDATA* crop = list ? list->GetCrop(face->m_crop) : nullptr) s.crop = *crop;
    }
}

// Steps m_familyBase just as CalcScene does, so both address the same status entries.
bool CSpritePlayer::InitializeScene() {
    if (!m_pScene || !m_pTexCrops || !m_pQueue) return false;
    m_familyBase = 0;
    for (int f = 0; f < m_pScene->GetFamilyCount(); ++f) {
        CFamily* family = m_pScene->GetFamily(f);
        InitializeFamily(family);
        m_familyBase += family->GetCastList()->GetCount();
    }
    return true;
}

}  // namespace ZeroZedozo
