// The helper unit used everywhere: number semantics, angles and text forms, parsing with its
// French messages, calendar and time, name keys, glyph spreading.
#pragma once

#include "Pascal.h"
#include "FonctionFormats.h"     // angle arithmetic, text forms, name keys and file names
#include "FonctionSaisie.h"      // parsing of birth-data texts and input checks
#include "FonctionCalendrier.h"  // Julian days, delta T, sidereal time, zones
#include "FonctionGlyphes.h"     // spreading glyphs apart on a wheel
