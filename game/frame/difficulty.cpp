// The struggle factors, neutral until the difficulty tables exist.
#include "game/frame/difficulty.h"

// Returns constants that leave a caller's arithmetic unchanged, 1.0 to multiply by and 0.0 to add
// or subtract: 200 hit points stay 0 + 1 x 200 = 200.
float Difficulty_GetGachaGaugeRate(int) { return 1.0f; }
float Difficulty_GetGachaInputRate() { return 1.0f; }
float Difficulty_GetGachaPushDownEventRate() { return 1.0f; }
float Difficulty_GetEnemyDashComp() { return 0.0f; }
float Difficulty_GetEnemyCatchComp() { return 0.0f; }
float Difficulty_GetEnemyPushDownComp() { return 0.0f; }
float Difficulty_GetSmallAnimalSpeed() { return 1.0f; }
float Difficulty_GetEnemyHPPlus() { return 0.0f; }
float Difficulty_GetEnemyHPRate() { return 1.0f; }
