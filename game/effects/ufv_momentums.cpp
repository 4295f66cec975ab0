// The game's command registry set-up: every command class the game plays, registered in one
// fixed order. The effect kernel's own classes are found by their kind id; a drawing or game
// command's row names its class's factory once that command is built (until then the call is
// refused, as a null factory is).
#include "game/effects/ufv_mgr.h"

#include "game/effects/kov4ufm_getobject.h"
#include "game/effects/kov4ufm_light.h"
#include "game/effects/kov4ufm_scene_set.h"
#include "game/effects/ufm_blur_belt2.h"
#include "game/effects/ufm_camera_no_aspect_motion_set.h"
#include "game/effects/ufm_post_effect.h"
#include "game/effects/ufm_scratch.h"
#include "game/effects/ufm_tex_screen_2.h"
#include "game/effects/ufm_texture_copy.h"
#include "game/effects/ufm_texture_swap.h"
#include "utility/ulfrex/momentum/ufm_billboard_tail.h"
#include "utility/ulfrex/momentum/ufm_blur_belt.h"
#include "utility/ulfrex/momentum/ufm_contact_lens.h"
#include "utility/ulfrex/momentum/ufm_lens_flare.h"
#include "utility/ulfrex/momentum/ufm_line_ex.h"
#include "utility/ulfrex/momentum/ufm_momentums.h"
#include "utility/ulfrex/momentum/ufm_particle_billboard_ex.h"
#include "utility/ulfrex/momentum/ufm_particle_billboard_nd.h"
#include "utility/ulfrex/momentum/ufm_particle_billboard_pv.h"
#include "utility/ulfrex/momentum/ufm_sparkling_tail.h"
#include "utility/ulfrex/momentum/ufm_tex_screen.h"
#include "utility/ulfrex/momentum/ufm_thunder.h"
#include "utility/ulfrex/ufk_momserver.h"

