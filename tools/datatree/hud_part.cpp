// The players' HUD bank 61 "commonspr": ZeroZedozo scenes (entries 0 to 52; those nothing
// plays are blank; the boss gauges', the route chooser's and the caption's among them), the
// caption's, HUD's and chooser's crop sets (53-55) and textures (56-58); the HUD's pictures
// are drawn by code:
// hearts for the life, grenades for the stock, the pistol, the lettering of the prompts, big
// digits for the continue countdown, claw marks and splashes for damage, the hands of a catch.
// Every bank is laid out twice: the wide banks for 1280 x 768, the 4:3 ones for 640 x 480, each
// element anchored to its corner of the screen so nothing leaves it.
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "qxlib/Print/qxprint.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/boss_part.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/hud_art.h"
#include "tools/datatree/sprite_scene.h"
#include "tools/scenewriter/dblk_writer.h"

namespace {

using namespace dtsprite;

constexpr int kCropsEntry = 54, kTextureEntry = 57;

// ---- scenes of several casts --------------------------------------------------------------

// The casts of a figure jump in together: `from` times as large about the figure's middle `cx`,
// down to their size in `frames`.
void PopIn(std::map<int, Anim>* figure, float cx, float from, int frames, float scale) {
    for (auto& e : *figure) {
        Anim& a = e.second;
        float at;  // where it stands (its first key's value)
        memcpy(&at, a.x[0].value, sizeof at);
        Moves(&a, {{0, cx + (at - cx) * from}, {frames, at}}, {});
        Scales(&a, {{0, from}, {frames, 1.0f}}, scale);
    }
}

// ---- the screens and the pictures ------------------------------------------------------------

// A screen the banks are made for: its size and the scale of its elements (designed for 4:3).
struct Layout {
    float w, h, s;
    // From player p's side edge (left for player 0, right for player 1), from the top, from
    // the bottom.
    float Side(int p, float x) const { return p == 0 ? x * s : w - x * s; }
    float Top(float y) const { return y * s; }
    float Bottom(float y) const { return h - y * s; }
    // Player p's half: a quarter of the way in from its side.
    float Half(int p, float f = 0.3f) const { return p == 0 ? w * f : w * (1.0f - f); }
    // As the 2D effects stand (the magazine): x pixels in from player p's side of the 4:3 screen,
    // kept from the middle on the wide one.
    float FromMiddle(int p, float x) const { return p == 0 ? w / 2 - (320 - x) * s : w / 2 + (320 - x) * s; }
};
const Layout kWide = {1280, 768, 1.6f}, kNarrow = {640, 480, 1.0f};
const Layout* const kLayouts[2] = {&kWide, &kNarrow};

const DtRgba kGold[2] = {{255, 245, 150, 255}, {255, 150, 20, 255}}, kFire[2] = {{255, 255, 170, 255}, {255, 120, 0, 255}},
             kIce[2] = {{225, 250, 255, 255}, {50, 160, 255, 255}}, kBlood[2] = {{255, 130, 110, 255}, {190, 0, 0, 255}},
             kSilver[2] = {{255, 255, 255, 255}, {170, 175, 190, 255}}, kDimGrey[2] = {{180, 180, 180, 255}, {110, 110, 110, 255}},
             kLeaf[2] = {{200, 255, 190, 255}, {40, 190, 60, 255}}, kTag[2][2] = {{{170, 220, 255, 255}, {40, 120, 255, 255}},
                                                                                {{255, 180, 170, 255}, {235, 50, 40, 255}}};
const DtRgba kDarkRim = {25, 10, 5, 255}, kRedRim = {110, 0, 0, 255};

// Every picture of the bank, drawn once.
struct Art {
    DtAtlas atlas{1024, 1024, "commonspr.dds"};
    int heart, heartBroken, grenade, pistol, cross, skull, claw, splat[3], hand, edgeH, edgeV, gaugeFrame;
    int tag[2], reload, cont, gameOver, countdown[10], digit[10], digitLead[10], headshot, times[3], lifeUp, grenadeUp,
        points[12], bonus, bonusTimes[19], skip, wait, shake, hurry, pushBack, danger, free;
    std::string fails;

