// The spawn record the event scripts fill for every zako and boss, its spawn flags, and the
// per-type tables compiled into the program: data rows, model rows and the part damage tables.
// The constructors of the enemy and zombie bases read them by type id.
#pragma once

#include <cstdint>

#include "game/enemy/enemy_def.h"

// Read only while the enemy is built.
struct SEnemyCreateParam {
    int32_t id;    // script-chosen group number
    int32_t type;  // type id 0 .. 38
    ENEMYSTATEDEF state;
    uint32_t flag;  // kEnemyFlag*
    float basePos[3];
    int32_t rot[3];          // 16-bit angles
    float waitTime;          // frames added to the enemy's wait time when positive
    float appearTime;        // not drawn and not hurt until its life time reaches it
    float motionStartFrame;  // first start frame of the motion controller
    float actionTime;        // no turning and no attack permissions until its life time reaches it
    int32_t mount[2];        // the ride request's arguments (kEnemyFlagRide)
    int32_t spare;           // not read
};
static_assert(sizeof(SEnemyCreateParam) == 68, "17 words");

// Spawn flags (word 3).
constexpr uint32_t kEnemyFlagNoCatch = 0x1;
constexpr uint32_t kEnemyFlagThrow = 0x2;  // may throw or push the player down
constexpr uint32_t kEnemyFlagHide = 0x4;
constexpr uint32_t kEnemyFlagNoAnger = 0x8;
constexpr uint32_t kEnemyFlagCatchJumpVariant = 0x10;
constexpr uint32_t kEnemyFlagSaigomade = 0x20;  // counts as active until mode END
constexpr uint32_t kEnemyFlagRide = 0x40;
constexpr uint32_t kEnemyFlagShutterAuto = 0x80;  // the behind-a-shutter flag follows the position
constexpr uint32_t kEnemyFlagShutterWait = 0x100;
constexpr uint32_t kEnemyFlagNoShadow = 0x200;
constexpr uint32_t kEnemyFlagSouthpaw = 0x800;
constexpr uint32_t kEnemyFlagAlight = 0x1000;  // gets off at the end of a ride
constexpr uint32_t kEnemyFlagSplash = 0x2000;
constexpr uint32_t kEnemyFlagRideTurn = 0x4000;
constexpr uint32_t kEnemyFlagTarget1P = 0x8000;
constexpr uint32_t kEnemyFlagTarget2P = 0x10000;
// Read by individual type constructors only.
constexpr uint32_t kEnemyFlagVariant1 = 0x1000000;
constexpr uint32_t kEnemyFlagVariant2 = 0x2000000;
constexpr uint32_t kEnemyFlagVariant3 = 0x4000000;
constexpr uint32_t kEnemyFlagVariant4 = 0x8000000;
constexpr uint32_t kEnemyFlagVariant5 = 0x10000000;

// The player the enemy goes for: player 0 is tested first; neither flag means both (2).
inline int EnemyFlagTargetPlayer(uint32_t flag) {
    if (flag & kEnemyFlagTarget1P) return 0;
    if (flag & kEnemyFlagTarget2P) return 1;
    return 2;
}
// Southpaw mirrors the directions of its hits on the player, unless it may also throw.
inline bool EnemyFlagIsSouthpaw(uint32_t flag) {
    return (flag & kEnemyFlagSouthpaw) && !(flag & kEnemyFlagThrow);
}

constexpr int kEnemyTypeCount = 39;
constexpr int kEnemyDamageRows = 10;  // body regions of a hit: 0 head .. 6, 7 blast, 8 any other

// One body region of a part damage table.
struct SEnemyDamageRow {
    float base;
    float perGrade;  // bonus per damage grade of the struck part
    int32_t grade1;  // part damage counts for grades 1 and 2
    int32_t grade2;
    int32_t score;  // for a player's hit on the region
};
static_assert(sizeof(SEnemyDamageRow) == 20, "five words");

extern const SEnemyDamageRow g_DamageTbl_ZN00A[kEnemyDamageRows];
extern const SEnemyDamageRow g_DamageTbl_ZN02A[kEnemyDamageRows];
extern const SEnemyDamageRow g_DamageTbl_ZN03A[kEnemyDamageRows];
extern const SEnemyDamageRow g_DamageTbl_ZN05A[kEnemyDamageRows];
extern const SEnemyDamageRow g_DamageTbl_ZN11A[kEnemyDamageRows];
extern const SEnemyDamageRow g_DamageTbl_ZN10A[kEnemyDamageRows];
extern const SEnemyDamageRow g_DamageTbl_ZT01A[kEnemyDamageRows];
extern const SEnemyDamageRow g_DamageTbl_ZT02A[kEnemyDamageRows];
extern const SEnemyDamageRow g_DamageTbl_ZT06A[kEnemyDamageRows];
extern const SEnemyDamageRow g_DamageTbl_ZS01A[kEnemyDamageRows];
extern const SEnemyDamageRow g_DamageTbl_ZS02A[kEnemyDamageRows];
extern const SEnemyDamageRow g_DamageTbl_ZS04A[kEnemyDamageRows];
extern const SEnemyDamageRow g_DamageTbl_ZS05A[kEnemyDamageRows];
extern const SEnemyDamageRow g_DamageTbl_ZM01A[kEnemyDamageRows];

// Voice cues of a data row: cue sheet in the high 16 bits, cue in the low 16.
enum { kEnemyVoiceWait = 0, kEnemyVoiceDamageS = 1, kEnemyVoiceDamageM = 2, kEnemyVoiceDamageL = 3 };

// A data row: 18 words, the part damage table a native pointer.
struct SEnemyDataFromID {
    int32_t type;
    int32_t bank;
    float hp;
    int32_t rootPos;  // 1: lynch and push-down placement use the enemy's own position, not node 29
    const SEnemyDamageRow* damageTbl;
    float catchRate;
    float angerRate;
    float throwRate;
    int32_t gachaClass;  // struggle-gauge class
    float gachaScale;
    float gachaLimitTime;  // frames
    float attackDist;
    int32_t voice[4];
    int32_t bloodLevel;
    int32_t deadEffect;  // -1 none
};

// A model row: 10 words.
struct SEnemyModelFromID {
    int32_t type;
    int32_t partsTable;  // -1 none
    int32_t modelBank;   // the model the enemy duplicates
    int32_t modelIndex;
    int32_t dispBank;
    int32_t index[5];  // read by the type classes; -1 none
};
static_assert(sizeof(SEnemyModelFromID) == 40, "ten words");

extern const SEnemyDataFromID g_DatafromID[kEnemyTypeCount];
extern const SEnemyModelFromID g_ModelfromID[kEnemyTypeCount];

// The first row whose type id matches; row 0 when none does.
const SEnemyDataFromID* GetEnemyDataFromID(int type);
const SEnemyModelFromID* GetEnemyModelFromID(int type);
