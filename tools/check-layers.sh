#!/bin/bash
# check-layers.sh [ROOT]: reads every #include "…" of the source tree (default: this checkout)
# and fails on one that points up the layer order, across to a sibling of the same layer, or
# from outside tests/ into tests/ (or from outside bench/ into bench/). Each finding is printed
# as "file:line: reason: include". The order, lowest first (one CMake library per folder):
#   arena < platform < board, qxlib, sound < framework < renderer < scene, movie
#   < utility (ulfrex) < game < testmenu < tools, bench, tests
# Includes are written from the root ("qxlib/Node/qxnode.h"); one without a known first folder
# must name a file beside the including one. Files in a folder outside the order fail too.
#
# Inside game/ (one library) the folders keep three floors:
#   core (the services)  <  the world folders and the director  <  program
# The services include nothing else of game/; the world folders (camera, stage, combat, enemy,
# effects, enemies, bosses, screens) and the director reach each other only through their
# public headers (the managers' classes and flat functions), never into another folder's
# internal/; nothing but the program includes the program. A service that must call up does
# it through game/core/upper_links.h, which the floors above define.
set -eu
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

game_floors="core=0 camera=1 stage=1 combat=1 enemy=1 effects=1 enemies=1 bosses=1 screens=1 director=1
             program=2"
# Allowed exceptions inside game/, one per line: "including-file include  reason". None today.
game_exceptions=""

ranks="arena=0 platform=1 board=2 qxlib=2 sound=2 framework=3 renderer=4 scene=5 movie=5
       utility=6 game=7 testmenu=8 tools=9 bench=9 tests=9"

# Every C and C++ source below the root, leaving out build trees and hidden folders.
find . \( -path './build*' -o -path './.?*' \) -prune -o \
       -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cpp' -o -name '*.inc' \) -print |
    sed 's#^\./##' | LC_ALL=C sort |
    awk -v ranks="$ranks" -v game_floors="$game_floors" -v game_exceptions="$game_exceptions" '
BEGIN {
    n = split(ranks, pairs, /[[:space:]]+/)
    for (i = 1; i <= n; i++) {
        if (pairs[i] == "") continue
        split(pairs[i], kv, "=")
        rank[kv[1]] = kv[2]
    }
    n = split(game_floors, pairs, /[[:space:]]+/)
    for (i = 1; i <= n; i++) {
        if (pairs[i] == "") continue
        split(pairs[i], kv, "=")
        floor[kv[1]] = kv[2]
    }
    n = split(game_exceptions, rows, /\n/)
    for (i = 1; i <= n; i++) {
        split(rows[i], cols, /[[:space:]]+/)
        if (cols[1] != "") allowed[cols[1] " " cols[2]] = 1
    }
    bad = 0
}
function top(path,    parts) { split(path, parts, "/"); return parts[1] }
function second(path,    parts) { split(path, parts, "/"); return parts[2] }
# The rules between game/ folders, for an include from file (in game/) to what (in game/).
function game_rule(file, line, what,    a, b, owner) {
    if ((file " " what) in allowed) return
    a = second(file); b = second(what)
    if (b == a) return
    if (index(what, "/internal/")) {
        owner = what
        sub(/\/internal\/.*$/, "/", owner)
        if (index(file, owner) != 1) report(file, line, "include into another game folder\047s internals", what)
        return
    }
    if (floor[a] == 0) report(file, line, "include out of the game services", what)
    else if (b == "program") report(file, line, "include of the game program from outside it", what)
}
function report(file, line, why, what) {
    printf "%s:%d: %s: \"%s\"\n", file, line, why, what
    bad++
}
{
    file = $0
    if (index(file, "/") == 0) next
    from = top(file)
    if (!(from in rank)) {
        report(file, 0, "folder outside the layer order", from)
        next
    }
    if (from == "game" && index(substr(file, 6), "/") && !(second(file) in floor)) {
        report(file, 0, "folder outside the game floors", second(file))
        next
    }
    dir = file
    sub(/\/[^\/]*$/, "", dir)
    line = 0
    while ((getline text < file) > 0) {
        line++
        if (text !~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*"/) continue
        what = text
        sub(/^[^"]*"/, "", what)
        sub(/".*$/, "", what)
        to = top(what)
        if (!(to in rank) || index(what, "/") == 0) {
            # Not from the root: it must name a file beside the including one.
            if ((getline probe < (dir "/" what)) < 0) report(file, line, "include of no known place", what)
            else close(dir "/" what)
            continue
        }
        if (to == from) {
            if (from == "game") game_rule(file, line, what)
            continue
        }
        if (to == "tests") report(file, line, "include into tests/ from outside it", what)
        else if (to == "bench") report(file, line, "include into bench/ from outside it", what)
        else if (rank[to] > rank[from]) report(file, line, "include up the layer order", what)
        else if (rank[to] == rank[from] && rank[to] < 9) report(file, line, "include across to a sibling layer", what)
    }
    close(file)
}
END {
    if (bad) {
        printf "check-layers: %d include(s) break the layer order\n", bad
        exit 1
    }
}'
