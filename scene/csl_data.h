// ZeroZedozo data: the in-memory types a "SCNE" block (a scene: families of casts and faces,
// animation banks of motions and their key-framed tracks) and a "TEXC" block (texture crops)
// are read into. A scene is checked whole when it is read: one that the player could not walk
// safely is left empty.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scene/csl_block.h"

namespace ZeroZedozo {

class CTexCrops;
class CPatternList;

class CCSData {
public:
    virtual ~CCSData();
    virtual bool ReadFromBlock(CCustomDataBlock* block);
};

class CCSDataList : public CCSData {
public:
    CCSDataList() = default;
    CCSDataList(const CCSDataList&) = delete;
    CCSDataList& operator=(const CCSDataList&) = delete;
    int GetCount() const { return m_count; }
    virtual void Initialize(int count);
    virtual void Free();

    int32_t m_count = 0;
};

// Interpolation codes of a key's segment.
constexpr int32_t kKeyLinear = 1;
constexpr int32_t kKeyHold = 2;
constexpr int32_t kKeyHermite = 3;

template <class V>
struct TKeyFrame {
    V value;
    int32_t code;
    int32_t frame;
    float startSlope;
    float endSlope;
};

class CKeyFrameBase : public CCSDataList {
public:
    void SetLoopEnabled(bool on) { m_loop = on; }
    bool IsLoop() const { return m_loop; }

    bool m_loop = false;
};

// The key array shared by the three track kinds.
template <class V>
class CKeyFrameTrack : public CKeyFrameBase {
public:
    using Key = TKeyFrame<V>;
    ~CKeyFrameTrack() override;
    void Initialize(int count) override;
    void Free() override;
    bool ReadFromBlock(CCustomDataBlock* block) override;
    const Key* GetKeyFrame(int i) const { return m_pKeys && i >= 0 && i < m_count ? &m_pKeys[i] : nullptr; }

    Key* m_pKeys = nullptr;
};

class CKeyFrameFloat : public CKeyFrameTrack<float> {
public:
    bool CalcFrame(float* out, float frame) const;
};

class CKeyFrameInt : public CKeyFrameTrack<int32_t> {
public:
    bool CalcFrame(int32_t* out, float frame) const;
    bool CalcCrop(TCROPDATA* crop, int32_t* texture, const CTexCrops* crops, const CPatternList* patterns,
                  float frame) const;
};

class CKeyFrameColor : public CKeyFrameTrack<TCOLOR> {
public:
    bool CalcFrame(TCOLOR* out, float frame) const;
};

struct TPATTERN {
    int32_t pictureID;
    int32_t cropID;
};

class CPatternList : public CCSDataList {
public:
    ~CPatternList() override;
    void Initialize(int count) override;
    void Free() override;
    bool ReadFromBlock(CCustomDataBlock* block) override;
    const TPATTERN* GetPattern(int i) const { return m_pPatterns && i >= 0 && i < m_count ? &m_pPatterns[i] : nullptr; }

    TPATTERN* m_pPatterns = nullptr;
};

struct TCROPINFO {
    int32_t cropID;
    TCROPDATA crop;
};

class CCropList : public CCSDataList {
public:
    ~CCropList() override;
    void Initialize(int count) override;
    void Free() override;
    bool ReadFromBlock(CCustomDataBlock* block) override;
    const TCROPINFO* GetCropInfo(int i) const { return m_pCrops && i >= 0 && i < m_count ? &m_pCrops[i] : nullptr; }
    const TCROPDATA* GetCrop(int i) const;
    const TCROPDATA* GetCropFromID(int32_t id) const;
    void SetTextureName(const char* name);
    const char* GetTextureName() const { return m_pTextureName; }
    void SetPictureID(int32_t id) { m_pictureID = id; }
    int32_t GetPictureID() const { return m_pictureID; }

