// Event scripts as data: the opcode and keyword numbers, the script table rows of the stage
// groups and the extra scripts, and the builder the program's own scripts are written with.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

enum EventOpcode : int32_t {
    EVENT_STOP = 0, EVENT_SCENEINIT = 1, EVENT_SELECTINIT = 2, EVENT_END = 3, EVENT_CLEARSTAGE = 4,
    EVENT_LOADBANK = 5, EVENT_FREEBANK = 6, EVENT_LOADSTAGEBANKS = 7, EVENT_FLUSHJOBS = 8, EVENT_BGCLEAR = 10,
    EVENT_BGMODELADD = 11, EVENT_BGMODELADDPASS1 = 12, EVENT_BGCHANGETEXMODELADD = 13, EVENT_BGSETADD = 14,
    EVENT_BGULFREXIADATA = 15, EVENT_BGULFREXIAADD = 16, EVENT_BGULFREXIACLEAR = 17, EVENT_BGSORTGROUP = 18,
    EVENT_REFLECTSTART = 19, EVENT_REFLECTFINISH = 20, EVENT_REFLECTCHANGE = 21, EVENT_REFLECTDRAW = 22,
    EVENT_UFRPLAYMESSAGE = 24, EVENT_UFRPLAYCREATE = 25, EVENT_UFRPLAYKILL = 26, EVENT_AMBIENT = 27,
    EVENT_LIGHTSET = 28, EVENT_LIGHTUNIFORM = 29, EVENT_LIGHTUNIFORMALL = 30, EVENT_FOGSET = 31,
    EVENT_FOGOFF = 32, EVENT_SUBTITLESETUP = 33, EVENT_NOP34 = 34, EVENT_SUBTITLE = 35,
    EVENT_SUBTITLERESTORE = 36, EVENT_HOLDON = 37, EVENT_HOLDOFF = 38, EVENT_SELECTON = 39,
    EVENT_SELECTOFF = 40, EVENT_SWTALKON = 41, EVENT_SWTALKOFF = 42, EVENT_STAGESPRITE = 43,
    EVENT_SETVALUE = 46, EVENT_CAMMOTION = 47, EVENT_CAMCTRLMODE = 48, EVENT_CAMSHAKE = 49,
    EVENT_CAMCHANGEFRAMES = 50, EVENT_CAMMOTIONFRAME = 51, EVENT_CAMENEMYLOCK = 52, EVENT_SAVERANK = 53,
    EVENT_LASTBOSS = 54, EVENT_BOSSSTAGE = 55, EVENT_BOSSSTAGEPARAM = 56, EVENT_CHANGESCENE = 57,
    EVENT_NEXTSCENE = 58, EVENT_ENDEVENT = 59, EVENT_WAIT = 60, EVENT_ATTACKLOCK = 61, EVENT_ATTACKUNLOCK = 62,
    EVENT_CATCHPLAYER = 63, EVENT_RELEASEPLAYER = 64, EVENT_SWINGRATE = 65, EVENT_PLAYERSHAKE = 66,
    EVENT_DAMAGEPLAYER = 67, EVENT_PLAYERMESSAGE10 = 68, EVENT_PLAYERMESSAGE11 = 69, EVENT_IF = 70,
    EVENT_ELSEIF = 71, EVENT_ELSE = 72, EVENT_ENDIF = 73, EVENT_LOOPSTART = 74, EVENT_LOOPEND = 75,
    EVENT_ZAKOCREATE = 76, EVENT_ZAKOKILL = 77, EVENT_ZAKOKILLBACK = 78, EVENT_ENEMYSTATEALL = 79,
    EVENT_ENEMYMODEALL = 80, EVENT_ENEMYEVTMESSAGE = 81, EVENT_BOSSCREATE = 82, EVENT_BOSSKILL = 83,
    EVENT_SETTAIGUNSE = 84, EVENT_ARTICLECREATE = 85, EVENT_ARTICLEDESTROY = 86, EVENT_ARTICLEMESSAGE = 87,
    EVENT_ARTICLESETPARAM = 88, EVENT_ARTICLEMESSAGERANDOM = 89, EVENT_ARTICLESETITEMULFREXIA = 90,
    EVENT_MULTIARTICLEBEGIN = 91, EVENT_ARTICLECREATEMULTIEND = 92, EVENT_MULTIARTICLEPART = 93,
    EVENT_TELOPCREATE = 94, EVENT_TELOPDESTROY = 95, EVENT_SOUNDREQUEST = 96, EVENT_BGMREQUEST = 97,
    EVENT_BGMSTOP = 98, EVENT_LOOPSOUNDREQUEST = 99, EVENT_LOOPSOUNDSTOP = 100, EVENT_WAITCAMFRAME = 102,
    EVENT_WHITEOUT = 103, EVENT_WHITEIN = 104, EVENT_BLACKOUT = 105, EVENT_BLACKIN = 106,
    EVENT_FADECLEAR = 107, EVENT_CREATEBGCOLLISION = 108, EVENT_DESTROYBGCOLLISION = 109,
    EVENT_DESTROYBGCOLLISIONALL = 110, EVENT_SETENEMYCOLLISION = 111, EVENT_NOP112 = 112,
    EVENT_SETSUBWEAPONCOLLISION = 113, EVENT_NOP114 = 114, EVENT_ENABLESUBWEAPON = 115,
    EVENT_SCREENEFFECTON = 116, EVENT_SCREENEFFECTOFF = 117, EVENT_SCREENEFFECTONINTER = 118,
    EVENT_SCREENEFFECTOFFINTER = 119, EVENT_SHADOWON = 120, EVENT_SHADOWOFF = 121,
    EVENT_SETENEMYULFREXIA = 122, EVENT_DESTROYENEMYULFREXIA = 123, EVENT_PASSCHECKPOINT = 124,
    EVENT_SETSUBCHECKPOINTCOUNT = 125, EVENT_PASSSUBCHECKPOINT = 126, EVENT_SETTEXTURELODBIAS = 127,
    EVENT_SETFRAMERATE = 128, EVENT_SETEXTRASERVEREXEC = 129, EVENT_SETCREDITDISP = 130,
    EVENT_SHOWSERIALID = 131, EVENT_DECIDEENDINGPATTERN = 132, EVENT_MOVIELOAD = 133,
    EVENT_MOVIELOADNEXT = 134, EVENT_MOVIEPLAY = 135, EVENT_MOVIEPAUSE = 136, EVENT_MOVIERELEASE = 137,
    EVENT_EFFECTOFF = 138, EVENT_OPCODE_LAST = 138,
};