    int L(const std::string& text, int scale, const DtRgba (&c)[2], DtRgba rim = kDarkRim, int rimWidth = -1) {
        return Add(DtLettering(text, scale, c[0], c[1], rim, rimWidth));
    }
    int Add(const DtCanvas& picture, bool stretched = false) {
        const int id = atlas.Add(picture, stretched);
        if (id < 0) fails = "the HUD texture is full";
        return id < 0 ? DtAtlas::kBlock : id;
    }
    Art() {
        heart = Add(DtHeart(22, 20, 0));
        heartBroken = Add(DtHeart(22, 20, 1));
        grenade = Add(DtGrenade(16, 22));
        pistol = Add(DtPistol(46, 30));
        cross = Add(DtCross(30, 30));
        skull = Add(DtSkull(28, 28));
        claw = Add(DtClaw(200, 170));
        for (int k = 0; k < 3; ++k) splat[k] = Add(DtSplat(150, 150, 101u + unsigned(k) * 7u));
        hand = Add(DtHand(100, 130));
        // Red that fades from the screen's edge inward, along and across.
        DtCanvas h(64, 64), v(64, 64);
        for (int i = 0; i < 64; ++i)
            for (int j = 0; j < 64; ++j) {
                const float a = (1.0f - float(i) / 63.0f) * (1.0f - float(i) / 63.0f);
                h.Blend(j, i, {200, 0, 0, uint8_t(230 * a)});
                v.Blend(i, j, {200, 0, 0, uint8_t(230 * a)});
            }
        edgeH = Add(h, true);
        edgeV = Add(v, true);
        DtCanvas frame(252, 22);
        frame.Fill(0, 0, 252, 22, [](float x, float y) { return x < 2 || x > 250 || y < 2 || y > 20; }, DtRgba{255, 255, 255, 255});
        frame.Outline(1.0f, {20, 20, 20, 255});
        gaugeFrame = Add(frame);
        tag[0] = L("1P", 2, kTag[0]);
        tag[1] = L("2P", 2, kTag[1]);
        reload = L("RELOAD!", 4, kFire, kRedRim, 3);
        cont = L("CONTINUE?", 3, kIce, {0, 20, 60, 255});
        gameOver = L("GAME OVER", 4, kBlood, {30, 0, 0, 255});
        for (int d = 0; d < 10; ++d) {
            countdown[d] = L(std::to_string(d), 6, kSilver, {90, 20, 0, 255}, 3);
            digit[d] = L(std::to_string(d), 2, kSilver);
            digitLead[d] = L(std::to_string(d), 2, kDimGrey);
        }
        headshot = L("HEADSHOT", 2, kGold);
        for (int k = 0; k < 3; ++k) times[k] = L("x" + std::to_string(k + 2), 3, kGold);
        lifeUp = L("LIFE UP", 2, kLeaf);
        grenadeUp = L("GRENADE +1", 2, kGold);
        static const int kPoints[12] = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 2000, 3000};
        for (int k = 0; k < 12; ++k) points[k] = L("+" + std::to_string(kPoints[k]), 2, kGold);
        bonus = L("BONUS", 2, kIce, {0, 20, 60, 255});
        for (int k = 0; k < 19; ++k) bonusTimes[k] = L("x" + std::to_string(k + 2), 3, kIce, {0, 20, 60, 255});
        skip = L("PRESS START TO SKIP", 2, kSilver);
        wait = L("PLEASE WAIT", 2, kDimGrey);
        shake = L("SHAKE THE GUN!", 3, kSilver);
        hurry = L("HURRY!", 3, kBlood, {40, 0, 0, 255});
        pushBack = L("PUSH BACK!", 3, kSilver);
        danger = L("DANGER!", 4, kBlood, {40, 0, 0, 255});
        free = L("FREE!", 3, kLeaf);
    }
};

// ---- the players' elements ----------------------------------------------------------------

constexpr int kHearts = 9, kGrenades = 6;

// Life: live banks 0-8 (lives 1 to 9: the hearts beat), losing banks 9-17 (lives 8 down to 0:
// the lost heart cracks, flashes and goes); 4:3 from 18.
DblkScene Life(Art* a, int p) {
    SceneBuilder b(&a->atlas);
    const int tag = b.Cast({a->tag[p]});
    int heart[kHearts];
    for (int& h : heart) h = b.Cast({a->heart, a->heartBroken});
    for (const Layout* l : kLayouts)
        for (int k = 0; k < 18; ++k) {
            const bool losing = k >= 9;
            const int lives = losing ? 17 - k : k + 1;
            std::map<int, Anim> m;
            m[tag] = At(l->Side(p, 22), l->Top(22), l->s);
            for (int i = 0; i < kHearts && i <= lives; ++i) {
                Anim h = At(l->Side(p, 56 + 23.0f * float(i)), l->Top(22), l->s);
                if (i == lives) {
                    if (!losing) break;
                    h.pattern = {DblkIntKey(0, 1, 2)};
                    Scales(&h, {{0, 1.0f}, {8, 1.5f}, {40, 1.1f}}, l->s);
                    Alphas(&h, {{0, 1.0f}, {24, 1.0f}, {40, 0.0f}});
                    Blink(&h, 6, 3, 0, 24);
                } else if (!losing) {
                    // A heartbeat runs along the hearts.
                    const int at = 4 * i;
                    Scales(&h, {{0, 1.0f}, {at, 1.0f}, {at + 3, 1.18f}, {at + 8, 1.0f}}, l->s);
                }
                m[heart[i]] = h;
            }
            b.Bank(losing ? 40 : 90, m);
        }
    return b.Scene();
}

