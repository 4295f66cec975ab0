// Reading the ZeroZedozo data types from blocks, and the check of a scene's invariants.
#include "scene/csl_data.h"

#include <cstring>
#include <new>
#include <vector>

namespace ZeroZedozo {

namespace {

// The rest of the payload can hold `count` elements of at least `bytes` each.
bool Fits(const CCustomDataBlock* b, uint32_t count, int32_t bytes) {
    // The product is taken in 64 bits, so a large count cannot wrap round and pass. 100 casts of
    // 68 bytes, for example, need 6800 bytes between the position and the limit.
    return uint64_t(count) * static_cast<uint64_t>(bytes) <= static_cast<uint64_t>(b->m_limit - b->m_position);
}

// Reads a list count and checks the payload can hold the list.
bool ReadCount(CCustomDataBlock* b, uint16_t* count, int32_t elementBytes) {
    // The count's own two bytes are consumed before Fits measures what is left. A count that
    // cannot fit is refused here, before the caller allocates for it.
    return b->ReadUShort(count) && Fits(b, *count, elementBytes);
}

// Returns null both for a count below 1 and for a failed allocation; callers tell the two apart by
// testing count again. With `zero` the elements are value-initialised, which plain structs without
// default member values need.
template <class T>
T* MakeArray(int count, bool zero) {
    if (count < 1) return nullptr;
    return zero ? new (std::nothrow) T[static_cast<size_t>(count)]() : new (std::nothrow) T[static_cast<size_t>(count)];
}

// The caller owns the copy and releases it with delete[]. Null gives null, and so does a failed
// allocation.
char* CopyString(const char* s) {
    if (!s) return nullptr;
    const size_t n = strlen(s);
    char* c = new (std::nothrow) char[n + 1];
    // n + 1 bytes take the terminator along.
    if (c) memcpy(c, s, n + 1);
    return c;
}

// Stops at the first element that fails; the elements after it stay as constructed.
template <class T>
bool ReadAll(CCustomDataBlock* b, T* items, int count) {
    for (int i = 0; i < count; ++i)
        if (!items[i].ReadFromBlock(b)) return false;
    return true;
}

// A false GetHeader ends the test before `t` is compared.
bool TagIs(const CCustomDataBlock* b, const char* tag) {
    char t[5];
    return b->GetHeader(t) && strcmp(t, tag) == 0;
}

}  // namespace

CCSData::~CCSData() {}
// The base type stores nothing, so reading it consumes no bytes and succeeds.
bool CCSData::ReadFromBlock(CCustomDataBlock*) { return true; }
void CCSDataList::Initialize(int) {}
void CCSDataList::Free() {}

// The list classes: Initialize frees, sets the count and builds the array; Free releases it.
#define ZZ_LIST_ARRAY(Class, Type, member, zero)                            \
    Class::~Class() { Class::Free(); }                                      \
    void Class::Initialize(int count) {                                     \
        Class::Free();                                                      \
        m_count = count;                                                    \
        member = MakeArray<Type>(count, zero);                              \
        if (count >= 1 && !member) m_count = 0;                             \
    }                                                                       \
    void Class::Free() {                                                    \
        delete[] member;                                                    \
        member = nullptr;                                                   \
    }

// The qualified call names this class's own Free, with no virtual dispatch.
template <class V>
CKeyFrameTrack<V>::~CKeyFrameTrack() {
    CKeyFrameTrack<V>::Free();
}
template <class V>
void CKeyFrameTrack<V>::Initialize(int count) {
    CKeyFrameTrack<V>::Free();
    m_count = count;
    m_pKeys = MakeArray<Key>(count, true);
    // After a failed allocation the count drops to 0, so loops bounded by m_count never index the
    // null array.
    if (count >= 1 && !m_pKeys) m_count = 0;
}
// Leaves m_count as it was, which is why GetKeyFrame tests the pointer as well as the range.
template <class V>
void CKeyFrameTrack<V>::Free() {
    delete[] m_pKeys;
    m_pKeys = nullptr;
}

// Stored form: loop byte, 16-bit count, then the keys. A key takes 1 + 4 + 4 + 4 + 4 = 17 bytes,
// the value of kKeyBytes; the two must change together.
template <class V>
bool CKeyFrameTrack<V>::ReadFromBlock(CCustomDataBlock* b) {
    Free();
    char loop;
    uint16_t count;
    if (!b->ReadChar(&loop) || !ReadCount(b, &count, kKeyBytes)) return false;
    Initialize(count);
    m_loop = loop != 0;
    for (int i = 0; i < m_count; ++i) {
        char code;
        Key& k = m_pKeys[i];
        // The value is read as four raw bytes, which suits the instantiated types float, int32_t
        // and TCOLOR alike. A value type of another size would need its own read.
        if (!b->ReadChar(&code) || b->Read(&k.value, 4, 1) != 1 || !b->ReadInt(&k.frame) ||
            !b->ReadFloat(&k.startSlope) || !b->ReadFloat(&k.endSlope))
            return false;
        // Going through signed char makes byte 0xFF come out as -1 whether or not plain char is
        // signed.
        k.code = static_cast<signed char>(code);
    }
    return true;
}

// The member definitions are in this source file and not in the header, so each value type used
// elsewhere has to be instantiated here.
template class CKeyFrameTrack<float>;
template class CKeyFrameTrack<int32_t>;
template class CKeyFrameTrack<TCOLOR>;

// Zeroed, because TPATTERN has no default member values.
ZZ_LIST_ARRAY(CPatternList, TPATTERN, m_pPatterns, true)

bool CPatternList::ReadFromBlock(CCustomDataBlock* b) {
    uint16_t count;
    if (!ReadCount(b, &count, kPatternBytes)) return false;
    Initialize(count);
    for (int i = 0; i < m_count; ++i) {
        uint16_t v[2];
        if (!b->ReadUShort(v, 2)) return false;
        // The stored 16-bit values widen to int32_t unsigned, so both IDs lie in 0 to 65535 and
        // are never negative.
        m_pPatterns[i] = {v[0], v[1]};
    }
    return true;
}

// Free releases the crops alone; the texture name outlives it and is released only here or when it
// is replaced.
CCropList::~CCropList() {
    CCropList::Free();
    delete[] m_pTextureName;
}
void CCropList::Initialize(int count) {
    CCropList::Free();
    m_count = count;
    m_pCrops = MakeArray<TCROPINFO>(count, true);
    if (count >= 1 && !m_pCrops) m_count = 0;
}
void CCropList::Free() {
    delete[] m_pCrops;
    m_pCrops = nullptr;
}

// An index out of range gives null, through GetCropInfo.
const TCROPDATA* CCropList::GetCrop(int i) const {
    const TCROPINFO* c = GetCropInfo(i);
    return c ? &c->crop : nullptr;
}

// Linear search; when an ID occurs twice the first entry wins. The pointer is tested because Free
// keeps the old count.
const TCROPDATA* CCropList::GetCropFromID(int32_t id) const {
    for (int i = 0; m_pCrops && i < m_count; ++i)
        if (m_pCrops[i].cropID == id) return &m_pCrops[i].crop;
    return nullptr;
}

// `name` must not point into the name held now, which is released before the copy is made. Null
// clears the name.
void CCropList::SetTextureName(const char* name) {
    delete[] m_pTextureName;
    m_pTextureName = CopyString(name);
}

bool CCropList::ReadFromBlock(CCustomDataBlock* b) {
    uint16_t count;
    // The picture ID sits between the count and the crops, so ReadCount cannot be used: the room
    // is measured after both fields.
    if (!b->ReadUShort(&count) || !b->ReadInt(&m_pictureID) || !Fits(b, count, kCropBytes)) return false;
    Initialize(count);
    // Starts as null because a string of length 0 leaves it untouched, and that then means no
    // name.
    char* name = nullptr;
    const bool named = b->ReadStringAlloc(&name);
    delete[] m_pTextureName;
    // The member takes ownership before the result is tested, so an early return neither leaks the
    // new string nor keeps the old pointer.
    m_pTextureName = name;
    if (!named) return false;
    for (int i = 0; i < m_count; ++i) {
        TCROPINFO& c = m_pCrops[i];
        // The four floats fill left, top, right and bottom in one read, relying on TCROPDATA being
        // 16 contiguous bytes. With the ID that makes the 20 of kCropBytes.
        if (!b->ReadInt(&c.cropID) || !b->ReadFloat(&c.crop.left, 4)) return false;
    }
    return true;
}

// Everything kept is copied out of the block, so its memory need not outlive the constructor. A
// read that fails part way is not undone here, unlike in CScene: the lists read so far stay.
CTexCrops::CTexCrops(void* block, size_t memory) {
    CDirectDataBlock b;
    if (b.Attach(block, memory)) ReadFromBlock(&b);
}

ZZ_LIST_ARRAY(CTexCrops, CCropList, m_pLists, false)

bool CTexCrops::ReadFromBlock(CCustomDataBlock* b) {
    Free();
    // Free keeps the count, so it is cleared by hand; a block refused below then reports no lists.
    m_count = 0;
    uint16_t count;
    if (!TagIs(b, "TEXC") || !ReadCount(b, &count, kCropListMinBytes)) return false;
    Initialize(count);
    return ReadAll(b, m_pLists, m_count);
}

// The result is the list's position in m_pLists, not a stored value; with duplicate picture IDs
// the first list is found.
int CTexCrops::GetTextureID(int32_t pictureID) const {
    for (int i = 0; m_pLists && i < m_count; ++i)
        if (m_pLists[i].GetPictureID() == pictureID) return i;
    return -1;
}

// An unknown picture gives index -1, which GetCropList turns into null.
const CCropList* CTexCrops::GetCropListFromID(int32_t pictureID) const { return GetCropList(GetTextureID(pictureID)); }

bool CCast::ReadFromBlock(CCustomDataBlock* b) {
    // Every field is read even after a failure; the result says whether all were.
    bool ok = b->ReadInt(&m_matrixIndex);
    // The order of the reads is the stored layout, and `&=` does not short-circuit. The fields add
    // up to 68 bytes, the value of kCastBytes, so a field added or removed here changes that
    // constant too.
    ok &= b->ReadPointf(&m_position);
    ok &= b->ReadPointf(&m_scale);
    ok &= b->ReadFloat(&m_rotation);
    ok &= b->ReadPointf(&m_pivot);
    ok &= b->ReadInt(&m_flags);
    ok &= b->ReadInt(m_reserved, 3);
    ok &= b->ReadInt(&m_faceMatrixIndex);
    ok &= b->ReadInt(&m_reserved52);
    // Child and sibling are indices into the same cast list; a negative value ends the chain.
    // Their range is checked later, by TreeOk.
    ok &= b->ReadInt(&m_child);
    ok &= b->ReadInt(&m_sibling);
    ok &= b->ReadInt(&m_reserved64);
    return ok;
}

// The face owns both strings; the pattern list releases itself.
CFace::~CFace() {
    delete[] m_pFontText;
    delete[] m_pFontName;
}

void CFace::SetFontText(const char* text) {
    delete[] m_pFontText;
    m_pFontText = CopyString(text);
}

void CFace::SetFontName(const char* name) {
    delete[] m_pFontName;
    m_pFontName = CopyString(name);
}

// The fixed fields take 50 bytes, the two string heads 8 and the pattern count 2: together the 60
// of kFaceMinBytes.
bool CFace::ReadFromBlock(CCustomDataBlock* b) {
    char kind, shown;
    bool ok = b->ReadChar(&kind);
    ok &= b->ReadChar(&shown);
    m_kind = static_cast<signed char>(kind);
    m_shown = shown != 0;
    ok &= b->ReadPointi(&m_size);
    ok &= b->ReadInt(&m_cropList);
    ok &= b->ReadInt(&m_crop);
    ok &= b->ReadInt(&m_drawFlags);  // overwritten by the second draw-flags field below
    ok &= b->ReadInt(&m_matrixIndex);
    ok &= b->ReadColor(&m_color);
    ok &= b->ReadColor(m_vertexColor, 4);
    ok &= b->ReadInt(&m_drawFlags);
    // Null stays in place for an empty string, so the getters return null and not "".
    char* text = nullptr;
    char* name = nullptr;
    ok &= b->ReadStringAlloc(&text);
    ok &= b->ReadStringAlloc(&name);
    delete[] m_pFontText;
    delete[] m_pFontName;
    m_pFontText = text;
    m_pFontName = name;
    ok &= m_patterns.ReadFromBlock(b);
    return ok;
}

ZZ_LIST_ARRAY(CCastList, CCast, m_pCasts, false)

bool CCastList::ReadFromBlock(CCustomDataBlock* b) {
    uint16_t count;
    if (!ReadCount(b, &count, kCastBytes)) return false;
    Initialize(count);
    return ReadAll(b, m_pCasts, m_count);
}

// Gives the first cast with this index, or -1.
int CCastList::GetCastIDFromMatrixIndex(int32_t index) const {
    for (int i = 0; m_pCasts && i < m_count; ++i)
        if (m_pCasts[i].m_matrixIndex == index) return i;
    return -1;
}

ZZ_LIST_ARRAY(CFaceList, CFace, m_pFaces, false)

bool CFaceList::ReadFromBlock(CCustomDataBlock* b) {
    uint16_t count;
    if (!ReadCount(b, &count, kFaceMinBytes)) return false;
    Initialize(count);
    return ReadAll(b, m_pFaces, m_count);
}

// This is how a cast finds its face: callers pass the cast's m_faceMatrixIndex. The first match
// counts, and -1 means there is none.
int CFaceList::GetFaceIDFromMatrixIndex(int32_t index) const {
    for (int i = 0; m_pFaces && i < m_count; ++i)
        if (m_pFaces[i].m_matrixIndex == index) return i;
    return -1;
}

// Casts are stored before faces, the reverse of the member order, and the faces are not tried once
// the casts fail. Two empty lists take 4 bytes, hence kFamilyMinBytes.
bool CFamily::ReadFromBlock(CCustomDataBlock* b) { return m_casts.ReadFromBlock(b) && m_faces.ReadFromBlock(b); }

bool CMotion::ReadFromBlock(CCustomDataBlock* b) {
    // Listed in stored order, matching the kTrack constants; base pointers let one loop read three
    // kinds of track. Reordering this array changes which bytes each track gets.
    CKeyFrameBase* tracks[15] = {&m_position[0],    &m_position[1],    &m_rotation,       &m_scale[0],
                                 &m_scale[1],       &m_color,          &m_hide,           &m_pattern,
                                 &m_vertexColor[0], &m_vertexColor[1], &m_vertexColor[2], &m_vertexColor[3],
                                 &m_user[0],        &m_user[1],        &m_user[2]};
    bool ok = b->ReadInt(&m_motionID);
    // The call stands on the right of `&=`, so each track is read even after one has failed.
    for (CKeyFrameBase* t : tracks) ok &= t->ReadFromBlock(b);
    return ok;
}

ZZ_LIST_ARRAY(CAnimBank, CMotion, m_pMotions, false)

bool CAnimBank::ReadFromBlock(CCustomDataBlock* b) {
    uint16_t count;
    // The end frame lies between the count and the motions. An empty motion takes 4 + 15 * 3 = 49
    // bytes: its ID plus a loop byte and a count for each track.
    if (!b->ReadUShort(&count) || !b->ReadInt(&m_endFrame) || !Fits(b, count, kMotionMinBytes)) return false;
    Initialize(count);
    return ReadAll(b, m_pMotions, m_count);
}

// The ID looked up is a cast's m_matrixIndex; the first match is returned.
const CMotion* CAnimBank::GetMotionFromID(int32_t id) const {
    for (int i = 0; m_pMotions && i < m_count; ++i)
        if (m_pMotions[i].GetMotionID() == id) return &m_pMotions[i];
    return nullptr;
}

// Both the read and Validate must succeed, otherwise everything is released. ReadFromBlock alone
// does not validate, so code calling it directly has to call Validate itself.
CScene::CScene(void* block, size_t memory) {
    CDirectDataBlock b;
    if (b.Attach(block, memory) && !(ReadFromBlock(&b) && Validate())) Free();
}

CScene::~CScene() { Free(); }

void CScene::InitializeFamily(int n) {
    FreeFamily();
    m_pFamilies = MakeArray<CFamily>(n, false);
    // The count follows the pointer: a failed allocation or n below 1 gives 0.
    m_familyCount = m_pFamilies ? n : 0;
}

void CScene::InitializeAnimBank(int n) {
    FreeAnimBank();
    m_pBanks = MakeArray<CAnimBank>(n, false);
    m_bankCount = m_pBanks ? n : 0;
}

void CScene::Initialize(int n) {
    InitializeFamily(n);
    InitializeAnimBank(n);
}

void CScene::FreeFamily() {
    delete[] m_pFamilies;
    m_pFamilies = nullptr;
    m_familyCount = 0;
}

void CScene::FreeAnimBank() {
    delete[] m_pBanks;
    m_pBanks = nullptr;
    m_bankCount = 0;
}

void CScene::Free() {
    FreeFamily();
    FreeAnimBank();
}

// Families come first, then banks. On failure the parts already read remain, and the caller
// decides whether to free them.
bool CScene::ReadFromBlock(CCustomDataBlock* b) {
    Free();
    uint16_t families, banks;
    if (!TagIs(b, "SCNE") || !ReadCount(b, &families, kFamilyMinBytes)) return false;
    InitializeFamily(families);
    if (!ReadAll(b, m_pFamilies, m_familyCount)) return false;
    if (!ReadCount(b, &banks, kBankMinBytes)) return false;
    InitializeAnimBank(banks);
    return ReadAll(b, m_pBanks, m_bankCount);
}

namespace {

// The casts reached from cast 0 form a tree of at most kMaxCastDepth levels, every index in
// range and no cast reached twice (no cycle, no shared child).
bool TreeOk(const CCastList& casts) {
    // Needs at least one cast, as the walk starts at cast 0; Validate tests that before calling.
    const int n = casts.GetCount();
    std::vector<uint8_t> seen(static_cast<size_t>(n), 0);
    struct Level {
        int cast;
        int depth;
    };
    // Holds the starts of sibling chains still to walk, with their level. An explicit list keeps
    // the depth of unchecked input off the call stack.
    std::vector<Level> todo = {{0, 1}};
    while (!todo.empty()) {
        const Level l = todo.back();
        todo.pop_back();
        for (int a = l.cast; a >= 0; a = casts.GetCast(a)->m_sibling) {
            // The range test must precede the lookup in `seen`. A sibling chain 2, 3, 2 fails at
            // the second 2, so each cast is visited at most once and the walk ends.
            if (a >= n || seen[static_cast<size_t>(a)]) return false;
            seen[static_cast<size_t>(a)] = 1;
            const int child = casts.GetCast(a)->m_child;
            if (child >= 0) {
                // A chain on level 32 is accepted, but a child below it is refused.
                if (l.depth >= kMaxCastDepth) return false;
                todo.push_back({child, l.depth + 1});
            }
        }
    }
    // Casts that cast 0 does not lead to are no error.
    return true;
}

}  // namespace

bool CScene::Validate() const {
    for (int f = 0; f < m_familyCount; ++f) {
        const CCastList& casts = *m_pFamilies[f].GetCastList();
        const CFaceList& faces = *m_pFamilies[f].GetFaceList();
        // The player gives a family one queue entry per cast but picks the entry by face index, so
        // more faces than casts would run into the next family's entries or past the queue.
        if (casts.GetCount() < 1 || faces.GetCount() > casts.GetCount() || !TreeOk(casts)) return false;
        for (int c = 0; c < casts.GetCount(); ++c) {
            const CCast* cast = casts.GetCast(c);
            if (faces.GetFaceIDFromMatrixIndex(cast->m_faceMatrixIndex) < 0) return false;
            // Each bank must have a motion for each cast, since the player may be set to any of
            // the banks.
            for (int k = 0; k < m_bankCount; ++k)
                if (!m_pBanks[k].GetMotionFromID(cast->m_matrixIndex)) return false;
        }
    }
    return true;
}

}  // namespace ZeroZedozo
