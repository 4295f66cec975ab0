// The game-over screens: after a finished game the short one (the title with its music), and
// when the continues ran out the full one, where the players' characters walk the route they
// took on the stage map under a camera looking down, then fall while the camera plays its
// falling move, the map fades and the title comes with its spoken line. Both tell the game
// manager (message 7) once the banks of load type 2 are back.
#include <cmath>
#include <initializer_list>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/fog_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/core/bank_table.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/job_mgr.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/core/upper_links.h"
#include "game/director/game_mgr.h"
#include "game/screens/attract_screens.h"
#include "game/screens/result_screens.h"
#include "game/screens/screens.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_qxshader.h"
#include "sound/ar/ar.h"

namespace {

// Two tasks share one ending here: both reload the type-2 banks and then pass their timer to
// TitleOutroAndEnd, which plays the title out and kills the screen. The full screen runs on phase:
// 1 waits for five banks in Pre, 2 walks, 3 falls. The route task drives phase 2: Main copies its
// position into walkPos, PreOut places camera and characters from that, and MainOut starts the
// fall once the route stops walking. Characters are child tasks that turn and animate themselves,
// while the screen sets their models, motions, positions and visibility. kScreenDataReady gates
// drawing and most of the updating until Pre has built everything.
constexpr int kReadyFlag = 0;
constexpr int kMusicPort = 0;
constexpr int kLightScene = 4;
// The characters: player 0's model 1 of bank 211, player 1's model 0 of bank 213 with the hair
// (213 entry 1) on node 33; every character's second model is bank 221's entry 3.
constexpr int kBody0 = 1, kBody1 = 0, kHair = 1, kHairNode = 33, kSecondModel = 3;
// Motion entries go in pairs, body then second model. Both are read from the character's own body
// bank, although the second model itself lives in another bank.
constexpr int kWalk0 = 10, kWalkSecond0 = 11, kFall0 = 12, kFallSecond0 = 13;
constexpr int kWalk1 = 25, kWalkSecond1 = 26, kFall1 = 27, kFallSecond1 = 30, kFallAlone1 = 28, kFallAloneSecond1 = 29;
constexpr float kWalkOutOfStep = 12.0f;
// Divided by 8192 in TurnTo, these give the share of the remaining angle turned per call: 1536 is
// 3/16, 288 about 3.5 percent.
constexpr int kTurnWalking = 1536, kTurnFalling = 288;
// Where the characters stand beside the route point.
constexpr KfVectorQXGL kStart0 = {-5.5f, 0.0f, 6.0f, 1.0f}, kStart1 = {5.0f, 0.0f, 6.0f, 1.0f};
constexpr KfVectorQXGL kBeside0 = {5.0f, 0.0f, 0.8f, 0.0f}, kBeside1 = {-5.5f, 0.0f, -0.8f, 0.0f};
// The camera looking down on the walk, and after it.
constexpr float kCamHeight = 125.0f, kCamAhead = 38.5f, kCamLead = 32.5f, kCamFollow = 0.125f;
constexpr float kCamFallLead = 44.5f, kCamFallFollow = 0.0625f, kCamMaxZ = 700.0f;
constexpr int kCamFovy = 7645;
// The reload waits until frame 300 of the fall. The sway step of 0.01 makes the sideways drift
// last about 100 calls.
constexpr float kCamReloadFrame = 300.0f, kSwayStep = 0.01f;
constexpr float kTitleLineFrames = 100.0f, kTitleSwitchFrame = 60.0f;
// The spoken line over the title: text 66 of the stage font, voice file 57 of partition 1.
constexpr int kTitleLineText = 66, kTitleLineVoice = (1 << 16) | 57;
constexpr float kTitleLineTime = 360.0f, kTitleLineDelay = 30.0f;
// The map lies in the ground plane.
constexpr int kMapAngleX = 0xC000, kMapAngleY = 0x8000;

bool Paused() { return g_CPauseMgr.IsPause(); }
float Step() { return FrameRateMgr_GetDiffByVcntf(); }
// Each animation exists twice in a scene, once for the wide layout and once for 4:3, so every bank
// number is picked through here.
int Bank(int wide, int narrow) { return ScreenIsWide() ? wide : narrow; }

void Lights() {
    LightMgr_InitLight();
    if (!pLightMgr) return;
    pLightMgr->SetGlobalAmbient(kLightScene, 0.5f, 0.5f, 0.5f, 60.0f);
    const KfVectorQXGL along = {0.0f, 0.0f, 1.0f, 0.0f};
    pLightMgr->SetParallelLight(kLightScene, 0, 1.0f, 1.0f, 1.0f, &along, 1, 60.0f, -1, -1);
}

// The title's leaving animation once past 540 frames; past 600, with the type-2 banks back, the
// game manager hears the game's end and the screen goes.
void TitleOutroAndEnd(MlTask* screen, CCsPlayer* title, float timer, int* outro) {
    // The latch lets the leaving animation start once. Without it the title would be set back to
    // frame 0 on each later call.
    if (!*outro && timer > kGameOverOutroFrames) {
        *outro = 1;
        title->SetAnimBankNo(Bank(2, 5));
        title->SetFrame(0);
        title->SetLoop(false);
        // The title was set up with a looping bank queued behind its opening one; a follower still
        // queued must not take over from the leaving animation.
        title->CancelNextAnimBank();
    }
    // Time alone is not enough: with the flag still down the screen stays up, and the test is
    // repeated on the next call.
    if (timer > kGameOverFrames && JobMgr_GetFlag(kReadyFlag)) {
        GmMgr_NotifyMessage(kGmMsgGameOverDone);
        screen->Kill();
    }
}

bool AllLoaded(std::initializer_list<int> banks) {
    for (int b : banks)
        if (!IsLoadDataBank(b)) return false;
    return true;
}

QbMotion* Motion(int bank, int entry) {
    // The kind is checked before the cast, so an entry holding something else gives null instead
    // of a wrongly typed pointer.
    return DataMgr_GetKind(bank, entry) == kDataMotion ? static_cast<QbMotion*>(DataMgr_GetData(bank, entry)) : nullptr;
}

}  // namespace

