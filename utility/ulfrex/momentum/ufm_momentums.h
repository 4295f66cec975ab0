// The effect kernel's command classes as the game's registry takes them: the factory and
// the kind id of each, family by family; the value commands and, beside them, the drawing
// commands built so far.
#pragma once

#include "utility/ulfrex/ufk_momserver.h"

struct UfmMomentumClass {
    UfkMomSetupFunc setup;
    UfkMomIdFunc id;
};

// Every command class of the kernel, with their number.
const UfmMomentumClass* UfmValueMomentums(unsigned* count);

// Registers them all with the registry: how many it took (a kind registered already stays).
unsigned UfmAttachValueMomentums(UfkMomServer* server);
// The kernel's command class of kind `id`, or null when the kernel has none.
const UfmMomentumClass* UfmFindValueMomentum(unsigned id);

// The drawing command classes built so far (the particle emitters, trails and lines), with their
// number.
const UfmMomentumClass* UfmDrawMomentums(unsigned* count);
unsigned UfmAttachDrawMomentums(UfkMomServer* server);
// The drawing command class of kind `id`, or null when none is built.
const UfmMomentumClass* UfmFindDrawMomentum(unsigned id);
