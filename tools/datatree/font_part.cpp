// The game fonts' archives: the system font of bank 60 (entry 69 for language 0, 70 for the
// others) with the common lines, and a stage font in each stage's common bank (entries 100 and
// 101). The glyphs are full-width cells of 48 pixels (drawn at about their own size on the
// wide screen); a character of the range 32 to 255 is a half-width one, its cell's left half
// holding the debug print's 8 x 8 character three times as large, lit white on a dim outline.
#include <string>

#include "qxlib/Print/qxprint.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/bankwriter/font_archive.h"
#include "tools/datatree/datatree.h"

namespace {

constexpr unsigned kCell = 8, kScale = 3, kGlyph = 48;
// The character's top row in its cell: centred.
constexpr unsigned kTop = (kGlyph - kCell * kScale) / 2;

// Printable ASCII.
std::vector<unsigned> Codes() {
    std::vector<unsigned> codes;
    for (unsigned c = 0x20; c < 0x7F; ++c) codes.push_back(c);
    return codes;
}

unsigned Pixel(unsigned code, unsigned column, unsigned row) {
    if (code > 0x7F || column >= kCell * kScale || row < kTop || row >= kTop + kCell * kScale) return 0;
    const unsigned x = (code & 15) * kCell + column / kScale, y = (code >> 4) * kCell + (row - kTop) / kScale;
    const uint8_t index = qxgPrintTex[y * kQxPrintFontSize + x];
    return index == 2 ? 15u : index ? 4u : 0u;
}

std::vector<uint8_t> Archive(const std::vector<std::u16string>& lines) {
    return BankFontArchive(Codes(), lines, kGlyph, Pixel);
}

// Pads the bank's list 0 with entries that make no object up to entry `entry`; false when the
// bank already holds it.
bool PadTo(BankWriter* w, unsigned entry) {
    if (w->Count() > entry) return false;
    while (w->Count() < entry) w->Add(0, "SPAR", std::vector<uint8_t>(4, 0));
    return true;
}

}  // namespace

const std::vector<std::u16string>& DtSystemFontLines() {
    static const std::vector<std::u16string> lines = {
        u"CONTINUE?", u"GAME OVER", u"RELOAD!", u"PLAYER 2 HAS JOINED\nTHE FIGHT", u"INSERT COIN",
    };
    return lines;
}

const std::vector<std::u16string>& DtStageFontLines(int stage) {
    static std::vector<std::u16string> lines[kDtStageFonts];
    std::vector<std::u16string>& l = lines[stage - 1];
    if (l.empty()) {
        const std::u16string n(1, char16_t(u'0' + stage));
        // Lines 4 and 5 are the grab's warning, queued when the tutorial grabber catches a player;
        // 6 and 7 the advertising's line for language 0 and for the others.
        l = {u"STAGE " + n, u"THEY ARE COMING.\nGET READY!", u"THIS WAY!", u"STAGE " + n + u" CLEAR",
             u"IT'S GOT YOU!", u"SHAKE THE GUN TO BREAK FREE!", u"THE DEAD WALK THE STREETS\nTONIGHT.",
             u"NOBODY IS SAFE\nAFTER DARK."};
        // The stage result's dialogue (lines 13 and 38 to 65: a comment on the featured
        // player's rank and its reply), the player ranking's comments (41, 42, 50 to 53 and 56 to
        // 65) and the game over's line (66); the rest stay blank.
        l.resize(67, u" ");
        const struct {
            int line;
            const char16_t* text;
        } kDialogue[] = {
            {13, u"NEXT TIME I'LL AIM\nBETTER."},
            {38, u"FLAWLESS. NOT ONE\nWASTED SHOT."}, {39, u"NICE SHOOTING\nOUT THERE."},
            {40, u"NOT BAD.\nKEEP IT UP."}, {41, u"WE MADE IT...\nBUT ONLY JUST."},
            {42, u"THAT WAS\nTOO CLOSE."}, {43, u"YOU CALL THAT\nSHOOTING?"},
            {44, u"PERFECT WORK,\nPARTNER."}, {45, u"YOU'RE A NATURAL\nWITH THAT GUN."},
            {46, u"GOOD JOB.\nLET'S MOVE ON."}, {47, u"WE'RE STILL\nBREATHING."},
            {48, u"YOU'RE GETTING\nSLOPPY."}, {49, u"STAY FOCUSED,\nOR WE'RE DEAD."},
            {50, u"THE CITY OWES YOU\nITS LIFE."}, {51, u"YOU CLEARED THE\nWHOLE NIGHT."},
            {52, u"ANYTIME."}, {53, u"JUST DOING\nMY JOB."}, {54, u"THE NIGHT IS\nSTILL YOUNG."},
            {56, u"I KNOW, I KNOW."}, {57, u"SORRY..."},
            {58, u"I'M JUST GETTING\nWARMED UP."}, {59, u"NOT ONE OF THEM\nGOT PAST ME."}, {60, u"WE'RE NOT\nDONE YET."},
            {61, u"THEY NEVER STOOD\nA CHANCE."}, {62, u"WE LIVED TO SEE\nTHE MORNING."}, {63, u"I'LL DO BETTER\nNEXT TIME."},
            {64, u"THERE WERE TOO\nMANY OF THEM."}, {65, u"GIVE ME\nA BREAK..."},
            {66, u"THE DEAD HAVE WON...\nFOR NOW."},
        };
        for (const auto& d : kDialogue) l[size_t(d.line)] = d.text;
        // Stage 1's boss fight: what the players call out as it comes round, as it leaps and as
        // it slides down the slope (71: 57 is the result's dialogue).
        if (stage == 1) {
            l.resize(72, u" ");
            l[67] = u"LOOK OUT!\nIT'S GOING TO JUMP!";
            l[69] = u"IT'S COMING\nAROUND THE SIDE!";
            l[70] = u"IT'S COMING BACK!\nKEEP SHOOTING!";
            l[71] = u"IT'S COMING DOWN\nTHE SLOPE!";
        }
        // Stage 2's calls: at a branch container, in the flooded store, in the lift halls.
        if (stage == 2) {
            l.resize(70, u" ");
            l[67] = u"SHOOT THE PADLOCK!\nTHERE'S ANOTHER WAY.";
            l[68] = u"THE WATER'S RISING.\nKEEP MOVING!";
            l[69] = u"THE LIFT'S COMING\nDOWN. GET BACK!";
        }
    }
    return l;
}

bool DtIsFontBank(int bank) {
    for (int b : kDtStageFontBanks)
        if (b == bank) return true;
    return bank == kDtSystemFontBank;
}

bool DtFontContent(int bank, BankWriter* w) {
    if (bank == kDtSystemFontBank) {
        if (!PadTo(w, kDtSystemFontEntry)) return false;
        w->AddChunk(0, Archive(DtSystemFontLines()));
        w->AddChunk(0, Archive(DtSystemFontLines()));
        return true;
    }
    for (int s = 1; s <= kDtStageFonts; ++s) {
        if (bank != kDtStageFontBanks[s - 1]) continue;
        if (!PadTo(w, kDtStageFontEntry)) return false;
        w->AddChunk(0, Archive(DtStageFontLines(s)));
        w->AddChunk(0, Archive(DtStageFontLines(s)));
    }
    return true;
}