// Requests the banks of load type 2 that are not loaded now and uses the job manager's flag as the
// completion mark that TitleOutroAndEnd polls. Banks already in memory are skipped.
void ScreenReloadType2Banks() {
    // The flag is lowered before the first request, so a 1 left from an earlier reload cannot end
    // the screen early.
    if (g_pJobMgr) g_pJobMgr->SetFlag(kReadyFlag, 0);
    for (int bank = 0; bank < kBankCount; ++bank)
        if (DataBankTypeTable[bank].loadType == kBankLoadPowerOn2 && !IsLoadDataBank(bank)) ScreenLoadBank(bank);
    // This has to stay behind the loop: the mark stands for all the requests above it.
    if (g_pJobMgr) g_pJobMgr->SetFlag(kReadyFlag, 1);
    JobMgr_Flush();
}

MlTask* New_GameOver(MlTask* parent) {
    // Player 0's slot decides: anything but -1 gives the short screen. With no player manager the
    // full one is made.
    if (pPlayerMgr && pPlayerMgr->GetNowPlayer(0) != -1) return new CTinyGameOver(parent);
    return new CGameOver(parent);
}

// ---- the short screen ----------------------------------------------------------------------

CTinyGameOver::CTinyGameOver(MlTask* parent)
    : MlTask(parent), timer(0.0f), scene(nullptr), crops(nullptr), textureEntry(-1), outroStarted(0) {
    ScreenLoadBank(kGameOverBank);
    SoundMgr_StreamStop(kMusicPort);
    Lights();
}

// The title is a member and is destroyed only after this body has run, so it has to let go of the
// scene before the scene is deleted. The bank the scene was built from is freed last.
CTinyGameOver::~CTinyGameOver() {
    title.SetCsScene(nullptr);
    delete scene;
    delete crops;
    SoundMgr_StreamStop(kMusicPort);
    ScreenFreeBank(kGameOverBank);
}

