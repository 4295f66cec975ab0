// Screens and pbuffers.
#include "renderer/qb_screen.h"

void QbSetPBufferDeactive() {}
