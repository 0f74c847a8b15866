// The birth the slow-planet and declination graphs are tried on: Marie Curie, 7 November 1867,
// 12h00 local mean time of Warsaw (1h24 east), computed as a birth chart with its reference copy;
// and the page read-back of these windows' PDF output.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FixtureTransits.h"
#include "core/Angles.h"
#include "core/OutilsThemeCalcul.h"
#include "tests/support/TextePdf.h"

class FixtureCurie : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        CalculerNatalEssai(TFicheClient{"Curie, Marie", "", "07/11/1867", "12h00m00", "Varsovie", "52.15", "021.00",
                                        "1.24.00", ""},
                           static_cast<float>(Separation() * DegVersRad));
    }
    // The glyph separation of the window's command, degrees.
    virtual double Separation() const { return 8.5; }

    // The output of pdftotext (laid out as on the page with `mise`) or pdfinfo on a file.
    static std::string Outil(const char* outil, const std::filesystem::path& fichier, bool mise = false)
    {
        if (std::string(outil) == "pdfinfo") return InfoPdf(fichier);
        return TextePdf(fichier, mise ? TLecturePdf::MiseEnPage : TLecturePdf::Texte);
    }
};
