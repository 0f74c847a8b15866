// "Transits mobiles et retours de Mars" as a user has it on a laptop (1366 x 768): each degree
// label of its wheel, on screen and on its printed page, beside its own glyph, clear of the
// circles it stands between and of the house numerals. The window is opened from its menu
// command, moved by its buttons and printed by its "Imprimer"; what it draws is read off the
// surfaces it draws on. Set VESPRA_MARQUES_PNG to a folder to keep the pictures looked at.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Main.h"
#include "app/Options.h"
#include "core/Angles.h"
#include "core/FonctionFormats.h"
#include "core/Varglob.h"
#include "drawing/LettresPoints.h"
#include "platform/Image.h"
#include "techniques/transits/Trmobile.h"
#include "tests/app/MarquesRouesEssai.h"
#include "tests/app/SurimpressionEssai.h"
#include "tests/support/AnglesBibliotheque.h"
#include "tests/support/BoucleEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/OptionsEssai.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <swephexp.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace surimpression {
namespace {

// Degree labels whose ink crosses a circle drawn about the wheel's centre (a ring's edge, the
// houses' circle) or stands nearer it than two blanks of its font: against the circle the
// label reads as cut, or with what stands beyond it (« 01°37 VIII »).
std::vector<std::string> DegresContreLesCercles(const Observation& vue, const TCanvas* seule)
{
    std::vector<std::string> constats;
    for (const RoueVue& roue : RouesVues(vue, seule)) {
        const Surface& s = *roue.surface;
        const QPointF centre = roue.centre;
        // The circles about that centre, by their radius and half pen.
        std::vector<std::pair<double, double>> cercles;
        for (const Trait& t : s.traits) {
            const std::string_view genre(t.genre);
            if ((genre != "circle" && genre != "disc") || std::abs(t.etendue.width() - t.etendue.height()) > 2 ||
                QLineF(t.etendue.center(), centre).length() > 2 || t.etendue.width() < 40)
                continue;
            cercles.emplace_back(t.etendue.width() / 2 - t.demiLargeur, t.demiLargeur);
        }
        for (const Encre& e : s.textes) {
            if (!DegreDeRoue(e.texte) || !PoliceDeTexte(e.police)) continue;
            const QRectF b = QRectF(e.boite).adjusted(0, 0, 1, 1);
            const QPointF proche(std::clamp(centre.x(), b.left(), b.right()), std::clamp(centre.y(), b.top(), b.bottom()));
            const double pres = QLineF(centre, proche).length();
            double loin = 0;
            for (const QPointF& coin : {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()})
                loin = std::max(loin, QLineF(centre, coin).length());
            for (const auto& [rayon, demi] : cercles) {
                const double ecart = loin < rayon ? rayon - demi - loin : pres > rayon ? pres - rayon - demi : -1;
                if (ecart >= 2 * e.blanc) continue;
                std::ostringstream o;
                o << SurLaPage(roue.page) << "\"" << e.texte.toStdString() << "\" at " << e.boite.x() << ","
                  << e.boite.y();
                if (ecart < 0)
                    o << " crosses the circle of radius " << std::lround(rayon);
                else
                    o << " " << std::lround(ecart) << " pixels from the circle of radius " << std::lround(rayon)
                      << " (two blanks are " << 2 * e.blanc << ")";
                constats.push_back(o.str());
            }
        }
    }
    return constats;
}

// Degree labels (« 01°37 ») of the rings standing nearer another glyph (with its retrograde
// mark) than any of their own, however far from both: read beside it, they give it the wrong
// degree. `siens` gives each glyph's letter its degrees (in either ring); the cusps' degrees
// stand outside the houses' circle, the widest about the wheel's centre.
std::vector<std::string> DegresLoinDeLeurGlypheTransits(const Observation& vue, const TCanvas* seule,
                                                const std::map<QString, std::set<QString>>& siens)
{
    std::vector<std::string> constats;
    for (const RoueVue& roue : RouesVues(vue, seule)) {
        const Surface& s = *roue.surface;
        const QPointF centre = roue.centre;
        double maisons = 0;
        for (const Trait& t : s.traits)
            if (std::string_view(t.genre) == "circle" && std::abs(t.etendue.width() - t.etendue.height()) <= 2 &&
                QLineF(t.etendue.center(), centre).length() <= 2)
                maisons = std::max(maisons, t.etendue.width() / 2);
        const auto dansLaRoue = [&](const QRect& b) {
            const QRectF r = QRectF(b).adjusted(0, 0, 1, 1);
            const QPointF proche(std::clamp(centre.x(), r.left(), r.right()), std::clamp(centre.y(), r.top(), r.bottom()));
            return QLineF(centre, proche).length() < maisons;
        };
        std::vector<std::pair<const Encre*, QRect>> glyphes;
        for (const Encre& g : s.textes)
            if (Observation::GlypheDeCorps(g)) glyphes.emplace_back(&g, g.boite);
        for (const Encre& m : s.textes) {
            if (m.texte != QStringLiteral("@") || PoliceDeTexte(m.police)) continue;
            const Encre* sien = Observation::MarqueDe(s, m);
            for (auto& [g, boite] : glyphes)
                if (g == sien && Observation::EcartBoites(sien->boite, m.boite) <= m.boite.width()) boite |= m.boite;
        }
        for (const Encre& d : s.textes) {
            if (!DegreDeRoue(d.texte) || !PoliceDeTexte(d.police) || !dansLaRoue(d.boite)) continue;
            const Encre *sien = nullptr, *autre = nullptr;
            double auSien = 1e9, auPlusProche = 1e9;
            for (const auto& [g, boite] : glyphes) {
                const double e = Observation::EcartBoites(boite, d.boite);
                const auto degres = siens.find(g->texte);
                if (degres != siens.end() && degres->second.count(d.texte)) {
                    if (e < auSien) auSien = e, sien = g;
                } else if (e < auPlusProche) {
                    auPlusProche = e, autre = g;
                }
            }
            // (A label of a body not followed here has none of its own; one nearest such a body's
            // glyph may be that body's, whose degree is another's too.)
            if (!sien || !autre || auSien < auPlusProche || !siens.count(autre->texte)) continue;
            std::ostringstream o;
            o << SurLaPage(roue.page) << "\"" << d.texte.toStdString() << "\" at " << d.boite.x() << ","
              << d.boite.y() << " " << std::lround(auPlusProche) << " pixels from \"" << autre->texte.toStdString()
              << "\" at " << autre->boite.x() << "," << autre->boite.y() << ", " << std::lround(auSien)
              << " from its own \"" << sien->texte.toStdString() << "\" at " << sien->boite.x() << "," << sien->boite.y();
            constats.push_back(o.str());
        }
    }
    return constats;
}

// The UT instant of a record's birth ("dd/mm/yyyy", "HHhMMmSS", zone in hours east "h.mm.ss").
double NaissanceUTTransitsMobiles(const TFicheClient& fiche)
{
    const QStringList d = QString::fromStdString(fiche.Date).split('/');
    const QString h = QString::fromStdString(fiche.Heure);
    const QStringList z = QString::fromStdString(fiche.Fuseau).split('.');
    const double zone = std::abs(z[0].toDouble()) + (z.size() > 1 ? z[1].toDouble() / 60 : 0);
    const double heures = h.mid(0, 2).toDouble() + h.mid(3, 2).toDouble() / 60 - (z[0].startsWith('-') ? -zone : zone);
    return swe_julday(d[2].toInt(), d[1].toInt(), d[0].toInt(), heures, SE_GREG_CAL);
}

// The degrees of the Sun to Pluto at the birth and at the transits' instant, by glyph letter, as
// the library gives them.
std::map<QString, std::set<QString>> DegresDesCorps(double naissanceUT, double transitUT)
{
    std::map<QString, std::set<QString>> siens;
    for (int p = 1; p <= 10; ++p)
        for (const double jour : {naissanceUT, transitUT}) {
            const double l = bibliotheque::Longitude(p - 1, jour);
            siens[LettreDePointQ(GlyphePoint[p] - 64)].insert(QString::fromStdString(FormaterDegreDansSigne(l * DegVersRad)));
        }
    return siens;
}

// Degree labels left to mend, each still nearer another glyph than its own: the chart, the
// surface, the label. Each must still show (a label mended leaves the list). None now: on screen
// as on the page each ring's glyph is placed with its degree, the natal ring spread as far as its
// labels need where it is crowded (Tromsø's ♆, ♅ and ♄ between cusp lines and pointers, the natal
// ♀ and ♃ among five bodies within 7° on the chart of 1962, all beside their own glyphs now).
const std::vector<std::tuple<const char*, const char*, const char*>> DegresLoinDeLeurGlypheAReprendre = {};

// The marks check's own rules, on a wheel of its own (two circles about one centre, two glyphs, a
// degree label): a label a pixel nearer a circle than two of its blanks is found and one two
// blanks off is not; a label a pixel nearer another glyph than its own is found and one a pixel
// nearer its own is not. The check that a pixel loosened would pass a label against a circle or
// read beside the wrong glyph, and the labels left to mend above would still show.
TEST(MarquesTransitsMobilesControle, TheMarksCheckFindsALabelAPixelTooNearACircleOrAnotherGlyph)
{
    const QPointF centre(300, 300);
    const auto roue = [&] {
        Surface s;
        for (double rayon : {100.0, 200.0}) {
            Trait t{"circle", {}, {}, 0.5, QRectF(centre.x() - rayon, centre.y() - rayon, 2 * rayon, 2 * rayon), 0};
            s.traits.push_back(t);
        }
        return s;
    };
    const auto degre = [](QRect boite) { return Encre{QStringLiteral("12°34"), boite, 1, false, false, QStringLiteral("Arial"), 3}; };
    const auto glyphe = [](const char* lettre, QRect boite) {
        return Encre{QString::fromLatin1(lettre), boite, 2, false, false, QStringLiteral("Vespra S"), 3};
    };
    const struct {
        const char* nom;
        int ecart;  // from the circle of radius 100, beyond it
        bool constat;
    } cercles[] = {{"a pixel short of two blanks", 5, true}, {"two blanks off", 6, false}};
    for (const auto& k : cercles) {
        Observation vue;
        Surface s = roue();
        s.textes.push_back(degre(QRect(int(centre.x()) + 100 + k.ecart, int(centre.y()) - 5, 30, 10)));
        vue.surfaces[{nullptr, 0, 0}] = s;
        EXPECT_EQ(!DegresContreLesCercles(vue, nullptr).empty(), k.constat) << k.nom;
    }
    const struct {
        const char* nom;
        int auSien, aLAutre;
        bool constat;
    } glyphes[] = {{"a pixel nearer the other glyph", 10, 9, true},
                   {"a pixel nearer its own glyph", 9, 10, false}};
    const std::map<QString, std::set<QString>> siens{{"A", {QStringLiteral("12°34")}}, {"B", {QStringLiteral("20°00")}}};
    for (const auto& k : glyphes) {
        Observation vue;
        Surface s = roue();
        const QRect libelle(250, 300, 30, 10);
        s.textes.push_back(degre(libelle));
        s.textes.push_back(glyphe("A", QRect(libelle.right() + k.auSien, 300, 10, 10)));
        s.textes.push_back(glyphe("B", QRect(libelle.left() - k.aLAutre - 9, 300, 10, 10)));
        vue.surfaces[{nullptr, 0, 0}] = s;
        EXPECT_EQ(!DegresLoinDeLeurGlypheTransits(vue, nullptr, siens).empty(), k.constat) << k.nom;
    }
}

class MarquesTransitsMobiles : public BureauPortableEssai {
protected:
    MarquesTransitsMobiles() : BureauPortableEssai("marques-transits-mobiles", "VESPRA_MARQUES_PNG") {}

