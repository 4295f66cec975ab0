// The trace of a run (ZV_TRACE): one line per game event, "<frame> <kind> <field>=<value> ...",
// in the order the events happen, so two runs can be compared with diff. The kinds, their
// fields and the rules that keep the lines stable are in docs/trace.md.
//
// Main thread only. Without ZV_TRACE an event costs a call and a test.
#pragma once

// 1 while a trace is being written (callers with costly fields ask first).
int PfTraceOn();
// One line: the frame under way, the kind, then the fields formatted as printf would (no
// newline; empty for none). Lines longer than 480 bytes are cut there.
void PfTraceEvent(const char* kind, const char* fields, ...) __attribute__((format(printf, 2, 3)));

// Starts writing to path, replacing the file; 0, or -1 with a message (no trace then).
int PfTraceOpen(const char* path);
// Pushes the lines written so far to the file (at every frame end).
void PfTraceFlush();
// The program's last line, "<frame> end" with the last frame that ran (none when no frame
// did), pushed out at once.
void PfTraceEnd();
void PfTraceClose();
