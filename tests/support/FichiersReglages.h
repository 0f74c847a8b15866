// Every file the settings loader reads, the options files included: the files a settings test
// or the settings fuzz target puts in its scratch program folder.
#pragma once

inline const char* const FichiersReglages[] = {
    "ZoomFactor.def",  "OptionsMedieval.def", "DecansEgyptiens.def", "SetOfPlanetes.def",
    "Lune.bmp",        "OptName.def",         "ColorsScreen.txt",    "ColorsPrint.txt",
    "Aster.def",       "MnBMoon.def",         "TousAspects.opt",     "DefaultOptions.dft",
    "HouseColor.txt",  "AspAster.def",        "HouseSize.def",       "DessinGlyphesAspects.def",
    "FScreenSize.def", "FPrintSize.def",      "Hachurage.def"};