// Called again and again until the bank requested in the constructor is in; the flag set at the
// end makes the setup run once.
void CTinyGameOver::Pre() {
    if ((m_flag & kScreenDataReady) || !IsLoadDataBank(kGameOverBank)) return;
    textureEntry = kGameOverTitleTexture;
    scene = CsNewScene(kGameOverBank, kGameOverTitleScene);
    crops = CsNewTextureCrops(kGameOverBank, kGameOverTitleCrops, textureEntry);
    title.Initialize(crops, scene, 0, 1.0f, kCsDefaultPriority);
    title.SetAnimBankNo(Bank(0, 3));
    title.SetFrame(0);
    title.SetNextAnimBank(Bank(1, 4));
    QbQXBuildStandardShader();
    SoundMgr_StreamStart(kMusicPort, kGameOverMusic);
    ArAqsAutoFadeStart(kMusicPort, 4, 1.0f, 0);
    // The reload starts along with the title, so the loading time is hidden behind the 600 frames
    // the screen lasts anyway.
    ScreenReloadType2Banks();
    m_flag |= kScreenDataReady;
}

void CTinyGameOver::Main() {
    if (!(m_flag & kScreenDataReady)) return;
    timer += Step();
    TitleOutroAndEnd(this, &title, timer, &outroStarted);
    ScreenStep(&title);
}

void CTinyGameOver::Draw() {
    if ((m_flag & kScreenDataReady) && ScreenSpriteEnv()) title.Draw(nullptr);
}

// ---- a character ---------------------------------------------------------------------------

CGameOverObj::CGameOverObj(MlTask* parent, int p)
    : MlTask(parent), player(p), visible(1), position{0, 0, 0, 1}, previousPosition{0, 0, 0, 1},
      rootOffset{0, 0, 0, 0}, turnSpeed(kTurnWalking), rotation{0, 0, 0, 0}, targetRotation{0, 0, 0, 0}, body(nullptr),
      bodyMotion(nullptr), second(nullptr), secondMotion(nullptr), motionFrame(0.0f), motionSpeed(1.0f), loop(1),
      noRootOffset(0), hair(nullptr), hairEnabled(0) {}

// Only the duplicated models are destroyed. The motions were taken straight from the bank's data
// and are not this object's to release.
CGameOverObj::~CGameOverObj() {
    for (QbObject3D* o : {body, second, hair})
        if (o) o->Destroy();
}

// Derives the heading from the step between the old and the new position. It only sets the target;
// TurnTo brings the rotation there over several calls.
void CGameOverObj::SetPosAutoRot(const KfVectorQXGL& p) {
    previousPosition = position;
    position = p;
    const float dx = p.x - previousPosition.x, dz = p.z - previousPosition.z;
    // Without movement the last heading is kept, so a character standing still does not swing
    // round to whatever angle a zero step would give.
    if (dx != 0.0f || dz != 0.0f) targetRotation.y = KfArcTan2(dx, dz);
}

void CGameOverObj::SetHairEnable() {
    if (!hair) hair = DataMgr_DuplicateObject3D(kGameOverBody1Bank, kHair);
    hairEnabled = hair != nullptr;
}

// Eases the heading towards its target by the shorter way. Angles are 16 bit, 0x10000 being a full
// turn. From 0xF000 to 0x1000, d is 0x2000; at speed 1536 the step is 1536 * 8192 / 8192 = 1536,
// giving 0xF600.
void CGameOverObj::TurnTo() {
    const int d = (targetRotation.y - rotation.y) & 0xFFFF;
    const int near = turnSpeed / 4;
    // Close to the target, on either side, the angle snaps. The integer step below would otherwise
    // shrink to nothing: at speed 288 a difference of 28 gives 8064 / 8192 = 0 and the turn would
    // never finish.
    if (d <= near || d >= 0x10000 - near) {
        rotation.y = targetRotation.y & 0xFFFF;
        return;
    }
    // Below half a turn the angle grows. Otherwise it shrinks by a share of the other way round,
    // 0x10000 - d.
    if (d < 0x8000)
        rotation.y = (rotation.y + turnSpeed * d / 8192) & 0xFFFF;
    else
        rotation.y = (rotation.y - turnSpeed * (0x10000 - d) / 8192) & 0xFFFF;
}

