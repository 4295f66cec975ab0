// The spider types' banks (crawler_part.cpp, crawler_types_part.cpp, jumper_flyer_part.cpp): 222,
// the crawler of type 25, 223, the catching crawler of type 26, 224, the side jumper of type 27,
// 225, the hovering creature of type 28, 226, the laser creature of type 29, and 227, their
// common bank with the wall shadow (object 0), the death motions that types 27 and 29 share
// (entries 1 to 4) and the side jumper's flinches (5 to 9).
//
// Bank 222: its part models of grades 0 to 2 (objects 0 to 2, entries 0 to 2) on a 39-node
// skeleton of its own (a low body of a head, a thorax and a swollen abdomen on eight long
// jointed legs, the zombies' node slots kept for head, body and limbs, the sixteen damage-mesh
// nodes after it), a filler at entry 3, the motions 4 to 86 by entry, its hit shapes at entry
// 87, then one texture list (clean and wounded chitin) and one table per model.
#pragma once

#include <cstdint>
#include <vector>

class BankWriter;

constexpr int kDtCrawlerBank = 222;
constexpr int kDtCrawlerCommonBank = 227;
constexpr int kDtCrawlerModels = 3;
constexpr int kDtCrawlerMotionsEnd = 87;
constexpr int kDtCrawlerShapes = 87;
constexpr int kDtCrawlerNodes = 39;
constexpr int kDtCrawlerDamageParts = 16;
// The hips (the root) stand this high over the surface at rest; the walks carry the body this
// far a cycle, the floor's and the walls' and ceilings'.
constexpr float kDtCrawlerHipsHeight = 3.0f;
constexpr float kDtCrawlerWalkCycle = 20.0f, kDtCrawlerWalkStride = 7.0f, kDtCrawlerWallStride = 6.0f;
// Lengths the states' timings need: the crouches, the hug (its strike at frame 29), the bite
// (its teeth at frame 58), the landings and the flinches.
constexpr float kDtCrawlerLengthCrouch = 20.0f, kDtCrawlerLengthHug = 60.0f, kDtCrawlerLengthBite = 80.0f;
constexpr float kDtCrawlerLengthLanding = 24.0f, kDtCrawlerLengthFlinch = 20.0f;

// Bank 223: the catching crawler's part models of grades 0 to 2 (objects 0 to 2) on its 52
// display nodes (twelve legs of one piece and a tail among them), fillers to entry 5, its
// motions 6 to 31, its hit shapes at entry 32, its textures.
constexpr int kDtCatcherBank = 223;
constexpr int kDtCatcherMotionsEnd = 32, kDtCatcherShapes = 32;
// Bank 226: the laser creature (object 0, in every grade), a filler (1), the laser blade (2),
// fillers to entry 6, its motions 7 to 14, its hit shapes at entry 15, its textures.
constexpr int kDtMantisBank = 226;
constexpr int kDtMantisMotionsEnd = 15, kDtMantisShapes = 15, kDtMantisDisc = 2;
// The laser creature's skeleton (reared up, its front legs held up as arms; walking, the six
// legs alone) and its body: the side jumper is made on them, so that bank 227's motions fit both.
namespace dtcrawl {
struct Creature;
struct Piece;
}  // namespace dtcrawl
const dtcrawl::Creature& DtMantisCreature(bool walking);
std::vector<dtcrawl::Piece> DtMantisPieces();

// Bank 224: the side jumper's part models of grades 0 to 2 (objects 0 to 2), its motions 3 to
// 26, its hit shapes at 27, its effect set (27: data at 28, resources at 29), its textures.
constexpr int kDtJumperBank = 224;
constexpr int kDtJumperMotionsEnd = 27, kDtJumperShapes = 27, kDtJumperEffects = 28, kDtJumperEffectResources = 29;
// Bank 225: the hovering creature's part models of grades 0 to 2, its motions 3 to 30, its hit
// shapes at 31, its textures.
constexpr int kDtFlyerBank = 225;
constexpr int kDtFlyerMotionsEnd = 31, kDtFlyerShapes = 31;
// Bank 227's flinches of the side jumper: blended 5 to 7, the legs' 8 and 9.
constexpr int kDtCommonFlinchFirst = 5, kDtCommonFlinchEnd = 10;
std::vector<uint8_t> DtCommonFlinchMotion(int entry);
bool DtIsJumperFlyerBank(int bank);
void DtJumperFlyerContent(int bank, BankWriter* w);
// The flyer's heading node (3): pitched at rest so that its y axis points ahead.
constexpr int kDtFlyerHeadingNode = 3;

std::vector<uint8_t> DtCatcherMotion(int entry);
std::vector<uint8_t> DtMantisMotion(int entry);
std::vector<uint8_t> DtMantisDeathMotion(int entry);
void DtCrawlerTypesContent(int bank, BankWriter* w);

bool DtIsCrawlerBank(int bank);
void DtCrawlerContent(int bank, BankWriter* w);
// The crawler's part model of grade 0 (whole), 1 (its parts bloodied) or 2 (its parts torn).
std::vector<uint8_t> DtCrawlerBody(int grade);
std::vector<uint8_t> DtCrawlerMotion(int entry);
// Its hit shapes: spheres on the head, the jaw, the thorax and the abdomen, capsules along the
// legs.
std::vector<uint8_t> DtCrawlerShapes();
// Where skeleton node `node` stands at rest relative to the base.
void DtCrawlerRest(int node, float* x, float* y, float* z);
