// The command classes of the effect kernel, one row each.
#include "utility/ulfrex/momentum/ufm_momentums.h"

#include "utility/ulfrex/momentum/ufm_background_color_set.h"
#include "utility/ulfrex/momentum/ufm_billboard_tail.h"
#include "utility/ulfrex/momentum/ufm_blur_belt.h"
#include "utility/ulfrex/momentum/ufm_camera_position.h"
#include "utility/ulfrex/momentum/ufm_camera_roll.h"
#include "utility/ulfrex/momentum/ufm_camera_target.h"
#include "utility/ulfrex/momentum/ufm_contact_lens.h"
#include "utility/ulfrex/momentum/ufm_detach_coordinate.h"
#include "utility/ulfrex/momentum/ufm_fog_set.h"
#include "utility/ulfrex/momentum/ufm_lens_flare.h"
#include "utility/ulfrex/momentum/ufm_light_id_set_direct.h"
#include "utility/ulfrex/momentum/ufm_line_ex.h"
#include "utility/ulfrex/momentum/ufm_material_color_goal.h"
#include "utility/ulfrex/momentum/ufm_material_color_normal.h"
#include "utility/ulfrex/momentum/ufm_material_color_random_goal.h"
#include "utility/ulfrex/momentum/ufm_material_color_random_normal.h"
#include "utility/ulfrex/momentum/ufm_material_color_random_sin.h"
#include "utility/ulfrex/momentum/ufm_material_color_set_by_cam_dire.h"
#include "utility/ulfrex/momentum/ufm_material_color_set_by_cam_dist.h"
#include "utility/ulfrex/momentum/ufm_material_color_sin.h"
#include "utility/ulfrex/momentum/ufm_model_motion_set.h"
#include "utility/ulfrex/momentum/ufm_model_set.h"
#include "utility/ulfrex/momentum/ufm_motion_frame_set.h"
#include "utility/ulfrex/momentum/ufm_motion_set.h"
#include "utility/ulfrex/momentum/ufm_particle_billboard_ex.h"
#include "utility/ulfrex/momentum/ufm_particle_billboard_nd.h"
#include "utility/ulfrex/momentum/ufm_particle_billboard_pv.h"
#include "utility/ulfrex/momentum/ufm_place_fan_shaped.h"
#include "utility/ulfrex/momentum/ufm_place_line_shaped.h"
#include "utility/ulfrex/momentum/ufm_place_polygon_shaped.h"
#include "utility/ulfrex/momentum/ufm_place_select_location.h"
#include "utility/ulfrex/momentum/ufm_point_light_direct.h"
#include "utility/ulfrex/momentum/ufm_rotate_accel.h"
#include "utility/ulfrex/momentum/ufm_rotate_add.h"
#include "utility/ulfrex/momentum/ufm_rotate_add_goal.h"
#include "utility/ulfrex/momentum/ufm_rotate_erase.h"
#include "utility/ulfrex/momentum/ufm_rotate_goal.h"
#include "utility/ulfrex/momentum/ufm_rotate_normal.h"
#include "utility/ulfrex/momentum/ufm_rotate_random_accel.h"
#include "utility/ulfrex/momentum/ufm_rotate_random_add.h"
#include "utility/ulfrex/momentum/ufm_rotate_random_goal.h"
#include "utility/ulfrex/momentum/ufm_rotate_random_normal.h"
#include "utility/ulfrex/momentum/ufm_rotate_random_sin.h"
#include "utility/ulfrex/momentum/ufm_rotate_sin.h"
#include "utility/ulfrex/momentum/ufm_scale_accel.h"
#include "utility/ulfrex/momentum/ufm_scale_add.h"
#include "utility/ulfrex/momentum/ufm_scale_add_goal.h"
#include "utility/ulfrex/momentum/ufm_scale_goal.h"
#include "utility/ulfrex/momentum/ufm_scale_normal.h"
#include "utility/ulfrex/momentum/ufm_scale_random_accel.h"
#include "utility/ulfrex/momentum/ufm_scale_random_add.h"
#include "utility/ulfrex/momentum/ufm_scale_random_goal.h"
#include "utility/ulfrex/momentum/ufm_scale_random_normal.h"
#include "utility/ulfrex/momentum/ufm_scale_random_sin.h"
#include "utility/ulfrex/momentum/ufm_scale_sin.h"
#include "utility/ulfrex/momentum/ufm_screen_perspective.h"
#include "utility/ulfrex/momentum/ufm_send_param_accel.h"
#include "utility/ulfrex/momentum/ufm_send_param_add.h"
#include "utility/ulfrex/momentum/ufm_send_param_add_goal.h"
#include "utility/ulfrex/momentum/ufm_send_param_equal_space.h"
#include "utility/ulfrex/momentum/ufm_send_param_goal.h"
#include "utility/ulfrex/momentum/ufm_send_param_normal.h"
#include "utility/ulfrex/momentum/ufm_send_param_random_accel.h"
#include "utility/ulfrex/momentum/ufm_send_param_random_add.h"
#include "utility/ulfrex/momentum/ufm_send_param_random_goal.h"
#include "utility/ulfrex/momentum/ufm_send_param_random_normal.h"
#include "utility/ulfrex/momentum/ufm_send_param_random_sin.h"
#include "utility/ulfrex/momentum/ufm_send_param_sin.h"
#include "utility/ulfrex/momentum/ufm_send_param_spline.h"
#include "utility/ulfrex/momentum/ufm_sparkling_tail.h"
#include "utility/ulfrex/momentum/ufm_specular_light_direct.h"
#include "utility/ulfrex/momentum/ufm_tex_screen.h"
#include "utility/ulfrex/momentum/ufm_texture_list_animation.h"
#include "utility/ulfrex/momentum/ufm_texture_pattern_animation.h"
#include "utility/ulfrex/momentum/ufm_texture_pattern_animation_easy.h"
#include "utility/ulfrex/momentum/ufm_texture_set.h"
#include "utility/ulfrex/momentum/ufm_texture_surface_animation.h"
#include "utility/ulfrex/momentum/ufm_texture_surface_animation_easy.h"
#include "utility/ulfrex/momentum/ufm_thunder.h"
#include "utility/ulfrex/momentum/ufm_time_rate.h"
#include "utility/ulfrex/momentum/ufm_translate_accel.h"
#include "utility/ulfrex/momentum/ufm_translate_add.h"
#include "utility/ulfrex/momentum/ufm_translate_add_goal.h"
#include "utility/ulfrex/momentum/ufm_translate_goal.h"
#include "utility/ulfrex/momentum/ufm_translate_normal.h"
#include "utility/ulfrex/momentum/ufm_translate_random_accel.h"
#include "utility/ulfrex/momentum/ufm_translate_random_add.h"
#include "utility/ulfrex/momentum/ufm_translate_random_goal.h"
#include "utility/ulfrex/momentum/ufm_translate_random_normal.h"
#include "utility/ulfrex/momentum/ufm_translate_random_sin.h"
#include "utility/ulfrex/momentum/ufm_translate_sin.h"
#include "utility/ulfrex/momentum/ufm_translate_spline.h"
#include "utility/ulfrex/momentum/ufm_translate_wrap.h"
#include "utility/ulfrex/momentum/ufm_turn_camera.h"
#include "utility/ulfrex/momentum/ufm_uv_scroll_by_camera_direction.h"
#include "utility/ulfrex/momentum/ufm_uv_scroll_normal.h"
#include "utility/ulfrex/momentum/ufm_uv_scroll_sin.h"
#include "utility/ulfrex/momentum/ufm_uv_set.h"

