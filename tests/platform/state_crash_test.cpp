// Power cuts at every step of the board-state layer's file calls, on a simulated disk that
// keeps only what was synced: file data as of the file's last fsync, directory entries as of
// the directory's last fsync. After every cut each image must read back whole and equal to
// the last committed save or the one under way, and an image found unusable must still be
// there under its own name or a "bad" one. A save that leaves a sync out must be caught.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/pf_state.h"
#include "tests/support/sim_disk.h"

namespace {

constexpr size_t kImageBytes = 512;
const char* const kDir = "/state";

std::string Image(char tag, int generation) {
    std::string s(kImageBytes, '\0');
    for (size_t i = 0; i < s.size(); i++) s[i] = char(tag + generation * 7 + int(i % 13));
    return s;
}

// Where each image stands: the last committed save ("" before the first) and the one under
// way ("" between saves).
struct Expected {
    std::string committed, underWay;
};

struct Cut {
    SimDisk disk;
    std::map<std::string, Expected> images;
};

bool FoundAnywhere(const SimDisk& d, const std::string& name, const std::string& bytes) {
    for (const std::string& n : d.Names(kDir)) {
        std::string got;
        if ((n == name || n.rfind(name + ".bad-", 0) == 0) && d.Get(std::string(kDir) + "/" + n, &got) && got == bytes)
            return true;
    }
    return false;
}

// What is wrong with the disk after one cut, or "".
std::string Check(const Cut& cut, const std::map<std::string, std::string>& found) {
    SimDisk disk = cut.disk;
    for (const auto& f : found)
        if (!FoundAnywhere(disk, f.first, f.second)) return f.first + ": the image as found is lost";
    for (const auto& i : cut.images) {
        std::string raw;
        const bool asFound = found.count(i.first) && disk.Get(std::string(kDir) + "/" + i.first, &raw) &&
                             raw == found.at(i.first);
        if (!asFound && disk.Get(std::string(kDir) + "/" + i.first, &raw) && raw.size() != kImageBytes)
            return i.first + ": torn (a " + std::to_string(raw.size()) + "-byte file)";
    }
    PfStateSetFileHandler(&disk);
    std::string why;
    for (const auto& i : cut.images) {
        std::string back(kImageBytes, '\0');
        const bool loaded = PfStateLoad(kDir, i.first.c_str(), &back[0], back.size()) == 1;
        const Expected& e = i.second;
        if (!loaded && !e.committed.empty()) {
            why = i.first + ": the last committed image is lost";
        } else if (loaded && back != e.committed && (e.underWay.empty() || back != e.underWay)) {
            why = i.first + ": holds neither the last committed image nor the one under way";
        }
        if (!why.empty()) break;
    }
    PfStateSetFileHandler(nullptr);
    return why;
}

enum Fault { kNoFault, kNoFileSync, kNoDirSync };

// Runs a start and three saves of two images on a disk, cutting the power after every step;
// returns the first fault any cut shows ("" for none) and the number of cuts.
std::string RunWithCuts(bool freshDisk, Fault fault, int* cutCount) {
    SimDisk disk;
    std::map<std::string, std::string> found;
    std::map<std::string, Expected> images;
    if (!freshDisk) {
        // A bad-size SRAM image and a good EEPROM image whose records the board library resets.
        disk.Mkdir(kDir, 0755);
        disk.Put("/state/bbsram.bin", std::string(100, 'x'));
        disk.Put("/state/eeprom.bin", Image('e', 0));
        disk.SyncAll();
        found["bbsram.bin"] = std::string(100, 'x');
        found["eeprom.bin"] = Image('e', 0);
        images["eeprom.bin"].committed = Image('e', 0);
    }
    images["bbsram.bin"];
    images.emplace("eeprom.bin", Expected{});
    disk.dropFileSyncs = fault == kNoFileSync;
    disk.dropDirSyncs = fault == kNoDirSync;
    std::vector<Cut> cuts{{disk.AfterPowerCut(), images}};
    disk.onStep = [&](const SimDisk& d) { cuts.push_back({d.AfterPowerCut(), images}); };

    testing::internal::CaptureStderr();
    PfStateSetFileHandler(&disk);
    EXPECT_EQ(PfStateMakeDir(kDir), 0);
    std::string bytes(kImageBytes, '\0');
    EXPECT_EQ(PfStateLoad(kDir, "bbsram.bin", &bytes[0], bytes.size()), 0);
    if (PfStateLoad(kDir, "eeprom.bin", &bytes[0], bytes.size()) == 1) {
        PfStateFound image;
        image.bytes.assign(bytes.begin(), bytes.end());
        PfStateReportReset(kDir, "eeprom.bin", &image, "credit");
    }
    for (int g = 1; g <= 3; g++) {
        for (const char* name : {"bbsram.bin", "eeprom.bin"}) {
            const std::string next = Image(name[0], g);
            images[name].underWay = next;
            EXPECT_EQ(PfStateSave(kDir, name, next.data(), next.size()), 0);
            images[name] = {next, ""};
        }
    }
    cuts.push_back({disk.AfterPowerCut(), images});
    PfStateSetFileHandler(nullptr);
    testing::internal::GetCapturedStderr();

    *cutCount = int(cuts.size());
    testing::internal::CaptureStderr();
    std::string why;
    for (size_t i = 0; i < cuts.size() && why.empty(); i++) {
        why = Check(cuts[i], found);
        if (!why.empty()) why = "cut " + std::to_string(i) + ": " + why;
    }
    testing::internal::GetCapturedStderr();
    return why;
}

TEST(PfStateCrash, EveryCutKeepsTheLastCommittedImageOrTheOneUnderWay) {
    for (bool fresh : {true, false}) {
        int cuts = 0;
        EXPECT_EQ(RunWithCuts(fresh, kNoFault, &cuts), "") << (fresh ? "fresh disk" : "images found");
        // A start, then six saves of five steps each (create, write, sync, rename, directory sync).
        EXPECT_GE(cuts, 31) << (fresh ? "fresh disk" : "images found");
    }
}

TEST(PfStateCrash, ASaveThatLeavesASyncOutIsCaught) {
    struct Case {
        Fault fault;
        const char* shows;
    };
    // Without the file sync the renamed image has no data on the disk; without the directory
    // sync a committed save (or the directory itself) vanishes.
    const Case kCases[] = {{kNoFileSync, "torn"}, {kNoDirSync, "committed image is lost"}};
    for (const Case& c : kCases) {
        for (bool fresh : {true, false}) {
            int cuts = 0;
            std::string why = RunWithCuts(fresh, c.fault, &cuts);
            EXPECT_NE(why.find(c.shows), std::string::npos) << "fault " << c.fault << (fresh ? ", fresh disk: " : ": ") << why;
        }
    }
}

}  // namespace