// Sets both motions and rewinds the frame they share to the body motion's start. A caller wanting
// another start frame must set motionFrame afterwards, as SetWalkingMotion does.
void CGameOverObj::SetMotion(int bodyEntry, int secondEntry) {
    const int bank = player == 0 ? kGameOverBody0Bank : kGameOverBody1Bank;
    bodyMotion = Motion(bank, bodyEntry);
    secondMotion = Motion(bank, secondEntry);
    motionFrame = bodyMotion ? bodyMotion->GetStartMotionFrame() : 0.0f;
    motionSpeed = 1.0f;
    if (body) body->SetMotion(bodyMotion);
    if (second) second->SetMotion(secondMotion);
}

void CGameOverObj::Main() {
    if (Paused() || !(m_flag & kScreenDataReady)) return;
    TurnTo();
    // Turning goes on without a body motion, but there is then no length to run the frame against.
    if (!bodyMotion) return;
    motionFrame += Step() * motionSpeed;
    const float last = bodyMotion->GetMaxMotionFrame();
    // A looping motion goes back to its start frame and drops the overshoot; one played once stays
    // on its last frame, which holds the final pose of the fall.
    if (motionFrame >= last) motionFrame = loop ? bodyMotion->GetStartMotionFrame() : last;
    if (body) body->SetFrameMotion(motionFrame);
    // The second model has no clock of its own, so it cannot drift away from the body.
    if (second) second->SetFrameMotion(motionFrame);
}

// Works out the shift that cancels the forward travel contained in the motion. Node 1's z in model
// space is negated and turned by the character's rotation: with no rotation and z at 3, the offset
// is -3 along z. The route alone then moves a walking character.
void CGameOverObj::MainOut() {
    if (!body || !(m_flag & kScreenDataReady)) return;
    KfMatrixQXGL n;
    body->GetNodeMatrix(&n, 1);
    KfVectorQXGL t = {0.0f, 0.0f, -n.m[14], 0.0f};
    KfMatrixQXGL r;
    KfUnitMatrix(&r);
    KfRotateMatrixXYZ(&r, &r, rotation.x, rotation.y, rotation.z);
    KfCalcVector(&rootOffset, &r, &t);
}

void CGameOverObj::Draw() {
    if (!(m_flag & kScreenDataReady) || !visible || !body) return;
    QbEnv* env = EnvMgr_SetEnv(kEnvGameScene);
    if (!env) return;
    LightMgr_SetLightScene(kLightScene);
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfVectorQXGL at = position;
    // While falling the offset is left out, so the travel in the motion itself becomes visible.
    if (!noRootOffset) at.x += rootOffset.x, at.y += rootOffset.y, at.z += rootOffset.z;
    at.w = 1.0f;
    KfSetMatrixTranslation(&m, &at);
    KfRotateMatrixXYZ(&m, &m, rotation.x, rotation.y, rotation.z);
    body->Draw(&m);
    if (second) second->Draw(&m);
    if (hair && hairEnabled) {
        KfMatrixQXGL node, h;
        body->GetNodeMatrix(&node, kHairNode);
        // The node's matrix is relative to the model, so it is combined with the character's world
        // matrix to keep the hair on the head as the body moves and turns.
        KfMulMatrix4x3(&h, &node, &m);
        hair->Draw(&h);
    }
}

// ---- the full screen -----------------------------------------------------------------------

