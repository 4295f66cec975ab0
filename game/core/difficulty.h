// The difficulty functions: the game manager's dynamic rank (0 to 15), the number of players
// and the operator's difficulty setting (0 to 4) turned into the factors enemies, bosses and
// the struggle gauge use. Without a game manager the rank is 8; one-player tables serve
// without a player manager; the tutorial reads rank 8 and operator difficulty 2.
#pragma once

float Difficulty_GetEnemyDashComp();
float Difficulty_GetEnemyPushDownComp();
float Difficulty_GetEnemyCatchComp();
float Difficulty_GetEnemyHPPlus();
float Difficulty_GetEnemyHPRate();
float Difficulty_GetBossHPRate();
float Difficulty_GetGachaPushDownEventRate();
float Difficulty_GetGachaInputRate();
float Difficulty_GetGachaGaugeRate(int step);
float Difficulty_GetSmallAnimalSpeed();