namespace {

// Builds the table of command registrations as constant data and plays it, row by row, into the
// registry that the manager's constructor hands over. Value rows carry no functions of their own:
// their factory and id function are looked up by kind id in the effect kernel's list at
// registration time. Drawing and game rows carry both pointers in the table and pass them on
// unchanged. The same table can also be read from outside as a pointer and a count, so a reader
// sees exactly the rows and the order that registration uses. The three short constants only keep
// the rows narrow.
constexpr int kValue = kUfvMomValue, kDrawing = kUfvMomDrawing, kGame = kUfvMomGame;

// 121 calls; the second calls for 9 and 21 repeat a class registered already.
const UfvMomentumCall kCalls[] = {
    // Translation
    {0, "_ufmTranslateNormal", kValue, nullptr, nullptr},
    {1, "_ufmTranslateAdd", kValue, nullptr, nullptr},
    {2, "_ufmTranslateAccel", kValue, nullptr, nullptr},
    {3, "_ufmTranslateRandomNormal", kValue, nullptr, nullptr},
    {4, "_ufmTranslateRandomAdd", kValue, nullptr, nullptr},
    {5, "_ufmTranslateRandomAccel", kValue, nullptr, nullptr},
    {6, "_ufmTranslateSin", kValue, nullptr, nullptr},
    {7, "_ufmTranslateRandomSin", kValue, nullptr, nullptr},
    {8, "_ufmTranslateGoal", kValue, nullptr, nullptr},
    {9, "_ufmTranslateSpline", kValue, nullptr, nullptr},
    {10, "_ufmTranslateAddGoal", kValue, nullptr, nullptr},
    {11, "_ufmTranslateRandomGoal", kValue, nullptr, nullptr},
    {9, "_ufmTranslateSpline", kValue, nullptr, nullptr},  // again: refused
    {810001, "_ufmTranslateWrap", kValue, nullptr, nullptr},
    {5080, "_ufmTranslateErase", kGame, UfkMomSetUp<_ufmTranslateErase>,
     _ufmTranslateErase::GetId},
    // Rotation
    {21, "_ufmRotateAdd", kValue, nullptr, nullptr},
    {20, "_ufmRotateNormal", kValue, nullptr, nullptr},
    {21, "_ufmRotateAdd", kValue, nullptr, nullptr},  // again: refused
    {22, "_ufmRotateAccel", kValue, nullptr, nullptr},
    {23, "_ufmRotateRandomNormal", kValue, nullptr, nullptr},
    {24, "_ufmRotateRandomAdd", kValue, nullptr, nullptr},
    {25, "_ufmRotateRandomAccel", kValue, nullptr, nullptr},
    {26, "_ufmRotateSin", kValue, nullptr, nullptr},
    {27, "_ufmRotateRandomSin", kValue, nullptr, nullptr},
    {28, "_ufmRotateGoal", kValue, nullptr, nullptr},
    {29, "_ufmRotateRandomGoal", kValue, nullptr, nullptr},
    {30, "_ufmRotateAddGoal", kValue, nullptr, nullptr},
    {31, "_ufmRotateErase", kValue, nullptr, nullptr},
    // Scale
    {41, "_ufmScaleAdd", kValue, nullptr, nullptr},
    {42, "_ufmScaleAccel", kValue, nullptr, nullptr},
    {50, "_ufmScaleAddGoal", kValue, nullptr, nullptr},
    {48, "_ufmScaleGoal", kValue, nullptr, nullptr},
    {40, "_ufmScaleNormal", kValue, nullptr, nullptr},
    {45, "_ufmScaleRandomAccel", kValue, nullptr, nullptr},
    {44, "_ufmScaleRandomAdd", kValue, nullptr, nullptr},
    {49, "_ufmScaleRandomGoal", kValue, nullptr, nullptr},
    {43, "_ufmScaleRandomNormal", kValue, nullptr, nullptr},
    {47, "_ufmScaleRandomSin", kValue, nullptr, nullptr},
    {46, "_ufmScaleSin", kValue, nullptr, nullptr},
    // Placement
    {60, "_ufmPlaceFanShaped", kValue, nullptr, nullptr},
    {61, "_ufmPlaceLineShaped", kValue, nullptr, nullptr},
    {62, "_ufmPlaceSelectLocation", kValue, nullptr, nullptr},
    {63, "_ufmPlacePolygonShaped", kValue, nullptr, nullptr},
    // Camera
    {450, "_ufmCameraPosition", kValue, nullptr, nullptr},
    {451, "_ufmCameraTarget", kValue, nullptr, nullptr},
    {452, "_ufmCameraRoll", kValue, nullptr, nullptr},
    {150, "_ufmTurnCamera", kValue, nullptr, nullptr},
    {612, "_ufmCameraContactLens", kDrawing, UfkMomSetUp<_ufmCameraContactLens>, _ufmCameraContactLens::GetId},
    // UV and lights
    {300, "_ufmUvScrollByCameraDirection", kValue, nullptr, nullptr},
    {370, "_ufmPointLightDirect", kValue, nullptr, nullptr},
    {371, "_kov4ufmParallelLightDirect", kGame, UfkMomSetUp<_kov4ufmParallelLightDirect>,
     _kov4ufmParallelLightDirect::GetId},
    {372, "_kov4ufmAmbientLightDirect", kGame, UfkMomSetUp<_kov4ufmAmbientLightDirect>,
     _kov4ufmAmbientLightDirect::GetId},
    {373, "_ufmSpecularLightDirect", kValue, nullptr, nullptr},
    {374, "_ufmLightIDSetDirect", kValue, nullptr, nullptr},
    {602, "_ufmDetachCoordinate", kValue, nullptr, nullptr},
    {302, "_ufmUvScrollSin", kValue, nullptr, nullptr},
    {301, "_ufmUvScrollNormal", kValue, nullptr, nullptr},
    {303, "_ufmUvSet", kValue, nullptr, nullptr},
    // Fog
    {401, "_ufmFogSet", kValue, nullptr, nullptr},
    {400, "_kov4ufmFogSetR", kGame, UfkMomSetUp<_kov4ufmFogSetR>,
     _kov4ufmFogSetR::GetId},
    // Material colour
    {200, "_ufmMaterialColorNormal", kValue, nullptr, nullptr},
    {201, "_ufmMaterialColorSin", kValue, nullptr, nullptr},
    {202, "_ufmMaterialColorRandomNormal", kValue, nullptr, nullptr},
    {203, "_ufmMaterialColorRandomSin", kValue, nullptr, nullptr},
    {204, "_ufmMaterialColorGoal", kValue, nullptr, nullptr},
    {205, "_ufmMaterialColorRandomGoal", kValue, nullptr, nullptr},
    {206, "_ufmMaterialColorSetByCamDist", kValue, nullptr, nullptr},
    {207, "_ufmMaterialColorSetByCamDire", kValue, nullptr, nullptr},
    // Motion
    {502, "_ufmMotionFrameSet", kValue, nullptr, nullptr},
    {500, "_ufmMotionSet", kValue, nullptr, nullptr},
    {501, "_ufmModelMotionSet", kValue, nullptr, nullptr},
    {5000, "_ufmCameraNoAspectMotionSet", kGame, UfkMomSetUp<_ufmCameraNoAspectMotionSet>,
     _ufmCameraNoAspectMotionSet::GetId},
    // Particles, trails, lines and screen textures
    {101, "_ufmParticleBillboardEx", kDrawing, UfkMomSetUp<_ufmParticleBillboardEx>, _ufmParticleBillboardEx::GetId},
    {103, "_ufmParticleBillboardPV", kDrawing, UfkMomSetUp<_ufmParticleBillboardPV>, _ufmParticleBillboardPV::GetId},
    {106, "_ufmParticleBillboardND", kDrawing, UfkMomSetUp<_ufmParticleBillboardND>, _ufmParticleBillboardND::GetId},
    {120, "_ufmBlurBelt", kDrawing, UfkMomSetUp<_ufmBlurBelt>, _ufmBlurBelt::GetId},
    {105, "_ufmSparklingTail", kDrawing, UfkMomSetUp<_ufmSparklingTail>, _ufmSparklingTail::GetId},
    {122, "_ufmBillboardTail", kDrawing, UfkMomSetUp<_ufmBillboardTail>, _ufmBillboardTail::GetId},
    {611, "_ufmTexScreen", kDrawing, UfkMomSetUp<_ufmTexScreen>, _ufmTexScreen::GetId},
    {5021, "_ufmTexScreen_2", kGame, UfkMomSetUp<_ufmTexScreen_2>, _ufmTexScreen_2::GetId},
    {5022, "_ufmTexScreenP", kGame, UfkMomSetUp<_ufmTexScreenP>, _ufmTexScreenP::GetId},
    {102, "_ufmLineEx", kDrawing, UfkMomSetUp<_ufmLineEx>, _ufmLineEx::GetId},
    // Model, textures, screen and time
    {230, "_ufmModelSet", kValue, nullptr, nullptr},
    {250, "_ufmTextureSurfaceAnimation", kValue, nullptr, nullptr},
    {253, "_ufmTextureSurfaceAnimationEasy", kValue, nullptr, nullptr},
    {256, "_ufmTextureSet", kValue, nullptr, nullptr},
    {251, "_ufmTexturePatternAnimation", kValue, nullptr, nullptr},
    {254, "_ufmTexturePatternAnimationEasy", kValue, nullptr, nullptr},
    {255, "_ufmTextureListAnimation", kValue, nullptr, nullptr},
    {550, "_ufmScreenPerspective", kValue, nullptr, nullptr},
    {650, "_ufmTimeRate", kValue, nullptr, nullptr},
    {600, "_ufmThunder", kDrawing, UfkMomSetUp<_ufmThunder>, _ufmThunder::GetId},
    {613, "_ufmLensFlare", kDrawing, UfkMomSetUp<_ufmLensFlare>, _ufmLensFlare::GetId},
    {607, "_ufmBackgroundColorSet", kValue, nullptr, nullptr},
    // Parameter senders
    {702, "_ufmSendParamAccel", kValue, nullptr, nullptr},
    {701, "_ufmSendParamAdd", kValue, nullptr, nullptr},
    {709, "_ufmSendParamAddGoal", kValue, nullptr, nullptr},
    {712, "_ufmSendParamEqualSpace", kValue, nullptr, nullptr},
    {708, "_ufmSendParamGoal", kValue, nullptr, nullptr},
    {700, "_ufmSendParamNormal", kValue, nullptr, nullptr},
    {706, "_ufmSendParamRandomAccel", kValue, nullptr, nullptr},
    {705, "_ufmSendParamRandomAdd", kValue, nullptr, nullptr},
    {711, "_ufmSendParamRandomGoal", kValue, nullptr, nullptr},
    {704, "_ufmSendParamRandomNormal", kValue, nullptr, nullptr},
    {707, "_ufmSendParamRandomSin", kValue, nullptr, nullptr},
    {703, "_ufmSendParamSin", kValue, nullptr, nullptr},
    {710, "_ufmSendParamSpline", kValue, nullptr, nullptr},
    // Game light, texture, post-effect, object, shadow, uniform and scratch commands
    {351, "_kov4lightvector", kGame, _kov4lightvector::SetUp,
     _kov4lightvector::GetId},
    {352, "_kov4lightcolor", kGame, _kov4lightcolor::SetUp,
     _kov4lightcolor::GetId},
    {350, "_kov4lightset", kGame, _kov4lightset::SetUp,
     _kov4lightset::GetId},
    {353, "_kov4lightrange", kGame, _kov4lightrange::SetUp,
     _kov4lightrange::GetId},
    {810003, "_ufmTextureSwap", kGame, UfkMomSetUp<_ufmTextureSwap>, _ufmTextureSwap::GetId},
    {810004, "_ufmTextureCopy", kGame, UfkMomSetUp<_ufmTextureCopy>, _ufmTextureCopy::GetId},
    {810008, "_ufmPostEffect", kGame, UfkMomSetUp<_ufmPostEffect>, _ufmPostEffect::GetId},
    {5001, "_kov4ufmPostEffect2", kGame, UfkMomSetUp<_kov4ufmPostEffect2>,
     _kov4ufmPostEffect2::GetId},
    {5031, "_ufmBlurBelt2", kGame, UfkMomSetUp<_ufmBlurBelt2>, _ufmBlurBelt2::GetId},
    {5002, "_kov4ufmKov4getobject", kGame, UfkMomSetUp<_kov4ufmKov4getobject>,
     _kov4ufmKov4getobject::GetId},
    {5003, "_kov4ufmShadowSet", kGame, UfkMomSetUp<_kov4ufmShadowSet>,
     _kov4ufmShadowSet::GetId},
    {5004, "_kov4ufmShadowCtrl", kGame, UfkMomSetUp<_kov4ufmShadowCtrl>,
     _kov4ufmShadowCtrl::GetId},
    {5008, "_kov4ufmUserUniformSet", kGame, UfkMomSetUp<_kov4ufmUserUniformSet>,
     _kov4ufmUserUniformSet::GetId},
    {5032, "_ufmScratch", kGame, UfkMomSetUp<_ufmScratch>,
     _ufmScratch::GetId},
};
// Stops the build when a row is added or dropped without changing the number here. The 121 rows
// hold 119 different ids, because 9 and 21 each stand twice and both repeats count as calls. Only
// the number of rows is checked: a changed order, a mistyped id or a wrong family still compiles,
// so compare those by hand when editing the table.
static_assert(sizeof kCalls / sizeof kCalls[0] == 121, "one row per registration call");

}  // namespace