CGameOver::CGameOver(MlTask* parent)
    : MlTask(parent), timer(0.0f), characters(), route(nullptr), cameraMotion(nullptr), phase(1), mapScene(nullptr),
      titleScene(nullptr), mapCrops(nullptr), titleCrops(nullptr), walkPos{0, 0, 0, 1}, cameraZ(0.0f), banksReloaded(0),
      titleOutro(0), swayAmplitude(0.0f), swayPhase(0.0f), subtitleQueued(0) {
    // The constructor only requests the banks and creates the child tasks. Models, scenes and
    // motions have to wait for Pre, when the data is there.
    FogMgr_FogOff();
    for (int bank : {kGameOverBank, kGameOverCameraBank, kGameOverSecondBank, kGameOverBody0Bank, kGameOverBody1Bank})
        ScreenLoadBank(bank);
    SoundMgr_StreamStop(kMusicPort);
    characters[0] = new CGameOverObj(this, 0);
    characters[1] = new CGameOverObj(this, 1);
    route = new CGameOverRoute(this);
    if (g_CamMgr) g_CamMgr->SetCam(EnvMgr_GetEnvPtr(kEnvGameScene), kGameOverCamera);
    Lights();
}

// Follows the same order as the short screen: players let go, scenes and crops are deleted, and
// the banks under them go last.
CGameOver::~CGameOver() {
    if (route) route->Kill();
    map.SetCsScene(nullptr);
    title.SetCsScene(nullptr);
    delete mapScene;
    delete titleScene;
    delete mapCrops;
    delete titleCrops;
    SoundMgr_StreamStop(kMusicPort);
    for (int bank : {kGameOverBank, kGameOverCameraBank, kGameOverSecondBank, kGameOverBody0Bank, kGameOverBody1Bank})
        ScreenFreeBank(bank);
}

void CGameOver::Pre() {
    // The phase is the once-only guard here: it leaves 1 at the end of the setup and does not
    // return to it.
    if (phase != 1 ||
        !AllLoaded({kGameOverBank, kGameOverCameraBank, kGameOverBody0Bank, kGameOverBody1Bank, kGameOverSecondBank}))
        return;
    const int bodies[2][2] = {{kGameOverBody0Bank, kBody0}, {kGameOverBody1Bank, kBody1}};
    const KfVectorQXGL starts[2] = {kStart0, kStart1};
    for (int i = 0; i < 2; ++i) {
        CGameOverObj* c = characters[i];
        c->body = DataMgr_DuplicateObject3D(bodies[i][0], bodies[i][1]);
        c->second = DataMgr_DuplicateObject3D(kGameOverSecondBank, kSecondModel);
        c->position = c->previousPosition = starts[i];
        // Each character's own Main, MainOut and Draw stay idle until this flag is set, so its
        // models come first.
        c->m_flag |= kScreenDataReady;
    }
    characters[1]->SetHairEnable();
    SetWalkingMotion();
    mapScene = CsNewScene(kGameOverBank, kGameOverMapScene);
    mapCrops = CsNewTextureCrops(kGameOverBank, kGameOverMapCrops, kGameOverMapTexture);
    map.Initialize(mapCrops, mapScene, 0, 1.0f, kCsDefaultPriority);
    titleScene = CsNewScene(kGameOverBank, kGameOverTitleScene);
    titleCrops = CsNewTextureCrops(kGameOverBank, kGameOverTitleCrops, kGameOverTitleTexture);
    // The title gets 0.0 here where the map gets 1.0; Main raises its speed to 1.0 together with
    // the spoken line.
    title.Initialize(titleCrops, titleScene, 0, 0.0f, kCsDefaultPriority);
    title.SetAnimBankNo(Bank(0, 3));
    title.SetNextAnimBank(Bank(1, 4));
    const int alone = PlMgr_GetUntilPlayer();
    // The camera's falling move depends on who is left: player 0 alone, player 1 alone, or any
    // other value for both.
    const int motion = alone == 0 ? kGameOverCameraPlayer0 : alone == 1 ? kGameOverCameraPlayer1 : kGameOverCameraBoth;
    cameraMotion = DataMgr_GetKind(kGameOverCameraBank, motion) == kDataCameraMotion
                       ? static_cast<QbCameraMotion*>(DataMgr_GetData(kGameOverCameraBank, motion))
                       : nullptr;
    QbQXBuildStandardShader();
    route->m_flag |= kScreenDataReady;
    route->CreateRouteList();
    // MainOut takes a route that is not walking in phase 2 as the end of the walk, so walking has
    // to start before the phase changes.
    route->StartWalking();
    phase = 2;
    m_flag |= kScreenDataReady;
}