// Stock: bank 5 - n shows n grenades; played from frame 0 after a throw the one thrown rises
// and fades; shown at its last frame but one, only the n. 4:3 from 6.
DblkScene Stock(Art* a, int p) {
    SceneBuilder b(&a->atlas);
    int g[kGrenades];
    for (int& c : g) c = b.Cast({a->grenade});
    for (const Layout* l : kLayouts)
        for (int k = 0; k < 6; ++k) {
            const int n = 5 - k;
            std::map<int, Anim> m;
            for (int i = 0; i <= n && i < kGrenades; ++i) {
                const float x = l->Side(p, 54 + 18.0f * float(i)), y = l->Top(50);
                Anim an = At(x, y, l->s);
                if (i == n) {
                    Moves(&an, {}, {{0, y}, {14, y - 24 * l->s}});
                    Alphas(&an, {{0, 1.0f}, {14, 0.0f}});
                    HideFrom(&an, 14);
                }
                m[g[i]] = an;
            }
            b.Bank(20, m);
        }
    return b.Scene();
}

// Gun state: free, taken (a red cross over a shaking, darkened pistol), given back (a flash);
// 4:3 from 3. It stands at the magazine's end, wherever the screen's ratio puts that.
DblkScene GunState(Art* a, int p) {
    SceneBuilder b(&a->atlas);
    const int gun = b.Cast({a->pistol}), cross = b.Cast({a->cross});
    for (const Layout* l : kLayouts) {
        const float x = l->FromMiddle(p, 36), y = l->Bottom(24);
        Anim g = At(x, y, l->s);
        if (p == 1) g.sx = {DblkFloatKey(0, -l->s)};  // the muzzle toward the screen's middle
        b.Bank(20, {{gun, g}});
        Anim taken = g;
        Tint(&taken, {120, 110, 110, 255});
        Moves(&taken, {{0, x}, {2, x - 3 * l->s}, {4, x + 3 * l->s}, {6, x - 2 * l->s}, {8, x + 2 * l->s}, {10, x}}, {});
        Anim x1 = At(x, y, l->s);
        Scales(&x1, {{0, 1.5f}, {6, 1.0f}}, l->s);
        b.Bank(20, {{gun, taken}, {cross, x1}});
        Anim back = g;
        Scales(&back, {{0, 1.4f}, {10, 1.0f}}, l->s);
        if (p == 1) back.sx = {DblkFloatKey(0, -1.4f * l->s), DblkFloatKey(10, -l->s)};
        Blink(&back, 4, 2, 0, 16);
        b.Bank(20, {{gun, back}});
    }
    return b.Scene();
}

// Reload prompt: it jumps in, then blinks and throbs; 4:3 from 3.
DblkScene Reload(Art* a, int p) {
    SceneBuilder b(&a->atlas);
    const int text = b.Cast({a->reload});
    for (const Layout* l : kLayouts) {
        const float x = l->Half(p, 0.3f), y = l->h * 0.62f;
        Anim in = At(x, y, l->s);
        Scales(&in, {{0, 1.5f}, {10, 1.0f}}, l->s);
        Alphas(&in, {{0, 0.0f}, {6, 1.0f}});
        b.Bank(10, {{text, in}});
        Anim on = At(x, y, l->s);
        Scales(&on, {{0, 1.0f}, {8, 1.1f}, {16, 1.0f}}, l->s);
        Blink(&on, 40, 28, 0, 40);
        b.Bank(40, {{text, on}});
        b.Blank();
    }
    return b.Scene();
}

// Continue: "CONTINUE?" over a big countdown from 9 to 0, each number jumping in (the bank's
// frame follows the time left); then "GAME OVER" drops in and stays, and fades. 4:3 from 3.
// A player's stands in its half while the other plays on; the game's, when every player is
// out, in the middle of the picture, which it darkens.
DblkScene Continue(Art* a, int p, bool game) {
    SceneBuilder b(&a->atlas);
    const int dark = b.Cast({DtAtlas::kBlock}), title = b.Cast({a->cont});
    std::vector<int> digits;
    for (int d = 9; d >= 0; --d) digits.push_back(a->countdown[d]);
    const int number = b.Cast(digits), over = b.Cast({a->gameOver});
    for (const Layout* l : kLayouts) {
        const float x = game ? l->w / 2 : l->Half(p, 0.3f);
        auto dim = [&](std::initializer_list<Key2> alpha) {
            Anim an = At(l->w / 2, l->h / 2);
            an.sx = {DblkFloatKey(0, l->w / 4.0f)};
            an.sy = {DblkFloatKey(0, l->h / 4.0f)};
            Alphas(&an, alpha, {0, 0, 0, 255});
            return an;
        };
        std::map<int, Anim> count;
        count[title] = At(x, l->h * 0.36f, l->s);
        Scales(&count[title], {{0, 1.0f}, {50, 1.06f}, {100, 1.0f}}, l->s);
        Anim& n = count[number] = At(x, l->h * 0.5f, l->s);
        n.pattern.clear();
        n.sx.clear();
        for (int d = 0; d < 10; ++d) {
            n.pattern.push_back(DblkIntKey(10 * d, d, 2));
            n.sx.push_back(DblkFloatKey(10 * d, 1.5f * l->s));
            n.sx.push_back(DblkFloatKey(10 * d + 3, 1.0f * l->s));
            n.sx.push_back(DblkFloatKey(10 * d + 9, 1.0f * l->s));
        }
        n.sy = n.sx;
        if (game) count[dark] = dim({{0, 0.0f}, {4, 0.4f}});
        b.Bank(100, count);
        const float y = l->h * 0.45f;
        std::map<int, Anim> drop, stay;
        drop[over] = At(x, y, l->s);
        Moves(&drop[over], {}, {{0, y - 120 * l->s}, {16, y}, {22, y - 10 * l->s}, {30, y}});
        Alphas(&drop[over], {{0, 0.0f}, {8, 1.0f}});
        stay[over] = At(x, y, l->s);
        Alphas(&stay[over], {{0, 1.0f}, {60, 1.0f}, {90, 0.0f}});
        if (game) drop[dark] = dim({{0, 0.4f}}), stay[dark] = dim({{0, 0.4f}, {60, 0.4f}, {90, 0.0f}});
        b.Bank(30, drop);
        b.Bank(90, stay);
    }
    return b.Scene();
}

