// Inside the framework: how the window application leaves a display that went away.
#pragma once

// Called by the X I/O error handler with the connection dead. Inside the application's
// Initialize or main loop it jumps back to Run, which finalizes and returns; anywhere else it
// returns 0 (the caller decides).
int _zvApplicationLeaveLostDisplay();
// Nonzero while the application's Finalize runs.
int _zvApplicationFinalizing();
