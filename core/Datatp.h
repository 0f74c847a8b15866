// The terms (bounds): five unequal stretches of each sign, each ruled by one of the planets
// Mercury to Saturn. Two fixed tables, the Egyptian and the Ptolemaic, and the table in use,
// which every routine that needs terms fills itself before its lookups; the lookups read the
// table in use as the last fill left it and never fill it.
#pragma once

#include <cstdint>

struct TTerme {
    uint16_t Fin;    // absolute longitude in whole degrees at which the term ends (excluded)
    int16_t Maitre;  // ruler's point number, 3 Mercury to 7 Saturn
};

extern const TTerme TermesEgyptiensTable[61];  // [1..60], Aries first
extern const TTerme TermesPtolemeeTable[61];   // [1..60]
extern TTerme TermesCourants[61];              // [1..60]; all zero until a routine fills it

// The face rulers from 0° Aries, repeated every seven faces: Mars, Sun, Venus, Mercury, Moon,
// Saturn, Jupiter.
extern const uint8_t OrdreChaldeen[7];

// The ruler of the term of TermesCourants that holds the whole degree of `longitude` (degrees);
// 1 when no term does (360 or more, or a table still all zero).
uint8_t MaitreDuTerme(double longitude);
// The number (1 to 60) of that term; 1 when no term holds it.
uint8_t NumeroDuTerme(double longitude);
// Copies the Egyptian table into TermesCourants when TermesEgyptiens is set, else Ptolemy's.
void RemplirTermesCourants();