// Score digits: 0-9, then 10-19 the leading zeros; 4:3 from 20. The rightmost digit stands
// here, the others to its left.
DblkScene Digits(Art* a, int p) {
    SceneBuilder b(&a->atlas);
    std::vector<int> crops(a->digit, a->digit + 10);
    crops.insert(crops.end(), a->digitLead, a->digitLead + 10);
    const int d = b.Cast(crops);
    for (const Layout* l : kLayouts)
        for (int k = 0; k < 20; ++k) {
            Anim an = At(l->Side(p, p == 0 ? 134 : 52), l->Top(78), l->s);
            an.pattern = {DblkIntKey(0, k, 2)};
            b.Bank(1, {{d, an}});
        }
    return b.Scene();
}

// A red glow along the screen's four edges, `depth` deep, its alpha keys given; the bars lie
// just within the screen, the side ones over the corners.
void EdgeGlow(std::map<int, Anim>* m, const int (&casts)[4], const Layout& l, float depth, std::initializer_list<Key2> alpha) {
    constexpr float kFace = 64.0f, kRamp = 64.0f;  // the pictures' crops, and their ramps
    const float along[2] = {l.w / kFace, l.h / kFace}, across = depth / kRamp, half = kFace / 2 * across;
    (*m)[casts[0]] = At(l.w / 2, half);
    (*m)[casts[1]] = At(l.w / 2, l.h - half);
    (*m)[casts[2]] = At(half, l.h / 2);
    (*m)[casts[3]] = At(l.w - half, l.h / 2);
    for (int k = 0; k < 4; ++k) {
        Anim& an = (*m)[casts[k]];
        const bool top = k < 2;
        an.sx = {DblkFloatKey(0, top ? along[0] : across)};
        an.sy = {DblkFloatKey(0, top ? across : along[1])};
        if (k == 1 || k == 3) an.rot = {DblkFloatKey(0, 180.0f)};
        Alphas(&an, alpha);
    }
}

// Damage pictures: banks 0-71 (one player wide 0-15, two wide 17-32, one 4:3 34-49, two 4:3
// 51-66, then 68-71 for the heavy hit); overlay B's banks 16, 33, 50 and 67 flash the screen's
// edges red.
DblkScene Damage(Art* a, int p) {
    SceneBuilder b(&a->atlas);
    const int claw = b.Cast({a->claw});
    int splat[3];
    for (int k = 0; k < 3; ++k) splat[k] = b.Cast({a->splat[k]});
    int edges[4];
    for (int k = 0; k < 4; ++k) edges[k] = b.Cast({k < 2 ? a->edgeH : a->edgeV});
    for (int k = 0; k < 72; ++k) {
        const bool wide = k < 34 || k == 68 || k == 69;
        const Layout& l = wide ? kWide : kNarrow;
        const bool two = (k >= 17 && k < 34) || (k >= 51 && k < 68) || k == 69 || k == 71;
        if (k == 16 || k == 33 || k == 50 || k == 67) {
            std::map<int, Anim> m;
            EdgeGlow(&m, edges, l, 70 * l.s, {{0, 1.0f}, {6, 1.0f}, {24, 0.0f}});
            b.Bank(24, m);
            continue;
        }
        // The picture: claws for most hits, a splash for some, over the player's part of the
        // screen, fading.
        const int which = k % 4;
        const int cast = which == 0 || which == 2 ? claw : splat[(k / 4) % 3];
        const float x = two ? l.Half(p, 0.3f) : l.w * (0.42f + 0.04f * float(k % 5)), y = l.h * (0.42f + 0.03f * float(k % 3));
        Anim an = At(x, y, l.s * (two ? 1.0f : 1.3f));
        if (which == 2) an.sx = {DblkFloatKey(0, -l.s * (two ? 1.0f : 1.3f))};  // slashed the other way
        Alphas(&an, {{0, 1.0f}, {16, 1.0f}, {40, 0.0f}});
        b.Bank(40, {{cast, an}});
    }
    return b.Scene();
}

