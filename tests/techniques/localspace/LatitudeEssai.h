// The fixture of the local-space windows watched at several latitudes: a program folder of its
// own, Anne Alpha's chart (07/09/1971 04h12 at 2°20' E) computed at the latitude asked and kept as
// the reference, and every window of class T the test opened closed at its end.
#pragma once

#include "core/Angles.h"
#include "core/OutilsThemeCalcul.h"
#include "support/DossierProgrammeEssai.h"
#include "support/FenetresOuvertes.h"
#include "support/ThemeEssai.h"

#include <string>

template <class T>
class TLatitudeEssai : public DossierProgrammeTest {
protected:
    explicit TLatitudeEssai(std::string prefixe, double separationDegres)
        : DossierProgrammeTest(std::move(prefixe)), separation_(separationDegres)
    {
    }
    // The chart at `latitude` ("48.52", "-33.55"), as its command computes it before the window.
    void PreparerALaLatitude(const char* latitude)
    {
        PreparerCalculTheme({"Alpha,Anne", "", "07/09/1971", "04h12m00", "Lieu", latitude, "2.20", "-1.00.00", ""});
        CalculerThemeCourant(static_cast<float>(separation_ * DegVersRad));
        CopierRadix();
    }
    void TearDown() override
    {
        FermerFenetresOuvertes<T>();
        DossierProgrammeTest::TearDown();
    }

private:
    double separation_;
};
