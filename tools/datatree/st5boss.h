// Bank 186 "zb05a": the stage-5 boss, a hooded, robed figure hovering with a cloak of its own.
#pragma once

class BankWriter;

constexpr int kDtSt5BossBank = 186;
// Entries: the boss effect data (trunks 0 to kDtSt5BossTrunks - 1) and its resources; the
// motions 7 to 62 (odd ones and 45 to 50 the body's, the other even ones the cloak's); objects 0
// to 3: the body, the cloak, the damaged body, the torn cloak; the body's hit shapes at the end.
constexpr int kDtSt5BossEffect = 0, kDtSt5BossEffectResource = 1;
constexpr int kDtSt5BossShapes = 72;
constexpr int kDtSt5BossTrunks = 18;
constexpr int kDtSt5BossNodes = 97, kDtSt5CloakNodes = 38;
void DtSt5BossContent(BankWriter* w);
// Bank 162: the arena's camera view at entry 15, ahead of the stage's font.
constexpr int kDtSt5CameraBank = 162, kDtSt5BossCamera = 15;
void DtSt5CameraContent(BankWriter* w);
