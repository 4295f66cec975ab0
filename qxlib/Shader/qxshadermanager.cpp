// The manager table: configuration, registration of profile names, the sorted search over
// the built entries, clearing and the default registrations.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "qxlib/Shader/qxstdshader.h"

// Keeps one record per distinct profile name in a buffer the caller supplies. Entries below the
// built count are sorted by name and mirrored in the search table; those from there up to the
// current count wait in order of registration. Registering appends to the waiting part, and the
// build step moves entries into the sorted part. Lookups therefore bisect the first part, while
// registration also scans the second for duplicates.
QXS_SHADER_CONFIG qxgShaderConfig = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};

QXS_SHADER_NAME* qxgpShaderManagerSearchTable = nullptr;
QXS_SHADER_MANAGER* qxgpShaderManager = nullptr;
int32_t qxgShaderMaxNum = 0;
int32_t qxgShaderCurrentNum = 0;
// Boundary between the sorted and the waiting entries; it must not exceed qxgShaderCurrentNum.
int32_t qxgBuildShaderCurrentNum = 0;
// Name and record of the last bind. They are reset together whenever records move or the table is
// replaced, since the pointer would otherwise lead to another profile's record.
uint64_t qxgPreShaderName = kQxNoShaderName;
QXS_SHADER_MANAGER* qxgCurrentShaderManager = nullptr;
uint64_t qxgFixedShaderName = 0;
uint64_t qxgPrintShaderName = 0;

namespace {

inline uint64_t NameOf(const QXS_SHADER_MANAGER& m) { return qxShaderName64(m.nameLow, m.nameHigh); }
inline uint64_t NameOf(const QXS_SHADER_NAME& n) { return qxShaderName64(n.low, n.high); }

}  // namespace

void qxSetUpShaderConfigBasicGL(QXS_SHADER_CONFIG* config) {
    std::memset(config, 0, sizeof *config);
    config->halfFloat = 1;
}

// The buffer must hold n names followed by n records and stay alive while the table is in use.
// Programs of an earlier table have to be released before this call, because the counts that
// qxReleaseShaderGL walks are reset here.
int qxConfigureShaderGL(const QXS_SHADER_CONFIG* config, void* buffer, int n) {
    qxgShaderConfig = *config;
    // Without a usable buffer the capacity is 0, so each registration returns -1 instead of
    // writing.
    if (!buffer || n < 0) n = 0;
    qxgpShaderManagerSearchTable = static_cast<QXS_SHADER_NAME*>(buffer);
    qxgpShaderManager = n ? reinterpret_cast<QXS_SHADER_MANAGER*>(static_cast<uint8_t*>(buffer) +
                                                                  sizeof(QXS_SHADER_NAME) * static_cast<size_t>(n))
                          : nullptr;
    qxgShaderMaxNum = n;
    qxgShaderCurrentNum = 0;
    qxgBuildShaderCurrentNum = 0;
    qxgPreShaderName = kQxNoShaderName;
    qxgCurrentShaderManager = nullptr;
    return qxRegistDefaultShader();
}

int qxCompareShaderManager(const QXS_SHADER_MANAGER* a, const QXS_SHADER_MANAGER* b) {
    const uint64_t x = NameOf(*a), y = NameOf(*b);
    // Compared rather than subtracted, because a 64-bit difference does not fit the int result.
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Bisection over the built, sorted part of the search table.
QXS_SHADER_MANAGER* qxSearchShaderManager(uint64_t name) {
    const int built = qxgBuildShaderCurrentNum;
    if (built <= 0) return nullptr;
    int lo = 0, hi = built;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        // Entries at hi and above are greater than the name. With five built entries and the name
        // at index 3, mid runs 2, 3, 4 and ends with lo at 3.
        if (NameOf(qxgpShaderManagerSearchTable[mid]) <= name)
            lo = mid;
        else
            hi = mid;
    }
    QXS_SHADER_MANAGER* m = &qxgpShaderManager[lo];
    // The bisection ends on a neighbour when the name is absent, so equality is checked here. The
    // record is read instead of the table, which relies on both having the same order.
    return NameOf(*m) == name ? m : nullptr;
}