void CGameOver::SetWalkingMotion() {
    CGameOverObj* a = characters[0];
    CGameOverObj* b = characters[1];
    a->SetMotion(kWalk0, kWalkSecond0);
    b->SetMotion(kWalk1, kWalkSecond1);
    // This comes after SetMotion, which rewinds the frame. Starting at 12 keeps the two walk
    // cycles from running in step.
    b->motionFrame = kWalkOutOfStep;
    for (CGameOverObj* c : characters) {
        c->loop = 1;
        c->noRootOffset = 0;
        c->turnSpeed = kTurnWalking;
    }
}

// Switches both characters to motions played once, with their own travel and a slower turn. Player
// 1 has a separate pair for falling alone.
void CGameOver::SetFallingMotion() {
    characters[0]->SetMotion(kFall0, kFallSecond0);
    if (PlMgr_GetUntilPlayer() == 1)
        characters[1]->SetMotion(kFallAlone1, kFallAloneSecond1);
    else
        characters[1]->SetMotion(kFall1, kFallSecond1);
    for (CGameOverObj* c : characters) {
        c->loop = 0;
        c->noRootOffset = 1;
        c->turnSpeed = kTurnFalling;
    }
    SoundMgr_StreamStart(kMusicPort, kGameOverMusic);
    // From here the timer counts from the start of the fall, so the spoken line at 100 and the
    // leaving and end times are all measured from this point.
    timer = 0.0f;
}

void CGameOver::StartFalling() {
    if (cameraMotion) cameraMotion->SetFrame(0.0f);
    // Both turn back to heading 0, gradually, because only the target is changed.
    for (CGameOverObj* c : characters) c->targetRotation = {0, 0, 0, 0};
    route->EnableFade();
    SetFallingMotion();
    // The camera stood at x 0 during the walk. The walk's final x becomes the distance it drifts
    // sideways to reach the characters.
    swayAmplitude = walkPos.x;
    swayPhase = 0.0f;
    title.SetFrame(0);
    title.SetAnimBankNo(Bank(0, 3));
}

// Steers the camera in two ways: until the fall it follows the walk from straight above, and in
// phase 3 it plays the camera motion shifted to where the walk ended. It also starts the bank
// reload and moves the title on to its looping bank.
void CGameOver::CameraCtrl() {
    QbCamera* c = CamMgr_GetCameraPtr(kGameOverCamera);
    if (!c) return;
    if (phase != 3) {
        // Closes an eighth of the gap to walkPos.z - 32.5 per call. With cameraZ 0 and the walk at
        // z 100 the gap is 67.5, so the camera moves 8.4375.
        cameraZ -= (kCamLead + cameraZ - walkPos.z) * kCamFollow;
        // The limits keep the view on the map: at the start of the route the goal would be
        // negative, and the camera waits at 0 instead.
        cameraZ = cameraZ < 0.0f ? 0.0f : cameraZ > kCamMaxZ ? kCamMaxZ : cameraZ;
        c->SetPosition(0.0f, kCamHeight, cameraZ + kCamAhead);
        // The tiny z difference keeps the line of sight from being exactly vertical.
        c->SetTarget(0.0f, 0.0f, cameraZ + kCamAhead + 0.001f);
        c->SetRoll(0);
        c->SetQXFovy(kCamFovy);
        c->SetQXZNear(1.0f);
        c->SetQXZFar(4096.0f);
        return;
    }
    cameraZ -= (kCamFallLead + cameraZ - walkPos.z) * kCamFallFollow;
    if (cameraMotion) {
        cameraMotion->AddFrame(Step());
        // The latch keeps the reload to a single request. The branch without a camera motion
        // measures the same 300 frames on the timer.
        if (!banksReloaded && cameraMotion->GetFrame() > kCamReloadFrame) {
            ScreenReloadType2Banks();
            banksReloaded = 1;
        }
        c->ExecMotion(cameraMotion, 1);
    } else if (!banksReloaded && timer > kCamReloadFrame) {
        ScreenReloadType2Banks();
        banksReloaded = 1;
    }
    swayPhase = swayPhase + kSwayStep < 1.0f ? swayPhase + kSwayStep : 1.0f;
    // A quarter sine wave over the phase: at 0.5 the angle is 8192, the sine about 0.707, so a
    // walk ending at x 20 has the camera at about 14.1. The shift follows ExecMotion because it
    // moves the pose the motion has just set.
    c->TranslateX(KfSin(int(swayPhase * 16384.0f)) * swayAmplitude);
    c->TranslateZ(cameraZ + kCamAhead);
    if (title.GetAnimBankNo() == Bank(0, 3) && title.GetFrame() > kTitleSwitchFrame) {
        title.SetAnimBankNo(Bank(1, 4));
        title.SetFrame(0);
    }
}

