// The entries that effect data's virtual resources stand for: every (bank, entry) the game's
// category table names, made with the kind its list asks for, and the texture that stands in
// for a missing one (bank 60, entry 72, after the system font).
#pragma once

class BankWriter;

// Whether the category table names an entry of the bank (or it is the stand-in's bank).
bool DtIsEffectResourceBank(int bank);
// Appends to the bank, after what the other parts wrote, the entries the table names from the
// bank's current count on: models (small lit cubes), texture lists (one soft spot each), motions
// (30 frames of the rest pose), with empty entries between. An entry below the count is the
// other parts' (the tests check its kind). False when two rows name one entry as two kinds.
bool DtEffectResourceContent(int bank, BankWriter* w);