int qxRegistShaderNameGL(uint32_t low, uint32_t high) {
    const uint64_t name = qxShaderName64(low, high);
    if (const QXS_SHADER_MANAGER* m = qxSearchShaderManager(name)) return static_cast<int>(m - qxgpShaderManager);
    // Waiting entries are unsorted and invisible to the bisection, so they are scanned one by one
    // to keep names unique.
    for (int i = qxgBuildShaderCurrentNum; i < qxgShaderCurrentNum; ++i)
        if (NameOf(qxgpShaderManager[i]) == name) return i;
    if (qxgShaderCurrentNum >= qxgShaderMaxNum) return -1;
    QXS_SHADER_MANAGER& m = qxgpShaderManager[qxgShaderCurrentNum];
    m.nameLow = low;
    m.nameHigh = high;
    m.program = 0;
    // -1 is what GL reports for a uniform that does not exist, so an unbuilt entry holds no usable
    // location.
    std::fill(std::begin(m.loc), std::end(m.loc), -1);
    // A new name yields the count after adding it, a known one its index; a negative result means
    // the table is full.
    return ++qxgShaderCurrentNum;
}

int qxRegistShaderProfileGL(const QXS_SHADER_PROFILE* profile) {
    const uint64_t name = qxGetShaderName(profile);
    return qxRegistShaderNameGL(static_cast<uint32_t>(name), static_cast<uint32_t>(name >> 32));
}

// Stops at the first mesh set that fails; profiles registered before it stay in the table. On
// success the result is the total count, defaults included.
int qxRegistObjectShaderProfilesGL(const QXS_OBJECT* object, uint32_t drawFlags, uint32_t shaderFlags) {
    const QXS_SUBOBJ* subs = object->subObjects.get();
    const QXS_MATERIAL* materials = object->materials.get();
    const QXS_VERTEXLIST* lists = object->vertexLists.get();
    for (int i = 0; i < object->subObjectCount; ++i) {
        const QXS_MESHSET* sets = subs[i].meshSets.get();
        for (int j = 0; j < subs[i].meshSetCount; ++j) {
            QXS_SHADER_PROFILE p;
            if (qxSetupShaderProfile(&p, &materials[sets[j].material], &lists[sets[j].vertexList], drawFlags,
                                     shaderFlags) < 0)
                return -1;
            if (qxRegistShaderProfileGL(&p) < 0) return -1;
        }
    }
    return qxgShaderCurrentNum;
}

int qxGetCurrentShaderProfileNumberGL() { return qxgShaderCurrentNum; }

QXS_SHADER_NAME* qxGetShaderNameListGL() {
    // The built part is mirrored already. Writing the waiting names behind it does not disturb the
    // search, which stops at the built count.
    for (int i = qxgBuildShaderCurrentNum; i < qxgShaderCurrentNum; ++i)
        qxgpShaderManagerSearchTable[i] = {qxgpShaderManager[i].nameLow, qxgpShaderManager[i].nameHigh};
    return qxgpShaderManagerSearchTable;
}

int qxClearShaderProfilesGL() {
    // Drops the waiting entries and keeps the built ones with their programs. Defaults that were
    // built are found again, the others are appended.
    qxgShaderCurrentNum = qxgBuildShaderCurrentNum;
    return qxRegistDefaultShader();
}

int qxRegistDefaultShader() {
    qxgFixedShaderName = qxGetShaderName(&qxgFixedShaderProfile);
    qxgPrintShaderName = qxGetShaderName(&qxgPrintShaderProfile);
    qxRegistShaderProfileGL(&qxgFixedShaderProfile);
    qxRegistShaderProfileGL(&qxgPrintShaderProfile);
    qxRegistPrimitive2DShaderGL(0);
    qxRegistPrimitive2DShaderGL(1);
    // Generated coordinates matter just for textured primitives, hence six combinations instead of
    // eight. Some names coincide: the untextured, unlit primitives equal the fixed profile, so
    // these ten registrations add at most seven entries.
    static const int kPrimitive3D[6][3] = {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
    int result = 0;
    for (const auto& p : kPrimitive3D) result = qxRegistPrimitive3DShaderGL(p[0], p[1], p[2]);
    return result;
}

int qxRegistPrimitive2DShaderGL(int textured) {
    const uint64_t name = qxGetPrimitive2DShaderName(textured);
    return qxRegistShaderNameGL(static_cast<uint32_t>(name), static_cast<uint32_t>(name >> 32));
}

int qxRegistPrimitive3DShaderGL(int lighting, int textured, int generated) {
    const uint64_t name = qxGetPrimitive3DShaderName(lighting, textured, generated);
    return qxRegistShaderNameGL(static_cast<uint32_t>(name), static_cast<uint32_t>(name >> 32));
}

int qxaGetShaderBuildNum(int* built, int* registered) {
    if (built) *built = qxgBuildShaderCurrentNum;
    if (registered) *registered = qxgShaderCurrentNum;
    // Number of entries still waiting to be built; either output pointer may be null.
    return qxgShaderCurrentNum - qxgBuildShaderCurrentNum;
}
