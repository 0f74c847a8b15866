// The synastry's bi-wheel, composite and printed pages: degrees, glyphs and marks of both rings
// clear of the axes, pointers, circles and of one another.
#include "tests/app/PrincipaleEssai.h"
#include "tests/app/SurimpressionEssai.h"

namespace surimpression {
namespace {

class SurimpressionSynastrie : public Surimpression {};

// The synastry bi-wheel of the reference chart (inside) with Paris 2000's chart (outside,
// its Sun at 29°55 Pisces beside its Ascendant), as the synastry command leaves them, at 1366 x 768:
// the outer chart's red axis ran through the outer Sun's "29°", then through the Sun's glyph "A"
// itself. No degree of either ring and neither Sun is crossed by a line, written over another text
// or run into another degree ("17°09°"), in the bi-wheel and in the composite the window draws
// beside it; the same with Paris 2000's chart outside.
TEST_F(SurimpressionSynastrie, SynastryDegreesStayClearOfTheAxesAndPointers)
{
    std::ostringstream rapport;
    for (const auto& [hauteur, exterieur] : {std::pair{728, &Paris2000}, std::pair{768, &Paris2000}, std::pair{728, &Paris1990}}) {
        ForcerEcranBureau(QRect(0, 0, 1366, 768));
        ForcerZoneBureau(QRect(0, 0, 1366, hauteur));
        f->resize(1366, 768);
        FicheCourante = Natal;
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(8.5 * DegVersRad));
        const TPremierTheme premier = PremierThemeCourant();
        CopierRadix();
        FicheCourante = *exterieur;
        CalculerThemeCourant(static_cast<float>(8 * DegVersRad));
        Observation vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        QPointer<QWidget> w = CreerFenetreEnregistree("TFormSynastry", nullptr, std::any(premier));
        if (w) {
            w->show();
            BouclerEssai();
            if (w) w->close();
        }
        InstallerEspionCanvas(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(MessagesEnregistres().empty()) << MessagesEnregistres().front().texte;
        EffacerMessagesEnregistres();
        const std::regex degre("\"(\\d\\d°(\\d\\d)?|A)\"");
        for (const Constat& c : Retenus("TFormSynastry", vue.Constats()))
            if (std::regex_search(c.texte, degre))
                rapport << hauteur << ", " << exterieur->Nom << ": " << c.texte << "\n";
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The synastry page's charts, Marseille1980 inside and Paris1984 outside, as the synastry
// command leaves it, each of its views printed from its menu ("Imprimer"): on no page is a
// retrograde mark, glyph or degree written over another text or run into a degree. The compared
// wheel's outer Pluto wrote its mark over its own "29°", Mars and Saturn theirs against "11°" and
// "10°"; on the separate charts' page a mark came on the next body's glyph.
TEST_F(SurimpressionSynastrie, PrintedSynastryKeepsItsRetrogradeMarksOffTheDegrees)
{
    ChargerSurLePortable({"Marseille 1980", &Marseille1980, false}, 728);
    FicheCourante = Marseille1980;
    TypeTheme = "Natal";
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    const TPremierTheme premier = PremierThemeCourant();
    CopierRadix();
    FicheCourante = Paris1984;
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    QPointer<QWidget> w = CreerFenetreEnregistree("TFormSynastry", nullptr, std::any(premier));
    ASSERT_NE(w, nullptr);
    w->show();
    BouclerEssai();
    const auto action = [&](const char* texte) {
        QAction* trouvee = nullptr;
        for (QAction* a : w->findChildren<QAction*>())
            if (!a->menu() && a->text() == QString::fromUtf8(texte)) trouvee = a;
        return trouvee;
    };
    Observation vue;
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
        if (c.EstImprimante()) vue.Voir(c, t);
    });
    // The page of each view the window prints: the two wheels side by side, apart, the composite.
    for (const char* vueFenetre : {"Th. juxtaposés", "Th. séparés", "Composite"}) {
        QAction* montrer = action(vueFenetre);
        QAction* imprimer = action("Imprimer");
        ASSERT_NE(montrer, nullptr) << vueFenetre;
        ASSERT_NE(imprimer, nullptr);
        montrer->trigger();
        BouclerEssai();
        ++vue.document;
        imprimer->trigger();
    }
    InstallerEspionCanvas(nullptr);
    EXPECT_FALSE(vue.surfaces.empty()) << "nothing printed";
    if (w) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::ostringstream rapport;
    for (const Constat& c : vue.Constats())
        if (c.texte.find(" over ") != std::string::npos || c.texte.find(" runs into ") != std::string::npos)
            rapport << "  " << c.texte << "\n";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The synastry's printed pages, the synastry opened as a user opens it (the first chart's window,
// "Synastrie", "Oui" to saved data, the second chart's row picked in the chart list) and each of
// its views printed from its menu ("Imprimer"): on the comparison page the outer ring's pointers
// and the cusp lines ran through the glyphs, retrograde marks and degrees of both rings, and the
// inner chart's house numerals stood on the circle between the rings. On the crowded marks' charts, on
// the fixture's charts against the one with seven retrograde bodies and that one against the
// others, no text of a page is crossed by a line, a circle or a box's side, nor written over
// another text or out of its page; on screen no text is crossed by a line or blanks one.
// ("Grandes maisons" changes no page: its chart is left out.) On a laptop's screen, its work area
// 768 and 728 pixels high, the inner ring of the chart with seven retrograde bodies had no room
// beside the axes for a glyph with its mark: they went round to the bottom of the wheel, where the
// Moon stood on the South Node's mark and a mark on the ring's circle.
TEST_F(SurimpressionSynastrie, PrintedSynastryPagesKeepTheirTextsClearOfEveryLine)
{
    ASSERT_TRUE(EcrireFichesThemes((dossier / "Synastries.thz").string(), {Paris1984, Paris1990, SurLesAngles, Marseille1980}));
    const CasTheme marseille{"Marseille 1980", &Marseille1980, false}, paris84{"Paris 1984", &Paris1984, false};
    const struct {
        const CasTheme* premier;
        const TFicheClient* second;
    } paires[] = {{&marseille, &Paris1984},     {&paris84, &Paris1990},      {&paris84, &SurLesAngles},
                  {&CasThemes[0], &Paris1984}, {&CasThemes[1], &Paris1984}, {&paris84, &Marseille1980}};
    std::ostringstream rapport;
    for (const int hauteur : {768, 728}) {
        for (const auto& paire : paires) {
            ChargerSurLePortable(*paire.premier, hauteur);
            const std::string ecranVu = "screen " + std::to_string(hauteur) + " high";
            QAction* synastrie = f->Action("SynastrieClick");
            ASSERT_TRUE(synastrie && synastrie->isEnabled());
            PreparerReponses({ReponseMessage::Oui});  // " A partir de données sauvegardées  ?"
            TFormLoadData* liste = FenetreOuvertePar<TFormLoadData>([&] { synastrie->trigger(); });
            ASSERT_NE(liste, nullptr);
            // The bi-wheel the window draws as it opens: its outer pointers ran from the signs through
            // the inner ring's glyphs and marks too, and its numerals blanked their circles.
            Observation ecran;
            ecran.cadres = true;
            ecran.courbes = true;
            InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
                if (!c.EstImprimante()) ecran.Voir(c, t);
            });
            bool choisie = false;
            QPointer<TFormSynastry> w = FenetreOuvertePar<TFormSynastry>([&] {
                choisie = ChoisirFicheListe(*liste, QStringLiteral("Synastries.thz"), QString::fromStdString(paire.second->Nom));
                BouclerEssai();
            });
            ASSERT_TRUE(choisie);
            InstallerEspionCanvas(nullptr);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            std::vector<Constat> constats = ecran.Constats();
            ASSERT_NE(w, nullptr);
            // The aspect grid beside the bi-wheel.
            const std::vector<Constat> grille = ecran.TextesContreLesFilets(&w->Image1->Canvas());
            constats.insert(constats.end(), grille.begin(), grille.end());
            const std::vector<Constat> touchants = ecran.LabelsQuiSeTouchent(&w->Image1->Canvas());
            constats.insert(constats.end(), touchants.begin(), touchants.end());
            // Each ring's degrees beside their own glyphs, paired as the window's table of positions
            // pairs them ("Positions": a glyph, its longitude in the inner chart, in the outer):
            // the inner chart's within the circle between the rings (half as large again as the
            // signs' outer one), the outer's beyond.
            std::vector<std::map<QString, std::set<QString>>> siens(2);
            for (int r = 0; r < w->GridPositions->RowCount(); ++r)
                for (const size_t anneau : {0, 1}) {
                    const QString longitude = w->GridPositions->Cells(int(anneau) + 1, r);
                    siens[anneau][w->GridPositions->Cells(0, r)].insert(longitude.left(2) + QStringLiteral("°"));
                }
            // The South Node, which the table leaves out, at its North Node's degree.
            for (auto& anneau : siens) anneau[CarAnsi(uint8_t(GlyphePoint[22]))] = anneau[CarAnsi(uint8_t(GlyphePoint[13]))];
            const auto anneau = [&w](const QRect& b) {
                return size_t(std::hypot(b.center().x() - w->xc, b.center().y() - w->yc) > 1.5 * w->r2);
            };
            const std::vector<Constat> egares = ecran.DegresLoinDeLeurGlyphe(&w->Image1->Canvas(), anneau, siens);
            constats.insert(constats.end(), egares.begin(), egares.end());
            Rapporter(std::string(paire.premier->nom) + " / " + paire.second->Nom + ", ", ecranVu, constats, rapport);
            const std::pair<const char*, QAction*> vues[] = {
                {"comparison page", w->Themesjuxtaposs1}, {"separate charts' page", w->ThemesSepares}, {"composite's page", w->Composite1}};
            // (The pages do not depend on the screen.)
            for (const auto& [page, montrer] : vues) {
                if (hauteur != 728) break;
                montrer->trigger();
                BouclerEssai();
                Observation vue;
                vue.cadres = true;
                vue.courbes = true;
                InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
                    if (c.EstImprimante()) vue.Voir(c, t);
                });
                w->Imprimer1->trigger();
                InstallerEspionCanvas(nullptr);
                EXPECT_FALSE(vue.surfaces.empty()) << page << ": nothing printed";
                std::vector<Constat> constats = vue.Constats();
                const std::vector<Constat> grille = vue.TextesContreLesFilets();
                constats.insert(constats.end(), grille.begin(), grille.end());
                const std::vector<Constat> touchants = vue.LabelsQuiSeTouchent();
                constats.insert(constats.end(), touchants.begin(), touchants.end());
                Rapporter(std::string(paire.premier->nom) + " / " + paire.second->Nom + ", ", page, constats, rapport);
            }
            EffacerMessagesEnregistres();
            if (w) w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    GrandesMaisons = false;
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
}  // namespace surimpression
