// A body exactly on an angle: the Sun on the Ascendant, the MC, the Descendant and the IC at Paris
// on 20 March 2000, each instant found with the library alone. The chart window's wheel writes the
// Sun's glyph and the angle's label and arrow apart, its aspect grid writes the aspect once in the
// Sun's cell against the Ascendant or the MC, and nothing reads "nan".
#include "tests/app/PrincipaleEssai.h"
#include "tests/app/SurimpressionEssai.h"
#include "tests/support/AnglesBibliotheque.h"
#include "tests/support/BissectionBibliotheque.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace surimpression {
namespace {

class AnglesExacts : public Surimpression {};

struct TAngleExact {
    const char* nom;
    bool mc;         // the MC's axis, else the Ascendant's
    double decalage; // 180 for the Descendant and the IC
};

// Paris, 48°52' N 2°20' E, as the record writes it.
constexpr double LatitudeAnglesExacts = 48 + 52 / 60.0, LongitudeAnglesExacts = 2 + 20 / 60.0;

// The UT instant of 20 March 2000 when the Sun's longitude is the angle's, rounded to the second
// a record holds, with that second's time written as the record writes it.
std::pair<double, std::string> SoleilSurAngleExact(const TAngleExact& a)
{
    const double jour = swe_julday(2000, 3, 20, 0, SE_GREG_CAL);
    const auto ecart = [&a](double jd) {
        double asc = 0, mc = 0;
        bibliotheque::Angles(bibliotheque::Armc(jd, LongitudeAnglesExacts), LatitudeAnglesExacts,
                             bibliotheque::Obliquite(jd), asc, mc);
        return std::remainder(bibliotheque::Longitude(SE_SUN, jd) - (a.mc ? mc : asc) - a.decalage, 360.0);
    };
    const std::vector<double> zeros = InstantsZerosBibliotheque(ecart, jour, jour + 1, 1 / 48.0);
    if (zeros.empty()) return {0, {}};
    const long secondes = std::lround((zeros.front() - jour) * 86400);
    char heure[64];
    std::snprintf(heure, sizeof heure, "%02ldh%02ldm%02ld", secondes / 3600, secondes / 60 % 60, secondes % 60);
    return {jour + secondes / 86400.0, heure};
}

TEST_F(AnglesExacts, TheSunExactlyOnEachAngleIsDrawnApartAndAspectedOnce)
{
    const TAngleExact angles[] = {
        {"Ascendant", false, 0}, {"MC", true, 0}, {"Descendant", false, 180}, {"IC", true, 180}};
    const QRegularExpression nan(QStringLiteral("\\bnan\\b"), QRegularExpression::CaseInsensitiveOption);
    std::ostringstream rapport;
    for (const TAngleExact& a : angles) {
        SCOPED_TRACE(a.nom);
        const auto [jd, heure] = SoleilSurAngleExact(a);
        ASSERT_FALSE(heure.empty());
        const TFicheClient fiche = {std::string("Angle,") + a.nom, "", "20/03/2000", heure, "Paris", "48.52", "2.20",
                                    "0.00.00", ""};
        const CasTheme cas{a.nom, &fiche, false};
        Charger(cas);
        Ecran(QSize(1366, 768));
        TFormAffSmpl* theme = FenetreThemeActive();
        ASSERT_NE(theme, nullptr);
        // The chart as the window holds it: the Sun within a second of time of the angle.
        const float angle = theme->Theme().cuspides[a.mc ? 10 : 1] + static_cast<float>(a.decalage * DegVersRad);
        EXPECT_LT(std::fabs(std::remainder(theme->Theme().positions[1][1] - angle, 2 * Pi)), 20 / 3600.0 * DegVersRad)
            << "the Sun at " << theme->Theme().positions[1][1] << ", the angle at " << angle;
        EXPECT_FALSE(nan.match(theme->Memo1->toPlainText()).hasMatch()) << theme->Memo1->toPlainText().toStdString();

        int grilles = 0;
        vueRendue = [&](const Observation& vue) {
            // Not a structured binding: the grid's lambda below captures the surface.
            for (const auto& surface : vue.surfaces) {
                const Surface& s = surface.second;
                for (const Encre& e : s.textes)
                    if (nan.match(e.texte).hasMatch())
                        rapport << a.nom << ": \"" << e.texte.toStdString() << "\" written\n";
                if (std::get<2>(surface.first) != 0) continue;
                // The aspect grid: its row labels, "A" (the Sun) to "O" in the symbol font, one
                // above the other a cell apart; the Sun's column a cell right of them.
                const auto lettre = [&s](const char* l) {
                    std::vector<QRect> v;
                    for (const Encre& e : s.textes)
                        if (e.texte == QLatin1String(l) && !PoliceDeTexte(e.police)) v.push_back(e.boite);
                    return v;
                };
                for (const QRect& k : lettre("K"))
                    for (const QRect& l : lettre("L")) {
                        const int pas = l.center().y() - k.center().y();
                        if (std::abs(l.center().x() - k.center().x()) > 3 || pas < 4 || pas > 40) continue;
                        bool colonne = false;
                        for (const QRect& b : lettre("B"))
                            colonne |= std::abs(b.center().x() - k.center().x()) <= 3 &&
                                       std::abs(k.center().y() - b.center().y() - 9 * pas) <= 3;
                        if (!colonne) continue;
                        const QPoint cellule(k.center().x() + pas, (a.mc ? l : k).center().y());
                        ++grilles;
                        std::vector<QString> dansCellule;
                        for (const Encre& e : s.textes)
                            if (std::abs(e.boite.center().x() - cellule.x()) < pas / 2 &&
                                std::abs(e.boite.center().y() - cellule.y()) < pas / 2)
                                dansCellule.push_back(e.texte);
                    // Conjunction (1) on the Ascendant or the MC, opposition (9) on the others.
                    const QString attendu(QChar(185 + (a.decalage == 0 ? 1 : 9)));
                    if (dansCellule != std::vector<QString>{attendu}) {
                        rapport << a.nom << ": the grid's Sun cell holds";
                        for (const QString& t : dansCellule) rapport << " U+" << std::hex << static_cast<int>(t[0].unicode()) << std::dec;
                        rapport << "\n";
                    }
                }
            }
        };
        for (const Constat& c : Retenus("TFormAffSmpl", Constats("TFormAffSmpl")))
            rapport << a.nom << ": " << c.texte << "\n";
        vueRendue = nullptr;
        EXPECT_GE(grilles, 1) << "no aspect grid found on the wheel";
        std::printf("[ angles ] %s at %s UT: %d grids\n", a.nom, heure.c_str(), grilles);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
}  // namespace surimpression