// Keywords.
enum : int32_t {
    kEvOn = 258, kEvOff = 259,
    kEvWaitJobs = 261, kEvWaitTelop = 262, kEvWaitUfrPlay = 263, kEvWaitEnemyLookBoss = 264,
    kEvWaitEnemy = 265, kEvWaitTime = 269, kEvValue = 270, kEvWaitBossStage = 271,
    kEvWaitBossStageEnd = 272, kEvWaitMovie = 277,
    kEvRouteAny = 290, kEvRouteFirst = 291, kEvRouteLast = 293, kEvCut = 294,
    kEvCondStruggle = 316, kEvCondLanguage = 319, kEvCondRegion = 320, kEvCondRank = 321, kEvCondBlood = 322,
    kEvCondItems = 323, kEvCondEnding = 324, kEvCondOneCoin = 325,
    kEvLodBg = 312, kEvLodEnemy = 313,
    // Waits on the camera and the players.
    kEvWaitEnemyFar = 267, kEvWaitCatch = 273, kEvWaitCamInterp = 274, kEvWaitPlayers = 275,
    kEvWaitTimeOrEnemy = 276,
    kEvCatchLoops = 278, kEvCatchTime = 279, kEvCatchCamFrame = 280,
    // Camera motion frames; enemy-lock camera parameters.
    kEvCamFrame = 280, kEvCamLastFrame = 281,
    kEvLockRotLimit = 282, kEvLockSpeed = 283, kEvLockLength = 284, kEvLockLookBoss = 285, kEvLockEnemyTarget = 286,
    // Light set kinds.
    kEvLightOff = 299, kEvLightParallel = 300, kEvLightParallelAngles = 301, kEvLightParallelFrom = 302,
    kEvLightParallelFromAngles = 303, kEvLightPoint = 304, kEvLightMotion = 305, kEvLightExtraType = 306,
    kEvLightMotionExtra = 307,
    // Light uniform sets; screen effects.
    kEvUniform1 = 308, kEvUniform2 = 309, kEvGlare = 310, kEvMono = 311,
};

// The actor commands' keywords: the boss stage's start, next block and finish; a zako made
// always or only with two players; the swing rate's literal, saved value (event value 3) and
// current rate.
enum : int32_t {
    kEvBossStageStart = 287, kEvBossStageNext = 288, kEvBossStageFinish = 289,
    kEvZakoAlways = 296, kEvZakoTwoPlayers = 297,
    kEvSwingLiteral = 316, kEvSwingSaved = 317, kEvSwingRate = 318,
};

// The three index sections of a script.
constexpr int kEventIndexEntries = 3;
constexpr int kEventSectionBody = 2;

// One row of a script table: the script's words, its index (kind, word offset) and the number
// of index entries.
struct EVENT_TABLE_ROW {
    const int32_t* script;
    const int32_t (*index)[2];
    int32_t count;
};

// The stage groups (stage 0 to 6) with their row counts, and the extra rows (tutorial,
// advertise, ending).
constexpr int kEventStageGroups = 7;
extern const EVENT_TABLE_ROW* const g_EventData[kEventStageGroups];
extern const int g_EventDataRows[kEventStageGroups];
constexpr int kEventExtraRows = 3;
extern const EVENT_TABLE_ROW* const g_ExtraEventData;

// Writes records; Body() marks where the scene body (index section 2) starts.
class EventScriptBuilder {
public:
    EventScriptBuilder& Op(int32_t opcode, std::initializer_list<int32_t> payload = {});
    EventScriptBuilder& OpF(int32_t opcode, std::initializer_list<float> payload);
    EventScriptBuilder& Body();
    // The words and the index of what was written.
    std::vector<int32_t> words;
    int32_t index[kEventIndexEntries][2] = {{0, 0}, {1, 0}, {2, 0}};
};

// A float payload word, and the float a payload word holds.
int32_t EventFloatWord(float v);
float EventWordFloat(int32_t w);
