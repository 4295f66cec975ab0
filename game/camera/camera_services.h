// What the game frame calls of the camera, lighting and screen-effect managers: their
// factories and flat functions, one header for all of them.
#pragma once

#include "game/camera/blur_mgr.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/fog_mgr.h"
#include "game/camera/glare_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/camera/peffect_mgr.h"
#include "game/camera/reflect_mgr.h"
#include "game/camera/route_point.h"
#include "game/camera/shadow_mgr.h"
