// What the six stages' scripts bring into play, read from the scripts themselves: the scenes a
// stage's scene changes reach from its first, the enemy types those scenes spawn, the article
// codes they (and the boss stages' background sets) create, the banks the stage loads, and every
// spawn or article whose data lies in a bank the stage does not load.
#pragma once

#include <set>
#include <string>
#include <vector>

constexpr int kCoverStages = 6;
constexpr int kCoverZakoTypes = 33;     // 0 to 32; 33 to 38 are the bosses
constexpr int kCoverArticleCodes = 43;  // 0 to 42

struct StageCoverage {
    std::set<int> rows;       // reached from row 0
    std::set<int> unreached;  // the group's other rows
    std::set<int> types;      // zako and boss types spawned
    std::set<int> articles;   // article codes created
    std::set<int> banks;      // loaded at power-on, by the stage's list or by its scenes
    std::set<std::string> unloaded;  // "row R: type T's motion bank B", ...
};

StageCoverage CoverStage(int stage);

// The stages whose bank lists hold a type's motion bank (none for a bank loaded at power-on).
std::vector<int> CoverStagesOfType(int type);

// The zako types and article codes no stage brings into play.
std::vector<int> CoverMissingTypes(const StageCoverage (&stages)[kCoverStages]);
std::vector<int> CoverMissingArticles(const StageCoverage (&stages)[kCoverStages]);