// Headshot figures, chain steps 2 to 5 (4:3 from 4): a skull and "HEADSHOT", with the step's
// multiplier from the second on; each jumps in and floats off.
DblkScene Headshot(Art* a, int p) {
    SceneBuilder b(&a->atlas);
    const int skull = b.Cast({a->skull}), text = b.Cast({a->headshot});
    const int times = b.Cast({a->times[0], a->times[1], a->times[2]});
    for (const Layout* l : kLayouts)
        for (int k = 0; k < 4; ++k) {
            const float cx = l->Half(p, 0.3f), y = l->h * 0.24f, tw = float(b.Width(text)) * l->s;
            const float sw = float(b.Width(skull)) * l->s, mw = k ? float(b.Width(times)) * l->s : 0.0f;
            const float left = cx - (sw + tw + mw + 8 * l->s) / 2;
            std::map<int, Anim> m;
            m[skull] = At(left + sw / 2, y, l->s);
            m[text] = At(left + sw + 4 * l->s + tw / 2, y, l->s);
            if (k) {
                m[times] = At(left + sw + tw + 8 * l->s + mw / 2, y, l->s);
                m[times].pattern = {DblkIntKey(0, k - 1, 2)};
            }
            PopIn(&m, cx, 1.4f, 6, l->s);
            for (auto& e : m) {
                Alphas(&e.second, {{0, 0.3f}, {4, 1.0f}, {44, 1.0f}, {60, 0.0f}});
                Moves(&e.second, {}, {{0, y}, {44, y}, {60, y - 14 * l->s}});
            }
            b.Bank(60, m);
        }
    return b.Scene();
}

// A pop-up of a picture and a word rising from the player's half (one bank each layout).
DblkScene PopUp(Art* a, int p, int icon, int word) {
    SceneBuilder b(&a->atlas);
    const int i = b.Cast({icon}), t = b.Cast({word});
    for (const Layout* l : kLayouts) {
        const float cx = l->Half(p, 0.3f), y = l->h * 0.46f;
        const float iw = float(b.Width(i)) * l->s, tw = float(b.Width(t)) * l->s, left = cx - (iw + tw + 4 * l->s) / 2;
        std::map<int, Anim> m;
        m[i] = At(left + iw / 2, y, l->s);
        m[t] = At(left + iw + 4 * l->s + tw / 2, y, l->s);
        for (auto& e : m) {
            Moves(&e.second, {}, {{0, y}, {50, y - 36 * l->s}});
            Alphas(&e.second, {{0, 1.0f}, {34, 1.0f}, {50, 0.0f}});
        }
        PopIn(&m, cx, 1.5f, 6, l->s);
        b.Bank(50, m);
    }
    return b.Scene();
}

// The points of an item (0-11 wide, 12-23 4:3: 100 to 900 by hundreds, 1,000, 2,000, 3,000).
DblkScene Points(Art* a, int p) {
    SceneBuilder b(&a->atlas);
    int c[12];
    for (int k = 0; k < 12; ++k) c[k] = b.Cast({a->points[k]});
    for (const Layout* l : kLayouts)
        for (int k = 0; k < 12; ++k) {
            const float y = l->h * 0.46f;
            Anim an = At(l->Half(p, 0.3f), y, l->s);
            Moves(&an, {}, {{0, y}, {50, y - 36 * l->s}});
            Scales(&an, {{0, 1.5f}, {6, 1.0f}}, l->s);
            Alphas(&an, {{0, 1.0f}, {34, 1.0f}, {50, 0.0f}});
            b.Bank(50, {{c[k], an}});
        }
    return b.Scene();
}

// The bonus figure of 2 to 20 (0-18 wide, 19-37 4:3).
DblkScene Bonus(Art* a, int p) {
    SceneBuilder b(&a->atlas);
    const int word = b.Cast({a->bonus});
    int n[19];
    for (int k = 0; k < 19; ++k) n[k] = b.Cast({a->bonusTimes[k]});
    for (const Layout* l : kLayouts)
        for (int k = 0; k < 19; ++k) {
            const float cx = l->Half(p, 0.3f), y = l->h * 0.54f;
            const float ww = float(b.Width(word)) * l->s, nw = float(b.Width(n[k])) * l->s, left = cx - (ww + nw + 4 * l->s) / 2;
            std::map<int, Anim> m;
            m[word] = At(left + ww / 2, y, l->s);
            m[n[k]] = At(left + ww + 4 * l->s + nw / 2, y, l->s);
            for (auto& e : m) Alphas(&e.second, {{0, 1.0f}, {34, 1.0f}, {50, 0.0f}});
            PopIn(&m, cx, 1.5f, 6, l->s);
            b.Bank(50, m);
        }
    return b.Scene();
}

void PlayerScenes(Art* a, int p, std::map<int, DblkScene>* out) {
    auto& o = *out;
    o[27 + p] = Life(a, p);
    o[21 + p] = Stock(a, p);
    o[p == 0 ? 29 : 32] = GunState(a, p);
    o[p == 0 ? 31 : 34] = Reload(a, p);
    o[19 + p] = Continue(a, p, false);
    o[36 + p] = Digits(a, p);
    o[p == 0 ? 30 : 33] = Damage(a, p);
    o[23 + p] = Headshot(a, p);
    o[11 + p] = PopUp(a, p, a->heart, a->lifeUp);
    o[9 + p] = PopUp(a, p, a->grenade, a->grenadeUp);
    o[15 + p] = Points(a, p);
    o[13 + p] = Bonus(a, p);
}