namespace {

// Builds one row from a command class. The row holds two function addresses and no object: the
// factory UfkMomSetUp<C> and the class's static GetId. The class must be complete here, so its
// header has to be among the includes above, and a class without a static GetId that fits
// UfkMomIdFunc does not compile.
template <class C>
constexpr UfmMomentumClass Class() {
    // The id is kept as a function and not as a number, so whoever needs the number calls it: the
    // row of _ufmMotionSet answers 500 and that of _ufmMotionFrameSet 502.
    return {UfkMomSetUp<C>, C::GetId};
}

// Attach and Find both read the rows from top to bottom, so if two rows gave the same id, the
// upper one would be found and, as the registry keeps a kind it already has, also be the one
// registered. The headings only group the rows; no code depends on them. A new command needs its
// include and one row, since the length is taken from the array itself. The rows are constant
// expressions, so the table is filled before constructors of static objects run.
const UfmMomentumClass kClasses[] = {
    // Translation
    Class<_ufmTranslateNormal>(),
    Class<_ufmTranslateAdd>(),
    Class<_ufmTranslateAccel>(),
    Class<_ufmTranslateRandomNormal>(),
    Class<_ufmTranslateRandomAdd>(),
    Class<_ufmTranslateRandomAccel>(),
    Class<_ufmTranslateSin>(),
    Class<_ufmTranslateRandomSin>(),
    Class<_ufmTranslateGoal>(),
    Class<_ufmTranslateSpline>(),
    Class<_ufmTranslateAddGoal>(),
    Class<_ufmTranslateRandomGoal>(),
    Class<_ufmTranslateWrap>(),
    // Rotation
    Class<_ufmRotateAdd>(),
    Class<_ufmRotateNormal>(),
    Class<_ufmRotateAccel>(),
    Class<_ufmRotateRandomNormal>(),
    Class<_ufmRotateRandomAdd>(),
    Class<_ufmRotateRandomAccel>(),
    Class<_ufmRotateSin>(),
    Class<_ufmRotateRandomSin>(),
    Class<_ufmRotateGoal>(),
    Class<_ufmRotateRandomGoal>(),
    Class<_ufmRotateAddGoal>(),
    Class<_ufmRotateErase>(),
    // Scale
    Class<_ufmScaleAdd>(),
    Class<_ufmScaleAccel>(),
    Class<_ufmScaleAddGoal>(),
    Class<_ufmScaleGoal>(),
    Class<_ufmScaleNormal>(),
    Class<_ufmScaleRandomAccel>(),
    Class<_ufmScaleRandomAdd>(),
    Class<_ufmScaleRandomGoal>(),
    Class<_ufmScaleRandomNormal>(),
    Class<_ufmScaleRandomSin>(),
    Class<_ufmScaleSin>(),
    // Placement
    Class<_ufmPlaceFanShaped>(),
    Class<_ufmPlaceLineShaped>(),
    Class<_ufmPlaceSelectLocation>(),
    Class<_ufmPlacePolygonShaped>(),
    // Camera
    Class<_ufmCameraPosition>(),
    Class<_ufmCameraTarget>(),
    Class<_ufmCameraRoll>(),
    Class<_ufmTurnCamera>(),
    // UV and lights
    Class<_ufmUvScrollByCameraDirection>(),
    Class<_ufmPointLightDirect>(),
    Class<_ufmSpecularLightDirect>(),
    Class<_ufmLightIDSetDirect>(),
    Class<_ufmDetachCoordinate>(),
    Class<_ufmUvScrollSin>(),
    Class<_ufmUvScrollNormal>(),
    Class<_ufmUvSet>(),
    // Fog
    Class<_ufmFogSet>(),
    // Material colour
    Class<_ufmMaterialColorNormal>(),
    Class<_ufmMaterialColorSin>(),
    Class<_ufmMaterialColorRandomNormal>(),
    Class<_ufmMaterialColorRandomSin>(),
    Class<_ufmMaterialColorGoal>(),
    Class<_ufmMaterialColorRandomGoal>(),
    Class<_ufmMaterialColorSetByCamDist>(),
    Class<_ufmMaterialColorSetByCamDire>(),
    // Motion
    Class<_ufmMotionFrameSet>(),
    Class<_ufmMotionSet>(),
    Class<_ufmModelMotionSet>(),
    // Model, textures, screen and time
    Class<_ufmModelSet>(),
    Class<_ufmTextureSurfaceAnimation>(),
    Class<_ufmTextureSurfaceAnimationEasy>(),
    Class<_ufmTextureSet>(),
    Class<_ufmTexturePatternAnimation>(),
    Class<_ufmTexturePatternAnimationEasy>(),
    Class<_ufmTextureListAnimation>(),
    Class<_ufmScreenPerspective>(),
    Class<_ufmTimeRate>(),
    Class<_ufmBackgroundColorSet>(),
    // Parameter senders
    Class<_ufmSendParamAccel>(),
    Class<_ufmSendParamAdd>(),
    Class<_ufmSendParamAddGoal>(),
    Class<_ufmSendParamEqualSpace>(),
    Class<_ufmSendParamGoal>(),
    Class<_ufmSendParamNormal>(),
    Class<_ufmSendParamRandomAccel>(),
    Class<_ufmSendParamRandomAdd>(),
    Class<_ufmSendParamRandomGoal>(),
    Class<_ufmSendParamRandomNormal>(),
    Class<_ufmSendParamRandomSin>(),
    Class<_ufmSendParamSin>(),
    Class<_ufmSendParamSpline>(),
};

// The drawing commands stand in a table of their own, so the value functions below neither return
// nor register these rows, and the drawing functions leave kClasses alone. A class belongs in one
// table: with a row in both, the second attach would offer the registry a kind it already holds.
const UfmMomentumClass kDrawClasses[] = {
    // Particles
    Class<_ufmParticleBillboardEx>(),
    Class<_ufmParticleBillboardPV>(),
    Class<_ufmParticleBillboardND>(),
    // Trails and lines
    Class<_ufmBlurBelt>(),
    Class<_ufmBillboardTail>(),
    Class<_ufmSparklingTail>(),
    Class<_ufmLineEx>(),
    // Lightning, flares, screen textures and the camera lens
    Class<_ufmThunder>(),
    Class<_ufmLensFlare>(),
    Class<_ufmTexScreen>(),
    Class<_ufmCameraContactLens>(),
};

// Offers every row of one table to the registry, in row order. The table comes in as a reference
// to an array, which lets the compiler deduce N and the loop run over exactly that many rows; a
// plain pointer would lose the length. The server is used without a check, so it must not be null.
template <size_t N>
unsigned Attach(UfkMomServer* server, const UfmMomentumClass (&classes)[N]) {
    // Stays 0 when the registry takes nothing, for example on a second call with the same server,
    // when each kind is there already.
    unsigned taken = 0;
    // Both functions are handed over uncalled, the id too, so the registry gets the means to ask
    // for the number and not the number itself. The results are added up: a row that is not taken
    // leaves the total as it was and does not stop the rows after it.
    for (const UfmMomentumClass& c : classes) taken += server->AttachMomentum(c.setup, c.id);
    return taken;
}

// Once at start-up per kind: a scan of the rows.
template <size_t N>
const UfmMomentumClass* Find(unsigned id, const UfmMomentumClass (&classes)[N]) {
    // The id function is called row by row until one matches. For id 500, once the scan gets as
    // far as the motion rows, _ufmMotionFrameSet answers 502 and is passed, and _ufmMotionSet
    // right after it answers 500 and ends the scan. As c is a reference, the address returned is
    // that of the row in the table; with a copy it would point to a local that is gone after the
    // return.
    for (const UfmMomentumClass& c : classes)
        if (c.id() == id) return &c;
    // No match is an ordinary result: callers have to test for null before they use the row.
    return nullptr;
}

}  // namespace

