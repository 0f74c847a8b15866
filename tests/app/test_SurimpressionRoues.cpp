// The wheels' labels: glyphs, degrees, numerals and captions clear of the axes, cusps, pointers,
// circles and of one another, each degree in its own ring, on the wheels of the techniques that
// draw one (triple wheel, bi-wheels, life clock, tertiary progressions, lunar return, mansions).
#include "tests/app/PrincipaleEssai.h"
#include "tests/app/SurimpressionEssai.h"

namespace surimpression {
namespace {

class SurimpressionRoues : public Surimpression {};

// The degree labels of a wheel each in its own ring: between two circles about the wheel's
// centre (the one most circles share), as many degrees as glyphs in every band that holds glyphs
// (a ring's glyphs and their degrees; the signs' band holds no degree; outside the outer circle
// stand the axes' degrees and what is written beside the wheel). The tertiary page wrote natal degrees past the house circle, in the
// progressed band.
std::vector<std::string> DegresHorsDeLeurAnneau(const Observation& vue)
{
    std::vector<std::string> constats;
    for (const auto& [cle, s] : vue.surfaces) {
        std::map<std::pair<int, int>, std::vector<double>> cercles;
        for (const Trait& t : s.traits)
            if (std::string_view(t.genre) == "circle" && std::abs(t.etendue.width() - t.etendue.height()) <= 2)
                cercles[{int(std::lround(t.etendue.center().x())), int(std::lround(t.etendue.center().y()))}].push_back(
                    t.etendue.width() / 2);
        if (cercles.empty()) continue;
        const auto plusGrand = std::max_element(cercles.begin(), cercles.end(), [](const auto& a, const auto& b) {
            return a.second.size() < b.second.size();
        });
        const std::pair<int, int> centre = plusGrand->first;
        const std::vector<double>& rayons = plusGrand->second;
        if (rayons.size() < 3) continue;
        const auto bande = [&](const QRect& b) {
            const double d = std::hypot(b.center().x() - centre.first, b.center().y() - centre.second);
            return std::count_if(rayons.begin(), rayons.end(), [&](double r) { return r < d; });
        };
        std::map<long, std::pair<int, int>> comptes;  // band: glyphs, degrees
        for (const Encre& e : s.textes) {
            if (DegreDeRoue(e.texte)) ++comptes[bande(e.boite)].second;
            else if (e.texte.size() == 1 && e.texte != QStringLiteral("@") && !PoliceDeTexte(e.police))
                ++comptes[bande(e.boite)].first;
        }
        for (const auto& [b, n] : comptes)
            if (b < static_cast<long>(rayons.size()) && n.first > 0 && n.second > 0 && n.first != n.second) {
                std::ostringstream o;
                o << (std::get<2>(cle) ? "page: " : "") << "the ring inside " << b << " circles holds " << n.first
                  << " glyphs and " << n.second << " degrees";
                constats.push_back(o.str());
            }
    }
    return constats;
}


// The triple wheel and the humanist chart wrote their glyphs and degrees over the house axes
// that cross their rings, the MC and IC axes among them, blanking the axis behind a box of the
// background or cutting it around the text: every text stands clear of the lines, on the three
// charts at both screen sizes. "Transits mobiles" stood its transiting Moon and Pluto on the
// natal cusp lines that cross its rings, on boxes of the background.
TEST_F(SurimpressionRoues, WheelLabelsStandClearOfTheAxes)
{
    std::ostringstream rapport;
    SurChaqueEcran([&](const CasTheme& cas, QSize ecran) {
        for (const char* classe : {"TFormTripleRoue", "TFormHumanist", "TFormTRMobile"})
            for (const Constat& c : Constats(classe))
                if (c.trait) rapport << cas.nom << ", " << ecran.width() << ", " << classe << ": " << c.texte << "\n";
    });
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The bi-wheel of the returns, progressions, directions and profections wrote its glyphs and house
// numerals on boxes of the background over the cusp lines, the axes and the circles they stand on:
// on screen, no glyph and no numeral of theirs blanks a line, on the three charts at both screen
// sizes. (Their labels' other findings and their printed pages keep them on the list above.)
TEST_F(SurimpressionRoues, BiWheelGlyphsAndNumeralsBlankNoLineOnScreen)
{
    const std::regex glypheOuNumeral("^\"([A-Za-z{}@]|[IVX]+)\" at .* blanks ");
    std::ostringstream rapport;
    SurChaqueEcran([&](const CasTheme& cas, QSize ecran) {
        for (const char* classe : {"TFormRS", "TFormRL", "TFormTPDyn2", "TFormTPDyn3", "TFormTP_Juxt", "TFormDirRythm",
                                   "TFormThProfecte"})
            for (const Constat& c : Constats(classe))
                if (std::regex_search(c.texte, glypheOuNumeral))
                    rapport << cas.nom << ", " << ecran.width() << ", " << classe << ": " << c.texte << "\n";
    });
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The printed bi-wheel of "Profections 30° = 1 an" wrote the natal ring's house numerals at their
// places whatever the profected ring's pointers, dashed, ran through: on 16 December 2026 the
// "X" of the chart with bodies on the angles stood in a gap of one; on the charts with five bodies
// within 7° and Murmansk's a degree ran into a house numeral ("03°51VII", "05°16XII"). Dates typed
// in the window's field and computed across a year on the first, on the day on the others, at both
// screen sizes: no numeral, glyph or degree of the page stands in a line's gap or blanks it, and
// none runs into another. (The screen's degrees, which stand on a
// box of the background where their ring is too crowded, are the sweep's.)
TEST_F(SurimpressionRoues, ProfectionPageLabelsStandClearOfThePointersAcrossTheYear)
{
    const TFicheClient murmansk = {"Murmansk,Mars", "", "10/03/1975", "08h30m00", "Murmansk", "68.58", "33.05", "3.00.00", ""};
    const std::vector<const char*> annee = {"16.12.2026", "05.02.2026", "20.04.2026", "11.07.2026", "28.09.2026", "15.11.2026"};
    const struct {
        CasTheme theme;
        std::vector<const char*> dates;
    } cas[] = {{CasThemes[1], annee}, {{"Stellium 1962", &Stellium1962, false}, {"16.12.2026"}},
               {{"Murmansk 1975", &murmansk, false}, {"16.12.2026"}}};
    std::vector<std::string> trouves;
    for (const auto& k : cas)
        SurChaqueEcran({k.theme}, {QSize(1366, 768), QSize(1920, 1080)}, [&](const CasTheme&, QSize ecran) {
            for (const char* date : k.dates) {
                const auto calculer = [date](QWidget& w) {
                    auto* p = qobject_cast<TFormThProfecte*>(&w);
                    ASSERT_NE(p, nullptr);
                    p->MaskEditDate->setText(QString::fromLatin1(date));
                    p->ButtonCalcul->click();
                };
                for (const Constat& c : Constats("TFormThProfecte", calculer))
                    if (c.texte.starts_with("page ") && (c.coupe || c.texte.find(" runs into ") != std::string::npos))
                        trouves.push_back(std::string(k.theme.nom) + ", " + date + ", " + std::to_string(ecran.width()) + ": " + c.texte);
            }
        });
    std::ostringstream rapport;
    for (const std::string& t : trouves) rapport << t << "\n";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The wheels of Paris 1990's chart, whose degrees once ran together, opened at 1366 x 768: no
// degree label runs into another, none is written over another or crossed by a line, and none
// stands on a box of its own over a line, on screen and on their pages. "RL seule" opens the chart window on the return:
// its declination column wrote "MC" over the scale's "20°", on this chart and on Durand 1984's.
TEST_F(SurimpressionRoues, WheelsOfParis1990WriteNoLabelIntoAnother)
{
    ChargerSurLePortable({"Paris 1990", &Paris1990, false}, 728);
    std::ostringstream rapport;
    for (const char* classe : {"TFormTRMobile", "TFormTripleRoue", "TFormHumanist", "TFormRS", "TFormRL", "TFormTPDyn2",
                               "TFormTPDyn3", "TFormTP_Juxt", "TFormTrinitaire"})
        Rapporter("", classe, Constats(classe), rapport);
    const auto roueSeule = [](QWidget& w) {
        auto* rl = qobject_cast<TFormRL*>(&w);
        ASSERT_NE(rl, nullptr);
        rl->BitBtnRoueSeule->click();
    };
    Rapporter("", "RL seule", Constats("TFormRL", roueSeule), rapport);
    // On Paris 1984's chart, the declination ruler's "20°" found no
    // free place beside its tick, the glyphs, degrees and leaders filling that height on both
    // sides, and was written across the MC's glyph.
    ChargerSurLePortable({"Paris 1984", &Paris1984, false}, 728);
    Rapporter("Paris 1984 chart, ", "RL seule", Constats("TFormRL", roueSeule), rapport);
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The life clock on the laptop (1366 x 768, a work area 728 high), a moment chosen as a user
// chooses it (a date typed in its field, then "Calcul"): its transit grid wrote its last rows
// below its 219 x 270 picture, and the natal degrees at the sides of the wheel ("20°51", "21°45"),
// lying across the narrow ring between the wheel and the transits, crossed the transits' inner
// circle. Every text stays inside its picture, and no degree of the wheel is crossed by a line or
// written over another text.
TEST_F(SurimpressionRoues, LifeClockTransitGridFitsItsPictureAndTheDegreesKeepOffTheTransitsCircle)
{
    ChargerSurLePortable({"Paris 1984", &Paris1984, false}, 728);
    std::vector<Constat> constats;
    bool grille = false;
    vueRendue = [&](const Observation& vue) {
        std::set<std::string> degres;
        for (const auto& [cle, surface] : vue.surfaces)
            for (const Encre& e : surface.textes)
                if (DegreDeRoue(e.texte)) degres.insert("\"" + e.texte.toStdString() + "\"");
        for (const auto& [cle, surface] : vue.surfaces)
            grille = grille || std::any_of(surface.textes.begin(), surface.textes.end(),
                                           [](const Encre& e) { return e.texte == QStringLiteral("Transits"); });
        // The texts out of their picture, and the degrees' findings.
        for (const Constat& c : vue.Constats())
            if (c.texte.find(" outside ") != std::string::npos ||
                std::any_of(degres.begin(), degres.end(), [&](const std::string& d) { return c.texte.find(d) != std::string::npos; }))
                constats.push_back(c);
    };
    Constats("TFormLifeClock", MomentHorlogeDeVie);
    vueRendue = nullptr;
    EXPECT_TRUE(grille) << "no transit grid drawn";
    std::ostringstream rapport;
    Rapporter("", "TFormLifeClock", constats, rapport);
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The life clock with a moment chosen as a user chooses it (a date typed, then "Calcul"), which the
// sweeps, opening each window as it comes, see on one chart only: its narrow sign ring had a
// glyph's corner across its inner circle, and a glyph kept off that circle stood on the ring's
// five- and ten-degree ticks. On the sweep's charts and Paris 2000's, at both screen
// sizes, no circle, tick or line runs through a text of its wheel, its grids or its page.
TEST_F(SurimpressionRoues, LifeClockWithAMomentChosenKeepsItsSignGlyphsOffItsRingsCirclesAndTicks)
{
    std::ostringstream rapport;
    SurChaqueEcran({CasThemes[0], CasThemes[1], CasThemes[2], {"Paris 2000", &Paris2000, false}},
                   {QSize(1366, 768), QSize(1920, 1080)}, [&](const CasTheme& cas, QSize ecran) {
                       Rapporter(ChartEtEcran(cas, ecran), "TFormLifeClock",
                                 Constats("TFormLifeClock", MomentHorlogeDeVie), rapport);
                   });
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The tertiary progressions, opened as a user opens them (the chart window's "Progressions
// tertiaires", a window that runs modally) on Paris 1984's and Marseille 1980's charts at 1366 x
// 768, and printed from their "Imprimer": natal retrograde marks stood apart from their glyphs (on the glyph's
// other side, one with a ring's circle between), and on the page the natal degrees, held off the
// marks, stood past the house circle in the progressed band. On the window's wheel and on its
// page each mark stands against its glyph, no label touches another, none is crossed by a line or
// written over another, and each ring holds its own degrees.
TEST_F(SurimpressionRoues, TertiaryProgressionsKeepEachMarkAgainstItsGlyphAndEachDegreeInItsRing)
{
    std::ostringstream rapport;
    for (const CasTheme& cas : {CasTheme{"Paris 1984", &Paris1984, false}, CasTheme{"Marseille 1980", &Marseille1980, false}}) {
        ChargerSurLePortable(cas, 728);
        Observation vue;
        ASSERT_NE(ObserverProgressionsTertiaires(vue), nullptr) << cas.nom;
        EXPECT_TRUE(MessagesEnregistres().empty()) << MessagesEnregistres().front().texte;
        EffacerMessagesEnregistres();
        int pages = 0;
        for (const auto& [cle, surface] : vue.surfaces) pages += std::get<2>(cle) ? 1 : 0;
        EXPECT_GT(pages, 0) << cas.nom << ": nothing printed";
        std::vector<Constat> constats = vue.Constats();
        const std::vector<Constat> touchants = vue.LabelsQuiSeTouchent();
        constats.insert(constats.end(), touchants.begin(), touchants.end());
        for (const std::string& d : DegresHorsDeLeurAnneau(vue)) constats.push_back({d});
        Rapporter(std::string(cas.nom) + " chart, ", "TFormPrTert", constats, rapport);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The triple wheel, opened as a user opens it (the chart window's "Triple roue") on Paris 1984's
// and Marseille 1980's charts at 1366 x 768, and printed from its "Imprimer": the progressed
// Ascendant's "00°" stood across the middle circle its hand ends on, and a natal body's retrograde marker, drawn
// after every glyph, came on the node's glyph. On the wheel and its page no label touches another
// or a marker, none is crossed by a line or written over another.
TEST_F(SurimpressionRoues, TripleWheelKeepsTheAxesDegreesOffTheCirclesAndTheMarkersOffTheGlyphs)
{
    std::ostringstream rapport;
    for (const CasTheme& cas : {CasTheme{"Paris 1984", &Paris1984, false}, CasTheme{"Marseille 1980", &Marseille1980, false}}) {
        ChargerSurLePortable(cas, 728);
        Observation vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        QAction* commande = f->Action("TripleRoue1Click");
        ASSERT_NE(commande, nullptr);
        TFormTripleRoue* w = FenetreOuvertePar<TFormTripleRoue>([&] {
            commande->trigger();
            BouclerEssai();
        });
        ASSERT_NE(w, nullptr) << cas.nom;
        w->grab();
        ++vue.document;
        QTest::mouseClick(w->Imprimer_, Qt::LeftButton);
        BouclerEssai();
        InstallerEspionCanvas(nullptr);
        EXPECT_TRUE(MessagesEnregistres().empty()) << MessagesEnregistres().front().texte;
        EffacerMessagesEnregistres();
        const TCanvas* roue = &w->Image1->Canvas();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The wheel and its page, not the chart window it was opened from.
        std::erase_if(vue.surfaces, [&](const auto& k) { return std::get<2>(k.first) == 0 && std::get<0>(k.first) != roue; });
        int pages = 0;
        for (const auto& [cle, surface] : vue.surfaces) pages += std::get<2>(cle) ? 1 : 0;
        EXPECT_GT(pages, 0) << cas.nom << ": nothing printed";
        std::vector<Constat> constats = vue.Constats();
        for (const auto& autres : {vue.LabelsQuiSeTouchent(), vue.TextesFrolesParUnCercleOuUnPoint()})
            constats.insert(constats.end(), autres.begin(), autres.end());
        Rapporter(std::string(cas.nom) + " chart, ", "TFormTripleRoue", constats, rapport);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The lunar return's wheel, its month typed as a user types it: its house numerals stood against
// the degrees beside them ("II11°49", "III11°00"), which the sweeps, opening the window on the
// machine's month, see only in the months where it happens. On Paris 1984's chart and the one with
// its bodies on the angles, for December 2026, on the laptop's two work areas: no label runs into
// another, stands over it or across a line.
TEST_F(SurimpressionRoues, LunarReturnWheelKeepsItsHouseNumeralsApartFromTheDegrees)
{
    const struct {
        CasTheme theme;
        int hauteur;
    } cas[] = {{{"Paris 1984", &Paris1984, false}, 768}, {{"Paris 1984", &Paris1984, false}, 728}, {CasThemes[1], 728}};
    const auto decembre = [](QWidget& w) {
        QLineEdit* champ = w.findChild<QLineEdit*>();
        ASSERT_NE(champ, nullptr);
        champ->setFocus();
        champ->selectAll();
        QTest::keyClick(champ, Qt::Key_Home);
        QTest::keyClicks(champ, QStringLiteral("122026"));
        ASSERT_EQ(champ->text(), QStringLiteral("12.2026"));
        Presser("Calculer")(w);
    };
    std::ostringstream rapport;
    for (const auto& c : cas) {
        ChargerSurLePortable(c.theme, c.hauteur);
        Rapporter(std::string(c.theme.nom) + " chart, work area " + std::to_string(c.hauteur) + " high, ", "TFormRL",
                  Constats("TFormRL", decembre), rapport);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The lunar mansions' wheel grows with the picture, which takes the work area's whole height: on a
// screen without a task bar its outer ring reached up into the New Moon's caption written at the
// top of the picture. Watched as the window draws it, at the heights where the ring's unit steps.
TEST_F(SurimpressionRoues, LunarMansionsCaptionStaysClearOfTheWheel)
{
    Charger(CasThemes[0]);
    std::ostringstream rapport;
    for (const int hauteur : {728, 768, 1000, 1080}) {
        ForcerEcranBureau(QRect(0, 0, 1366, hauteur));
        ForcerZoneBureau(QRect(0, 0, 1366, hauteur));
        for (const Constat& c : Constats("TFormMoonHouses"))
            if (c.texte.find("NL p") != std::string::npos) rapport << "  " << hauteur << ": " << c.texte << "\n";
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
}  // namespace surimpression