// ---- the manager's elements ---------------------------------------------------------------

// Hold: the letterbox bars (in, out; 4:3 from 2).
DblkScene Letterbox(Art* a) {
    SceneBuilder b(&a->atlas);
    const int top = b.Cast({DtAtlas::kBlock}), bottom = b.Cast({DtAtlas::kBlock});
    for (const Layout* l : kLayouts) {
        const float d = 40 * l->s;
        auto bar = [&](float from, float to, float y0, float y1) {
            Anim an = At(l->w / 2, y1);
            an.sx = {DblkFloatKey(0, l->w / 4.0f)};
            an.sy = {DblkFloatKey(0, d / 4.0f)};
            Tint(&an, {0, 0, 0, 255});
            Moves(&an, {}, {{int(from), y0}, {int(to), y1}});
            return an;
        };
        b.Bank(15, {{top, bar(0, 14, -d / 2, d / 2)}, {bottom, bar(0, 14, l->h + d / 2, l->h - d / 2)}});
        b.Bank(15, {{top, bar(0, 14, d / 2, -d / 2)}, {bottom, bar(0, 14, l->h - d / 2, l->h + d / 2)}});
    }
    return b.Scene();
}

// Hold: a player's tag in the bottom bar's corner (appearing, shown, leaving; 4:3 from 3).
DblkScene HoldTag(Art* a, int p) {
    SceneBuilder b(&a->atlas);
    const int t = b.Cast({a->tag[p]});
    for (const Layout* l : kLayouts) {
        Anim an = At(l->Side(p, 28), l->Bottom(20), l->s);
        Alphas(&an, {{0, 0.0f}, {15, 1.0f}});
        b.Bank(15, {{t, an}});
        b.Bank(60, {{t, At(l->Side(p, 28), l->Bottom(20), l->s)}});
        Alphas(&an, {{0, 1.0f}, {15, 0.0f}});
        b.Bank(15, {{t, an}});
    }
    return b.Scene();
}

// Hold: the skip prompt in the top bar's right corner, clear of the credit notices at the
// bottom (inactive appearing, shown, leaving, then the same active; 4:3 from 6).
DblkScene SkipPrompt(Art* a) {
    SceneBuilder b(&a->atlas);
    const int wait = b.Cast({a->wait}), skip = b.Cast({a->skip});
    for (const Layout* l : kLayouts)
        for (int c : {wait, skip}) {
            const float x = l->w - 12 * l->s - float(b.Width(c)) * l->s / 2, y = l->Top(20);
            Anim in = At(x, y, l->s);
            Alphas(&in, {{0, 0.0f}, {15, 1.0f}});
            b.Bank(15, {{c, in}});
            Anim on = At(x, y, l->s);
            Blink(&on, 60, 45, 0, 60);
            b.Bank(60, {{c, on}});
            Anim out = At(x, y, l->s);
            Alphas(&out, {{0, 1.0f}, {15, 0.0f}});
            b.Bank(15, {{c, out}});
        }
    return b.Scene();
}

// Struggle S0: two hands grabbing from the screen's edges by the catch's hand bits (pairs of
// appearing and shaking banks 0-15: 0x700, other, 0x100 to 0x600), 16 letting go; 4:3 from 17.
DblkScene Hands(Art* a) {
    SceneBuilder b(&a->atlas);
    const int h[2] = {b.Cast({a->hand}), b.Cast({a->hand})};
    int edge[4];
    for (int k = 0; k < 4; ++k) edge[k] = b.Cast({k < 2 ? a->edgeH : a->edgeV});
    // Per pair: each hand's place (fractions of the screen) and angle (0: fingers up).
    struct Grip {
        float x, y, angle;
    };
    const Grip grips[8][2] = {
        {{0.2f, 0.9f, 20}, {0.8f, 0.9f, -20}},   // 0x700: pushed down, from below
        {{0.08f, 0.6f, 70}, {0.92f, 0.6f, -70}},  // others: both sides
        {{0.08f, 0.4f, 80}, {0.1f, 0.75f, 55}},   // 0x100: from the left
        {{0.92f, 0.4f, -80}, {0.9f, 0.75f, -55}}, // 0x200: from the right
        {{0.3f, 0.1f, 160}, {0.7f, 0.1f, -160}},  // 0x300: from above
        {{0.12f, 0.85f, 40}, {0.3f, 0.92f, 10}},  // 0x400: from below on the left
        {{0.88f, 0.85f, -40}, {0.7f, 0.92f, -10}},// 0x500: from below on the right
        {{0.1f, 0.2f, 120}, {0.9f, 0.2f, -120}},  // 0x600: from above on both sides
    };
    for (const Layout* l : kLayouts) {
        for (const auto& pair : grips) {
            std::map<int, Anim> in, shake;
            for (int k = 0; k < 2; ++k) {
                const Grip& g = pair[k];
                const float x = l->w * g.x, y = l->h * g.y, rad = g.angle * 3.14159265f / 180.0f;
                // They come in along their arms, from beyond the edge.
                const float dx = -std::sin(rad) * 110 * l->s, dy = std::cos(rad) * 110 * l->s;
                Anim an = At(x, y, l->s);
                an.rot = {DblkFloatKey(0, g.angle)};
                Moves(&an, {{0, x + dx}, {12, x}}, {{0, y + dy}, {12, y}});
                in[h[k]] = an;
                Anim s = At(x, y, l->s);
                s.rot = {DblkFloatKey(0, g.angle), DblkFloatKey(10, g.angle + 6), DblkFloatKey(20, g.angle), DblkFloatKey(30, g.angle - 6),
                         DblkFloatKey(40, g.angle)};
                Moves(&s, {{0, x}, {5, x + 4 * l->s}, {15, x - 4 * l->s}, {25, x + 4 * l->s}, {35, x - 4 * l->s}, {40, x}}, {});
                shake[h[k]] = s;
            }
            EdgeGlow(&in, edge, *l, 60 * l->s, {{0, 0.0f}, {12, 0.7f}});
            EdgeGlow(&shake, edge, *l, 60 * l->s, {{0, 0.7f}, {20, 0.35f}, {40, 0.7f}});
            b.Bank(12, in);
            b.Bank(40, shake);
        }
        // Letting go: the hands sink away, the glow fades.
        std::map<int, Anim> out;
        for (int k = 0; k < 2; ++k) {
            const float x = l->w * (k ? 0.8f : 0.2f), y = l->h * 0.9f;
            Anim an = At(x, y, l->s);
            Moves(&an, {}, {{0, y}, {16, y + 140 * l->s}});
            Alphas(&an, {{0, 1.0f}, {16, 0.0f}});
            out[h[k]] = an;
        }
        EdgeGlow(&out, edge, *l, 60 * l->s, {{0, 0.7f}, {16, 0.0f}});
        b.Bank(18, out);
    }
    return b.Scene();
}

