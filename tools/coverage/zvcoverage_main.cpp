// zvcoverage: prints what the six stages' scripts bring into play (the scenes reached, the enemy
// types spawned, the article codes created), what no stage brings yet, and each spawn or article
// whose data lies in a bank its stage does not load. It exits 0 whatever it finds.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tools/coverage/stage_coverage.h"

namespace {

std::string List(const std::set<int>& s) {
    std::string out;
    for (int k : s) out += (out.empty() ? "" : " ") + std::to_string(k);
    return out.empty() ? "none" : out;
}

std::string List(const std::vector<int>& v) { return List(std::set<int>(v.begin(), v.end())); }

}  // namespace

int main() {
    StageCoverage stages[kCoverStages];
    for (int s = 0; s < kCoverStages; ++s) stages[s] = CoverStage(s);
    for (int s = 0; s < kCoverStages; ++s) {
        const StageCoverage& c = stages[s];
        printf("stage %d (group %d)\n", s + 1, s);
        printf("  rows reached: %s\n", List(c.rows).c_str());
        printf("  rows no scene change reaches: %s\n", List(c.unreached).c_str());
        printf("  types spawned: %s\n", List(c.types).c_str());
        printf("  articles created: %s\n", List(c.articles).c_str());
        for (const std::string& u : c.unloaded) printf("  not loaded by the stage: %s\n", u.c_str());
    }
    printf("zako types 0-32 no stage spawns: %s\n", List(CoverMissingTypes(stages)).c_str());
    for (int t : CoverMissingTypes(stages)) {
        std::string stagesOf;
        for (int s : CoverStagesOfType(t)) stagesOf += (stagesOf.empty() ? "" : " ") + std::to_string(s + 1);
        printf("  type %d: its motion bank in the bank lists of stages: %s\n", t,
               stagesOf.empty() ? "none (loaded at power-on)" : stagesOf.c_str());
    }
    printf("article codes 0-42 no stage creates: %s\n", List(CoverMissingArticles(stages)).c_str());
    std::set<int> bosses;
    for (const StageCoverage& c : stages)
        for (int t : c.types)
            if (t >= kCoverZakoTypes) bosses.insert(t);
    printf("boss types spawned: %s\n", List(bosses).c_str());
    return 0;
}