// Places the camera and, during the walk, the two characters on either side of the route point. In
// phase 3 they keep their last position and visibility.
void CGameOver::PreOut() {
    if (Paused()) return;
    CameraCtrl();
    if (phase == 3 || !(m_flag & kScreenDataReady)) return;
    const KfVectorQXGL at0 = {walkPos.x + kBeside0.x, 0.0f, walkPos.z + kBeside0.z, 1.0f};
    const KfVectorQXGL at1 = {walkPos.x + kBeside1.x, 0.0f, walkPos.z + kBeside1.z, 1.0f};
    characters[0]->SetPosAutoRot(at0);
    characters[1]->SetPosAutoRot(at1);
    const int alone = PlMgr_GetUntilPlayer();
    // A lone survivor walks alone: value 0 hides character 1, value 1 hides character 0, and any
    // other value shows both.
    characters[0]->visible = alone != 1;
    characters[1]->visible = alone != 0;
}

void CGameOver::Main() {
    if (Paused() || !(m_flag & kScreenDataReady)) return;
    timer += Step();
    if (phase == 2) route->GetWalkingPos(&walkPos);
    if (phase == 3) {
        // The speed test doubles as a check that the title has not been released yet.
        if (!subtitleQueued && timer > kTitleLineFrames && title.GetSpeed() < 1.0f) {
            subtitleQueued = 1;
            title.SetSpeed(1.0f);
            STMgr_QueueText(0, kTitleLineText, kTitleLineTime, kTitleLineDelay, kTitleLineVoice);
        }
        TitleOutroAndEnd(this, &title, timer, &titleOutro);
    }
    // Only the map is stepped here; the title is stepped in Draw.
    ScreenStep(&map);
}

// The one place where the walk turns into the fall. The phase changes after StartFalling, so
// CameraCtrl finds the sway and the camera motion already reset.
void CGameOver::MainOut() {
    if (Paused() || phase != 2 || route->walking) return;
    StartFalling();
    phase = 3;
}

void CGameOver::Draw() {
    if (!(m_flag & kScreenDataReady)) return;
    if (QbEnv* env = EnvMgr_SetEnv(kEnvGameScene)) {
        LightMgr_SetLightScene(kLightScene);
        KfMatrixQXGL m;
        KfUnitMatrix(&m);
        KfRotateMatrixXYZ(&m, &m, kMapAngleX, kMapAngleY, 0);
        env->SetCurrentMatrix(&m);
        // The route's fade value scales red, green and blue alike, darkening the map while its
        // alpha stays as it was.
        map.SetColor(route->fade, route->fade, route->fade, map.GetColorA());
        if (map.drawFlag) map._DrawProcess(kCsDrawModel, nullptr);
        KfUnitMatrix(&m);
        // The environment keeps its matrix, so the rotation is taken back before anything else
        // draws with it.
        env->SetCurrentMatrix(&m);
    }
    if (phase == 3 && ScreenSpriteEnv()) {
        ScreenStep(&title);
        title.Draw(nullptr);
    }
}