// Struggle S1 and S2: the bar of what has been shaken off and its frame. Banks for a catch
// (appearing, meter, escaped, leaving) at 0-3, for a push-down (appearing, meter, escaped,
// failed, leaving) at 4-8; 4:3 from 9. The meter's frame follows the gauge.
DblkScene Gauge(Art* a, bool frame) {
    SceneBuilder b(&a->atlas);
    const int c = frame ? b.Cast({a->gaugeFrame}) : b.Cast({DtAtlas::kBlock});
    constexpr float kMeter = 100.0f;
    for (const Layout* l : kLayouts) {
        const float cx = l->w / 2, y = l->h * 0.68f, full = 248 * l->s, tall = 18 * l->s;
        auto bar = [&](float part, const DtRgba& colour) {
            Anim an = At(cx - full / 2 + full * part / 2, y);
            an.sx = {DblkFloatKey(0, full * part / 4.0f)};
            an.sy = {DblkFloatKey(0, tall / 4.0f)};
            Tint(&an, colour);
            return an;
        };
        for (int pushed = 0; pushed < 2; ++pushed) {
            std::vector<std::pair<int, Anim>> banks;
            Anim in = frame ? At(cx, y, l->s) : bar(0.0f, {255, 60, 40, 255});
            Alphas(&in, {{0, 0.0f}, {15, 1.0f}}, frame ? DtRgba{255, 255, 255, 255} : DtRgba{255, 60, 40, 255});
            if (frame) Scales(&in, {{0, 0.3f}, {15, 1.0f}}, l->s);
            Anim meter = frame ? At(cx, y, l->s) : bar(0.0f, {255, 60, 40, 255});
            if (!frame) {
                meter.x = {DblkFloatKey(0, cx - full / 2), DblkFloatKey(int(kMeter), cx)};
                meter.sx = {DblkFloatKey(0, 0.0f), DblkFloatKey(int(kMeter), full / 4.0f)};
                meter.colour = {DblkColorKey(0, 255, 50, 40, 255), DblkColorKey(50, 255, 220, 40, 255), DblkColorKey(100, 90, 255, 90, 255)};
            }
            Anim escaped = frame ? At(cx, y, l->s) : bar(1.0f, {120, 255, 120, 255});
            Blink(&escaped, 4, 2, 0, 12);
            Anim failed = frame ? At(cx, y, l->s) : bar(1.0f, {255, 30, 30, 255});
            Blink(&failed, 4, 2, 0, 12);
            Anim out = frame ? At(cx, y, l->s) : bar(1.0f, {120, 255, 120, 255});
            Alphas(&out, {{0, 1.0f}, {15, 0.0f}}, frame ? DtRgba{255, 255, 255, 255} : DtRgba{120, 255, 120, 255});
            b.Bank(15, {{c, in}});
            b.Bank(int(kMeter), {{c, meter}});
            b.Bank(15, {{c, escaped}});
            if (pushed) b.Bank(15, {{c, failed}});
            b.Bank(15, {{c, out}});
        }
    }
    return b.Scene();
}

