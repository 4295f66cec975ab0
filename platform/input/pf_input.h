// Inputs of the simulated JVS I/O board nearest the baseboard (board 0: guns, switches and
// coin slots of both players), fed either from the X pointer and keyboard or from a timed
// input script that makes whole runs reproducible.
//
// X feed: the application's event loop hands every X event to PfSimInputFeedX (events it
// does not use are ignored, so the loop need not sort them):
//   pointer position      gun 1 aim: analog channels 0 (x) and 1 (y), 0 at the window's
//                         left or top edge to 0xFFFF at the right or bottom
//   left button           gun 1 trigger (player 1 push button 1)
//   right button          gun 1 off-screen reload (player 1 push button 2), as is a
//                         pointer outside the window
//   middle button         gun 1 weapon button (player 1 push button 3)
//   keys 5 and 6          one coin into slot 1 or 2
//   keys 1 and 2          START of player 1 or 2
//   F1                    SERVICE (player 1), F2 TEST (the system switch byte)
//
// Script feed: ZV_INPUT_SCRIPT=path selects it (the X feed is then ignored). One command a
// line, "<frame> <command> <arguments>", frames counting the arcade server's send steps
// from 0, '#' starting a comment; numbers are decimal or 0x hexadecimal:
//   <frame> gun <player> <x> <y>       aim of gun 1 or 2, raw 16-bit analog values
//   <frame> trigger <player> <0|1>     push button 1
//   <frame> reload <player> <0|1>      push button 2 (the off-screen sensor)
//   <frame> weapon <player> <0|1>      push button 3
//   <frame> start <player> <0|1>
//   <frame> service <player> <0|1>
//   <frame> test <0|1>
//   <frame> coin <slot> [count]        count coins (default 1) into slot 1 or 2, from frame 1
//                                      on, at most 4095 into a slot a frame (what the
//                                      arcade server books between two reports)
//   <frame> analog <channel> <value>   any analog channel 0-7, raw
// A script with any malformed line is refused whole, with the file and line in the message;
// so is anything but a regular file of plain text (no byte-order mark, no NUL).
#pragma once

#include <cstddef>

union _XEvent;

// Applies one X event to the inputs; 1 when it changed something, 0 otherwise.
int PfSimInputFeedX(const _XEvent* event);

// One frame of the script feed: applies the lines of the current frame, then counts the frame.
// The first call loads ZV_INPUT_SCRIPT when it is set. Returns the frame just applied.
long PfSimInputFrame();

// The start of the script feed: loads ZV_INPUT_SCRIPT when it is set. 0, or -1 when the script
// named there was refused (said, with what to do): the program stops with status 1 then.
int PfSimInputStart();
// Loads a script from a file or from text; 0, or -1 with a message (the feed stays as it was).
int PfSimInputLoadScript(const char* path);
int PfSimInputLoadScriptText(const char* text, const char* name);
// The last frame any line of the loaded script names, -1 without a script.
long PfSimInputScriptLastFrame();
// No script, frame 0, the X feed's window forgotten (part of PfSimReset).
void PfSimInputReset();

// The window's pointer while the mouse stands in for the gun (the X feed in use: the simulated
// baseboard and no script). ZV_POINTER=crosshair (the default) shows a crosshair there, so a
// mouse player sees where the gun points; hidden keeps the cabinet's hidden pointer, as always
// with real guns. The check: 0, or -1 after its message.
int PfPointerSettingCheck();
// 1 when the window should show the crosshair now (read afresh on every call).
int PfSimInputShowsCrosshair();
