// The birth the slow-planet and declination graphs are tried on: Marie Curie, 7 November 1867,
// 12h00 local mean time of Warsaw (1h24 east), computed as a birth chart with its reference copy;
// and the page read-back of these windows' PDF output.
#pragma once

#include <QProcess>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FixtureTransits.h"
#include "core/Angles.h"
#include "core/OutilsThemeCalcul.h"

class FixtureCurie : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        FicheCourante = TFicheClient{"Curie, Marie", "", "07/11/1867", "12h00m00", "Varsovie", "52.15",
                                     "021.00", "1.24.00", ""};
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(Separation() * DegVersRad));
        CopierRadix();
    }
    void TearDown() override
    {
        unsetenv("VESPRA_PRINT_PDF");
        FixtureTransits::TearDown();
    }
    // The glyph separation of the window's command, degrees.
    virtual double Separation() const { return 8.5; }

    // The output of pdftotext or pdfinfo on a file of the test's folder.
    static std::string Outil(const char* outil, const std::filesystem::path& fichier, bool mise = false)
    {
        QProcess p;
        QStringList arguments;
        if (mise) arguments << "-layout";
        arguments << QString::fromStdString(fichier.string());
        if (std::string(outil) == "pdftotext") arguments << "-";
        p.start(outil, arguments);
        p.waitForFinished(20000);
        return p.readAllStandardOutput().toStdString();
    }
    // Pages go to this file of the test's folder from now on.
    std::filesystem::path SortiePdf(const char* nom)
    {
        const std::filesystem::path pdf = dossier / nom;
        setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
        return pdf;
    }
};