// Struggle S3: the hint under the gauge (caught 0, late 1; pushed down 3, late 4; 4:3 from 6).
DblkScene Hint(Art* a) {
    SceneBuilder b(&a->atlas);
    const int shake = b.Cast({a->shake}), hurry = b.Cast({a->hurry}), push = b.Cast({a->pushBack});
    for (const Layout* l : kLayouts) {
        const int order[6] = {shake, hurry, -1, push, hurry, -1};
        for (int c : order) {
            if (c < 0) {
                b.Blank();
                continue;
            }
            Anim an = At(l->w / 2, l->h * 0.76f, l->s);
            Scales(&an, {{0, 1.0f}, {10, 1.08f}, {20, 1.0f}}, l->s);
            Blink(&an, c == hurry ? 10 : 30, c == hurry ? 6 : 22, 0, 30);
            b.Bank(30, {{c, an}});
        }
    }
    return b.Scene();
}

// The lynch: a warning over a throbbing red edge (3-5 appearing, shown, leaving; 4:3 10-12).
DblkScene Lynch(Art* a) {
    SceneBuilder b(&a->atlas);
    const int text = b.Cast({a->danger});
    int edge[4];
    for (int k = 0; k < 4; ++k) edge[k] = b.Cast({k < 2 ? a->edgeH : a->edgeV});
    for (const Layout* l : kLayouts) {
        const bool wide = l == &kWide;
        if (wide)
            for (int k = 0; k < 3; ++k) b.Blank();
        const float x = l->w / 2, y = l->h * 0.36f;
        std::map<int, Anim> in, on, out;
        in[text] = At(x, y, l->s);
        Scales(&in[text], {{0, 1.8f}, {12, 1.0f}}, l->s);
        EdgeGlow(&in, edge, *l, 90 * l->s, {{0, 0.0f}, {20, 0.9f}});
        on[text] = At(x, y, l->s);
        Blink(&on[text], 20, 14, 0, 60);
        EdgeGlow(&on, edge, *l, 90 * l->s, {{0, 0.9f}, {10, 0.4f}, {20, 0.9f}, {30, 0.4f}, {40, 0.9f}, {50, 0.4f}, {60, 0.9f}});
        out[text] = At(x, y, l->s);
        Alphas(&out[text], {{0, 1.0f}, {20, 0.0f}});
        EdgeGlow(&out, edge, *l, 90 * l->s, {{0, 0.9f}, {20, 0.0f}});
        b.Bank(20, in);
        b.Bank(60, on);
        b.Bank(20, out);
        // Wide banks 6 to 9 stand empty: the 4:3 ones start at 10.
        if (wide)
            for (int k = 0; k < 4; ++k) b.Blank();
    }
    return b.Scene();
}

void ManagerScenes(Art* a, std::map<int, DblkScene>* out) {
    auto& o = *out;
    o[17] = Letterbox(a);
    o[25] = HoldTag(a, 0);
    o[26] = HoldTag(a, 1);
    o[35] = SkipPrompt(a);
    o[39] = Hands(a);
    o[40] = Gauge(a, false);
    o[41] = Gauge(a, true);
    o[42] = Hint(a);
    o[18] = Continue(a, 0, true);
    o[38] = Lynch(a);
}

}  // namespace

void DtPutFontChar(std::vector<uint8_t>* image, int width, int x, int y, char c) {
    const int col = (uint8_t(c) & 15) * 8, row = ((uint8_t(c) >> 4) & 15) * 8;
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            const uint8_t index = qxgPrintTex[(row + j) * kQxPrintFontSize + col + i];
            uint8_t* p = &(*image)[(size_t(y + j) * size_t(width) + size_t(x + i)) * 4];
            p[0] = p[1] = p[2] = index == 2 ? 255 : 0;
            p[3] = index ? 255 : 0;
        }
}

void DtHudContent(int bank, BankWriter* w) {
    if (bank != kDtHudBank) return;
    Art art;
    std::map<int, DblkScene> scenes;
    PlayerScenes(&art, 0, &scenes);
    PlayerScenes(&art, 1, &scenes);
    ManagerScenes(&art, &scenes);
    DtBossGaugeScenes(&scenes);
    SceneBuilder blank(&art.atlas);
    blank.Cast({DtAtlas::kBlock});
    blank.Blank();
    const DblkScene none = blank.Scene();
    const DtSpriteSet chooser = DtChooserSprites(), caption = DtCaptionSprites();
    for (const DtSpriteSet* set : {&chooser, &caption})
        for (const auto& e : set->scenes) scenes[e.first] = e.second;
    for (int e = 0; e < kDtCaptionCrops; ++e) {
        auto it = scenes.find(e);
        w->Add(0, "QCSA", WriteDblkScene(it != scenes.end() ? it->second : none));
    }
    w->Add(0, "QCSC", WriteDblkTexCrops({caption.crops}));    // 53
    w->Add(0, "QCSC", WriteDblkTexCrops({art.atlas.Crops()}));  // 54
    w->Add(0, "QCSC", WriteDblkTexCrops({chooser.crops}));    // 55
    w->Add(0, "QTEX", caption.texture);                       // 56
    w->Add(0, "QTEX", art.atlas.Texture());                   // 57
    w->Add(0, "QTEX", chooser.texture);                       // 58
    static_assert(kCropsEntry == 54 && kTextureEntry == 57 && kDtChooserCrops == 55 && kDtCaptionTexture == 56 &&
                      kDtChooserTexture == 58,
                  "the bank's entries");
}