    char* m_pTextureName = nullptr;
    int32_t m_pictureID = -1;
    TCROPINFO* m_pCrops = nullptr;
};

class CTexCrops : public CCSDataList {
public:
    CTexCrops() = default;
    // Reads the "TEXC" block at `block`, which lies in `memory` bytes.
    CTexCrops(void* block, size_t memory);
    ~CTexCrops() override;
    void Initialize(int count) override;
    void Free() override;
    bool ReadFromBlock(CCustomDataBlock* block) override;
    const CCropList* GetCropList(int i) const { return m_pLists && i >= 0 && i < m_count ? &m_pLists[i] : nullptr; }
    int GetTextureID(int32_t pictureID) const;  // -1 when no list has the picture
    const CCropList* GetCropListFromID(int32_t pictureID) const;

    CCropList* m_pLists = nullptr;
};

// Inheritance flags of a cast.
constexpr int32_t kCastRelative = 0x01;
constexpr int32_t kCastInheritRotation = 0x02;
constexpr int32_t kCastInheritScale = 0x04;
constexpr int32_t kCastInheritColor = 0x08;
constexpr int32_t kCastInheritVisible = 0x10;

class CCast : public CCSData {
public:
    bool ReadFromBlock(CCustomDataBlock* block) override;

    int32_t m_matrixIndex = 0;
    TPOINTF m_position = {};
    TPOINTF m_scale = {};
    float m_rotation = 0;
    TPOINTF m_pivot = {};
    int32_t m_flags = 0;
    int32_t m_reserved[3] = {};
    int32_t m_faceMatrixIndex = 0;
    int32_t m_reserved52 = 0;
    int32_t m_child = -1;
    int32_t m_sibling = -1;
    int32_t m_reserved64 = 0;
};

// The face kind that is drawn.
constexpr int32_t kFacePicture = 2;

class CFace : public CCSData {
public:
    CFace() = default;
    CFace(const CFace&) = delete;
    CFace& operator=(const CFace&) = delete;
    ~CFace() override;
    bool ReadFromBlock(CCustomDataBlock* block) override;
    void SetFontText(const char* text);
    const char* GetFontText() const { return m_pFontText; }
    void SetFontName(const char* name);
    const char* GetFontName() const { return m_pFontName; }
    CPatternList* GetPatternList() { return &m_patterns; }

    int32_t m_kind = 0;
    bool m_shown = false;
    TPOINTI m_size = {};
    int32_t m_cropList = -1;
    int32_t m_crop = -1;
    int32_t m_drawFlags = 0;
    int32_t m_matrixIndex = 0;
    TCOLOR m_color = {};
    TCOLOR m_vertexColor[4] = {};
    char* m_pFontText = nullptr;
    char* m_pFontName = nullptr;
    CPatternList m_patterns;
};

class CCastList : public CCSDataList {
public:
    ~CCastList() override;
    void Initialize(int count) override;
    void Free() override;
    bool ReadFromBlock(CCustomDataBlock* block) override;
    const CCast* GetCast(int i) const { return m_pCasts && i >= 0 && i < m_count ? &m_pCasts[i] : nullptr; }
    int GetCastIDFromMatrixIndex(int32_t index) const;

    CCast* m_pCasts = nullptr;
};

class CFaceList : public CCSDataList {
public:
    ~CFaceList() override;
    void Initialize(int count) override;
    void Free() override;
    bool ReadFromBlock(CCustomDataBlock* block) override;
    CFace* GetFace(int i) const { return m_pFaces && i >= 0 && i < m_count ? &m_pFaces[i] : nullptr; }
    int GetFaceIDFromMatrixIndex(int32_t index) const;

    CFace* m_pFaces = nullptr;
};

class CFamily : public CCSData {
public:
    bool ReadFromBlock(CCustomDataBlock* block) override;
    CFaceList* GetFaceList() { return &m_faces; }
    CCastList* GetCastList() { return &m_casts; }
    const CFaceList* GetFaceList() const { return &m_faces; }
    const CCastList* GetCastList() const { return &m_casts; }