// Gives a caller the table to walk itself. The count is written without a check, so the pointer
// must not be null. It is the array's size divided by one row's size and so follows the table when
// rows are added or removed.
const UfmMomentumClass* UfmValueMomentums(unsigned* count) {
    *count = sizeof kClasses / sizeof kClasses[0];
    // The array is static and constant, so the caller neither frees nor changes it, and the
    // pointer stays valid for the whole run.
    return kClasses;
}

// Reaches only kClasses; a program that also wants the drawing commands has to call
// UfmAttachDrawMomentums as well.
unsigned UfmAttachValueMomentums(UfkMomServer* server) { return Attach(server, kClasses); }

// Searches kClasses alone, so the id of a drawing command gives null here unless a value command
// has the same id.
const UfmMomentumClass* UfmFindValueMomentum(unsigned id) { return Find(id, kClasses); }

// Works as UfmValueMomentums does, over the drawing table: its 11 rows give a count of 11.
const UfmMomentumClass* UfmDrawMomentums(unsigned* count) {
    *count = sizeof kDrawClasses / sizeof kDrawClasses[0];
    return kDrawClasses;
}

// The total covers this table only; the value commands are counted by their own call.
unsigned UfmAttachDrawMomentums(UfkMomServer* server) { return Attach(server, kDrawClasses); }

// A caller that does not know which family an id belongs to has to try this and
// UfmFindValueMomentum.
const UfmMomentumClass* UfmFindDrawMomentum(unsigned id) { return Find(id, kDrawClasses); }