    // The page last printed (the document the printer wrote) kept beside the pictures.
    static void GarderPage(const std::string& nom)
    {
        const QByteArray d = qgetenv("VESPRA_MARQUES_PNG");
        if (d.isEmpty()) return;
        const QString pdf = QString::fromUtf8(d) + "/" + QString::fromStdString(nom) + ".pdf";
        QFile::remove(pdf);
        QFile::copy(qEnvironmentVariable("VESPRA_PRINT_PDF"), pdf);
    }

    static void Taper(QLineEdit* champ, const QString& texte)
    {
        champ->setFocus();
        champ->selectAll();
        QTest::keyClick(champ, Qt::Key_Delete);
        QTest::keyClicks(champ, texte);
    }
};

// Julie Bernard (Québec 21/11/1995 22h10) under Regiomontanus, transits of 18.12.2026 10h35 TU
// typed and computed, then stepped by "+ 30 j", "+ 1 an" and "- 1h", each moment printed
// ("Imprimer"); Tromsø (69°39′ N), where the houses crowd about the axes, Lyon and the chart of
// 1962 with five bodies within 7° the same: on Julie's page the transiting ♆'s « 01°37 » stood
// against the houses' circle with « VIII » just beyond it, read « 01°37 VIII », and the page's
// « VIII » ran over that circle; on the 1962 chart the natal ♀'s « 18°23 » stood nearer ☽'s glyph
// than its own. Every degree label keeps two blanks from the circles and from the house numerals,
// touches no glyph nor mark and stands nearer its own glyph than any other (but the ones left to
// mend above); no house numeral is crossed by a circle or a line.
TEST_F(MarquesTransitsMobiles, DegreeLabelsStandBesideTheirGlyphsClearOfTheCirclesAndNumerals)
{
    AppliquerSystemeMaisonsOptions(*f, 2);  // Regiomontanus
    int degres = 0, numeraux = 0, pages = 0;
    std::vector<std::string> constats, loin;
    const auto compterNumeraux = [](const Encre& e) { return NumeralDeRoue(e.texte) && PoliceDeTexte(e.police); };
    for (const TFicheClient* fiche : {&Quebec1995, &Tromso1990, &Lyon1972, &Stellium1962}) {
        SCOPED_TRACE(fiche->Nom);
        ASSERT_NE(Natal(*fiche), nullptr) << "no chart window";
        QAction* commande = f->Action("Transitsmobiles1Click");
        ASSERT_TRUE(commande && commande->isEnabled());
        auto* w = FenetreOuvertePar<TFormTRMobile>([&] {
            commande->trigger();
            TournerBoucleEssai();
        });
        ASSERT_NE(w, nullptr) << "Transits mobiles did not open";
        const TCanvas* roue = &w->Image1->Canvas();
        const double naissance = NaissanceUTTransitsMobiles(*fiche);
        struct Geste {
            const char* nom;
            std::function<void()> presser;
        };
        const Geste gestes[] = {
            {"18.12.2026 10h35", [&] {
                 Taper(w->MaskEditDate, "18.12.2026");
                 Taper(w->MaskEditHeure, "10h35");
                 QTest::mouseClick(w->ButtonCalcul, Qt::LeftButton);
             }},
            {"+ 30 j", [&] { QTest::mouseClick(w->BtnPlus30, Qt::LeftButton); }},
            {"+ 1 an", [&] { QTest::mouseClick(w->BtnPlus365, Qt::LeftButton); }},
            {"- 1h", [&] { QTest::mouseClick(w->BtnMoins1H, Qt::LeftButton); }},
        };
        for (const Geste& g : gestes) {
            const std::string ou = fiche->Nom + ", " + g.nom + ": ";
            const Observation ecran = RegarderGeste(g.presser);
            const std::map<QString, std::set<QString>> siens = DegresDesCorps(naissance, w->JourTransit);
            Garder(*w, "trmobile-" + fiche->Nom + "-" + g.nom);
            Observation page = RegarderGeste([&] {
                QTest::mouseClick(w->BtnImprimer, Qt::LeftButton);
                TournerBoucleEssai();
            });
            GarderPage("trmobile-" + fiche->Nom + "-" + g.nom + "-page");
            std::erase_if(page.surfaces, [](const auto& k) { return std::get<2>(k.first) == 0; });
            pages += int(page.surfaces.size());
            const auto examiner = [&](const Observation& vue, const TCanvas* seule, const std::string& ecrit) {
                degres += NombreTextesVus(vue, seule, [](const Encre& e) { return DegreDeRoue(e.texte) && PoliceDeTexte(e.police); });
                numeraux += NombreTextesVus(vue, seule, compterNumeraux);
                for (const auto& trouves : {DegresContreLesCercles(vue, seule), NumerauxContreLesLibelles(vue, seule),
                                            NumerauxBarres(vue, seule), DegresContreUnGlyphe(vue, seule)})
                    for (const std::string& c : trouves) constats.push_back(ou + ecrit + c);
                for (const std::string& c : DegresLoinDeLeurGlypheTransits(vue, seule, siens)) loin.push_back(ou + ecrit + c);
            };
            examiner(ecran, roue, "screen: ");
            examiner(page, nullptr, "printed ");
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(pages, 16) << "a page not printed";
    EXPECT_GT(degres, 24 * 30) << "the degree labels were not seen";
    EXPECT_GT(numeraux, 24 * 11) << "the house numerals were not seen";
    for (const auto& [theme, surface, degre] : DegresLoinDeLeurGlypheAReprendre) {
        const std::string debut = std::string(theme) + ", ", ou = std::string(surface) + degre;
        const auto reste = [&debut, &ou](const std::string& k) { return k.starts_with(debut) && k.find(ou) != std::string::npos; };
        EXPECT_TRUE(std::any_of(loin.begin(), loin.end(), reste)) << debut << ou << " stands beside its own glyph now: take it off the list";
        std::erase_if(loin, reste);
    }
    constats.insert(constats.end(), loin.begin(), loin.end());
    std::ostringstream rapport;
    for (const std::string& c : constats) rapport << c << "\n";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
}  // namespace surimpression
