// The struggle factors, neutral until the difficulty tables exist.
#include "game/frame/difficulty.h"

float Difficulty_GetGachaGaugeRate(int) { return 1.0f; }
float Difficulty_GetGachaInputRate() { return 1.0f; }
float Difficulty_GetGachaPushDownEventRate() { return 1.0f; }
