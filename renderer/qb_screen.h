// Screens and pbuffers.
#pragma once

// Makes the window current again when a pbuffer is active.
void QbSetPBufferDeactive();
