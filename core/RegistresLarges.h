// The upper halves of the processor's wide vector registers. Qt's drawing and text code runs
// 256-bit instructions and leaves those halves in use; until they are cleared, every legacy SSE
// instruction (the whole ephemeris library and most of our own arithmetic) waits on them, and a
// computation started from a window runs three to five times slower than the same one started
// on a clean state. The library's door clears them before every call, and so does every long
// computation where it starts.
#pragma once

// Clears the upper halves (vzeroupper) on a processor that has them; nothing elsewhere. Costs a
// cycle or two: clear unconditionally rather than ask whether they are in use, which costs more.
void LibererRegistresLarges();

// True when the processor reports the upper halves in use (XINUSE, bit 2); false when they are
// clean or the processor cannot tell. For tests and measurements: it costs far more than the
// clearing itself.
bool RegistresLargesOccupes();
// True when the processor can report it (XGETBV with ECX = 1).
bool EtatRegistresLisible();
