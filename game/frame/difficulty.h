// The difficulty tables' factors for the struggles (gauge size, input and the push-down
// event's force); 1.0 each until the game manager's rank and the tables exist.
#pragma once

float Difficulty_GetGachaGaugeRate(int step);
float Difficulty_GetGachaInputRate();
float Difficulty_GetGachaPushDownEventRate();
// The enemies' decision compensations (subtracted from their random draws), 0.0 each, and the
// small animals' speed, 1.0, until the tables exist.
float Difficulty_GetEnemyDashComp();
float Difficulty_GetEnemyCatchComp();
float Difficulty_GetEnemyPushDownComp();
float Difficulty_GetSmallAnimalSpeed();
// The enemies' hit points: plus + rate x the type's own (0.0 and 1.0 until the tables exist).
float Difficulty_GetEnemyHPPlus();
float Difficulty_GetEnemyHPRate();