    CFaceList m_faces;
    CCastList m_casts;
};

// Tracks of a motion, in stored order.
enum {
    kTrackX, kTrackY, kTrackRotation, kTrackScaleX, kTrackScaleY, kTrackColor, kTrackHide, kTrackPattern,
    kTrackVertex0, kTrackVertex1, kTrackVertex2, kTrackVertex3, kTrackUser0, kTrackUser1, kTrackUser2
};

class CMotion : public CCSData {
public:
    bool ReadFromBlock(CCustomDataBlock* block) override;
    void SetMotionID(int32_t id) { m_motionID = id; }
    int32_t GetMotionID() const { return m_motionID; }

    CKeyFrameFloat m_position[2];
    CKeyFrameFloat m_rotation;
    CKeyFrameFloat m_scale[2];
    CKeyFrameColor m_color;
    CKeyFrameInt m_hide;
    CKeyFrameInt m_pattern;
    CKeyFrameColor m_vertexColor[4];
    CKeyFrameInt m_user[3];
    int32_t m_motionID = 0;
};

// The end frame a bank of end frame 0 reports.
constexpr int32_t kDefaultEndFrame = 300;

class CAnimBank : public CCSDataList {
public:
    ~CAnimBank() override;
    void Initialize(int count) override;
    void Free() override;
    bool ReadFromBlock(CCustomDataBlock* block) override;
    void SetEndFrame(int32_t frame) { m_endFrame = frame; }
    int32_t GetEndFrame() const { return m_endFrame ? m_endFrame : kDefaultEndFrame; }
    const CMotion* GetMotion(int i) const { return m_pMotions && i >= 0 && i < m_count ? &m_pMotions[i] : nullptr; }
    const CMotion* GetMotionFromID(int32_t id) const;

    int32_t m_endFrame = 0;
    CMotion* m_pMotions = nullptr;
};

// Nested child levels a scene may use: the player's matrix stack depth.
constexpr int kMaxCastDepth = 32;

class CScene : public CCSData {
public:
    CScene() = default;
    // Reads the "SCNE" block at `block`, which lies in `memory` bytes. A block that does not
    // read whole or describes a scene the player could not walk leaves the scene empty.
    CScene(void* block, size_t memory);
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;
    ~CScene() override;
    bool ReadFromBlock(CCustomDataBlock* block) override;
    int GetFamilyCount() const { return m_familyCount; }
    int GetAnimBankCount() const { return m_bankCount; }
    CFamily* GetFamily(int i) const { return m_pFamilies && i >= 0 && i < m_familyCount ? &m_pFamilies[i] : nullptr; }
    CAnimBank* GetAnimBank(int i) const { return m_pBanks && i >= 0 && i < m_bankCount ? &m_pBanks[i] : nullptr; }
    void InitializeFamily(int n);
    void InitializeAnimBank(int n);
    void Initialize(int n);
    void FreeFamily();
    void FreeAnimBank();
    void Free();
    // The invariants the player relies on (casts, faces, motions, tree shape).
    bool Validate() const;

    int32_t m_familyCount = 0;
    CFamily* m_pFamilies = nullptr;
    int32_t m_bankCount = 0;
    CAnimBank* m_pBanks = nullptr;
};

// Bytes the smallest stored element of each list takes, to refuse counts the rest cannot hold.
constexpr int32_t kCastBytes = 68;
constexpr int32_t kFaceMinBytes = 60;
constexpr int32_t kFamilyMinBytes = 4;
constexpr int32_t kBankMinBytes = 6;
constexpr int32_t kMotionMinBytes = 4 + 15 * 3;
constexpr int32_t kKeyBytes = 17;
constexpr int32_t kPatternBytes = 4;
constexpr int32_t kCropListMinBytes = 10;
constexpr int32_t kCropBytes = 20;

}  // namespace ZeroZedozo