// Gives read access to the rows without registering anything. A value row shows null for both
// functions here, since the kernel lookup happens only in the registration loop and its result is
// not written back to the table. So a null factory in a row means "find it by id" when the family
// is the value one, and "not built" otherwise.
const UfvMomentumCall* UfvMomentumCalls(unsigned* count) {
    *count = sizeof kCalls / sizeof kCalls[0];
    // The table has static storage, so the pointer stays good for the whole run and the caller
    // must not free it. The count is written through the pointer unconditionally, so it has to
    // point at a real variable.
    return kCalls;
}

// Goes through the table once, first row to last, making one attach call per row. The manager's
// constructor runs it on a fresh registry before making that registry the kernel's default, so the
// commands are in place by the time the default is set.
void _ufvAttachAllSystemMomentums(UfkMomServer* server) {
    // With no registry there is nothing to attach to, and the attach call below goes through this
    // pointer for every row.
    if (!server) return;
    // Table order is call order. It matters for the repeated ids: counting from 0, id 9 comes at
    // rows 9 and 12 and id 21 at rows 15 and 17, and the earlier row of each pair is the one that
    // registers. The row's name is not used here; it serves readers of the table.
    for (const UfvMomentumCall& c : kCalls) {
        // Start from the row's own pair, which is already final for drawing and game rows. Most of
        // those name the shared factory template, while the four light commands 350 to 353 name
        // their class's own SetUp; both have the same function type, so the loop need not tell
        // them apart.
        UfkMomSetupFunc setup = c.setup;
        // Kept beside the factory because the two are handed over together and must belong to the
        // same class.
        UfkMomIdFunc id = c.getId;
        // The family alone decides where the pair comes from, not the id range or a null pointer.
        // For example, 370 is a value row and is looked up, while its neighbour 371 is a game row
        // and keeps the pair from the table. A row marked with the value family loses any
        // functions written in it, as both are overwritten below.
        if (c.family == kUfvMomValue) {
            // The kernel's list is searched by kind id only, so a wrong id in a value row would
            // bring in another class whatever name the row shows.
            const UfmMomentumClass* k = UfmFindValueMomentum(c.id);
            // An id the kernel does not know gives a null factory, the same as a command that is
            // not built, so that one call is refused and the loop goes on with the next row.
            setup = k ? k->setup : nullptr;
            // Follows the same test as the factory, so the pair comes either wholly from the
            // kernel's entry or is null in both parts.
            id = k ? k->id : nullptr;
        }
        // Called for every row, including repeats and rows with a null factory: the refusal is
        // left to the registry, and no result is looked at here, so one refused row does not stop
        // those after it.
        server->AttachMomentum(setup, id);
    }
}
