// The two traditional pages on the chart of 1 January 2000, 12h00 UT at 48°52'N 2°20'E, Placidus
// (swetest: Sun 280°22', Moon 223°19', Ascendant 26°45' Aries, a Saturday, a day chart), drawn on
// a recording surface posing as a page of 4800 x 6800 pixels at 600 per inch, or printed to PDF
// and read back with pdftotext. Expected rulers and cells are worked out by hand from those
// positions and the dignity tables (see tests/core/test_Dignites.cpp).
#include <gtest/gtest.h>

#include "core/FichiersTravail.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "core/Cp1252.h"
#include "core/Datatp.h"
#include "core/Dignites.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Varglob.h"
#include "drawing/ImpSmpl.h"
#include "platform/Canvas.h"
#include "support/DignitesEssai.h"
#include "support/PageImprimeeEssai.h"
#include "support/ThemeEssai.h"
#include "core/Angles.h"

namespace {

namespace fs = std::filesystem;

QString Car(int code) { return CarAnsi(static_cast<unsigned char>(code)); }

class PagesDignites : public TDignitesEssai {
protected:
    std::optional<TPageImprimeeEssai> page;

    PagesDignites() : TDignitesEssai("impdignites", true) {}
    void SetUp() override
    {
        TDignitesEssai::SetUp();
        NomPoliceSymboles = "Vespra S";
        TermesEgyptiens = true;
        PointsParticuliers.reset();
        for (int p = 1; p <= 13; ++p) PointsParticuliers.set(p);
        for (int n = 1; n <= NbAspects; ++n) {
            AspectsActifs[n] = n <= 9 ? 'o' : 'n';
            OrbesAspects[n] = static_cast<float>((n == 1 || n == 9 ? 8 : 6) * DegVersRad);
        }
        Calculer();
        page.emplace();
        EffacerMessagesEnregistres();
    }
    void TearDown() override
    {
        page.reset();
        LireGrillesFenetreTheme() = nullptr;
        TDignitesEssai::TearDown();
    }
    // What the print commands do before the page.
    static void Calculer()
    {
        TypeTheme = "Natal";
        JourJulien = 2451545.0;
        LunesDuTheme();
        CalculerThemeCourant(0.12217305f);
        CopierRadix();
    }
    // The page printed to PDF, as pdftotext reads it.
    QString Pdf(void (*imprimer)()) { return page->ImprimerPdf(imprimer); }
    // Texts of the symbol font at a size, written at the height y (to a few pixels).
    std::vector<const TTrace*> SymbolesALaHauteur(int y, int taille)
    {
        std::vector<const TTrace*> r;
        for (const TTrace* t : page->papier.DuType(TTypeTrace::Texte))
            if (t->Font.Name == "Vespra S" && t->Font.Size == taille && std::abs(t->Points[0].y() - y) <= 3)
                r.push_back(t);
        return r;
    }
    static int Largeur(const TTrace& t)
    {
        TCanvasEnregistreur m;
        m.Imprimante = true;
        m.Resolution = 600;
        m.Font = t.Font;
        return m.TextWidth(t.Texte);
    }
    // The column width of the dignity tables: three widths of "a" in the symbol font at 7.
    static int LargeurColonne()
    {
        TCanvasEnregistreur m;
        m.Imprimante = true;
        m.Resolution = 600;
        m.Font.Name = "Vespra S";
        m.Font.Size = 7;
        return static_cast<int>(std::lround(3.0 * m.TextWidth("a")));
    }
    // The letters of a table row, by column (centres counted in column widths from column 0's).
    std::map<double, QString> LigneTable(const TTrace& premier)
    {
        const int cw = LargeurColonne();
        const double centre0 = premier.Points[0].x() + Largeur(premier) / 2.0;
        std::map<double, QString> colonnes;
        for (const TTrace* t : SymbolesALaHauteur(premier.Points[0].y(), 7)) {
            const double k = std::round(2 * (t->Points[0].x() + Largeur(*t) / 2.0 - centre0) / cw) / 2;
            colonnes[k] += t->Texte;
        }
        return colonnes;
    }
};

TEST_F(PagesDignites, DignitiesPageHoldsItsSections)
{
    const QString t = Pdf(ImprimerA4Dignites);
    for (const char* attendu :
         {"Almuten Figuris, Almuten des planètes, Dignités et Débilités", "Plan", "Maît", "Exal", "Trip", "Terme",
          "Décan", "Chute", "Exil", "Pérég", "Almuten", "Score", "Almuten des Maisons", "Maître de l'année",
          "Maître du jour", "Maître de l'heure", "Aspects triés", "Séparant", "Applicant", "Lunaisons",
          "Déclinaisons", "Domification Placidus", "Jour légal : Samedi", "Jour astrologique : Samedi", "NATAL"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(attendu))) << attendu << "\n" << t.toStdString();
    EXPECT_TRUE(MessagesEnregistres().empty());
}

// Tromsø in Placidus: the page names the houses it holds, Porphyry's, and nowhere Placidus.
TEST_F(PagesDignites, DignitiesPageNamesThePolarChartsRealHouses)
{
    FicheCourante = FicheTromso1990();
    SystemeMaisons = 1;
    Calculer();
    const QString t = Pdf(ImprimerA4Dignites);
    EXPECT_TRUE(t.contains(QStringLiteral("Domification Porphyrius"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Placidus"))) << t.toStdString();
}

// The table and the rulers as the five files give them: peregrine marks, the best score
// emphasised, the tie of Mars and Saturn on the Sun's place, the rulers of the year (Mars, of
// the Aries Ascendant), day (Saturn) and hour (the Moon).
TEST_F(PagesDignites, DignitiesPageCellsFollowTheScoring)
{
    ImprimerA4Dignites();
    ASSERT_TRUE(MessagesEnregistres().empty());
    // Every planet but Mercury (in its own term) holds none of its five dignities.
    size_t peregrins = 0;
    for (const TTrace* t : page->papier.Textes("P")) peregrins += t->Font.Name == "Arial";
    EXPECT_EQ(peregrins, 6u);
    const std::map<QString, bool> scores = {{"39", true}, {"19", false}, {"31", false}, {"10", false},
                                            {"15", false}, {"34", false}, {"24", false}};
    for (const auto& [score, meilleur] : scores) {
        bool vu = false;
        for (const TTrace* t : page->papier.Textes(score)) {
            if (t->Font.Name != "Arial") continue;
            vu = true;
            EXPECT_EQ(t->Font.Style == (fsBold | fsItalic), meilleur) << score.toStdString();
            EXPECT_EQ(t->Font.Size, meilleur ? 8 : 7) << score.toStdString();
        }
        EXPECT_TRUE(vu) << score.toStdString();
    }

    // The Sun's row: its letter in column 0 of the table, then its rulers.
    const TTrace* soleil = nullptr;
    for (const TTrace* t : page->papier.Textes("A"))
        if (t->Font.Name == "Vespra S" && t->Font.Size == 7 && (!soleil || t->Points[0].x() < soleil->Points[0].x()))
            soleil = t;
    ASSERT_NE(soleil, nullptr);
    const std::map<double, QString> ligne = LigneTable(*soleil);
    const std::map<double, QString> attendu = {{0, "A"}, {1, "G"}, {2, "E"}, {3, "D"}, {4, "F"},
                                               {5, "E"}, {6, "F"}, {7, "B"}, {9.5, "EG"}};
    EXPECT_EQ(ligne, attendu);
    for (const TTrace* t : SymbolesALaHauteur(soleil->Points[0].y(), 7))
        if (t->Texte.size() == 1 && t != soleil) { EXPECT_EQ(t->Font.Color, 0x808080u) << t->Texte.toStdString(); }

    const std::map<QString, QString> maitres = {{"Almuten Figuris", "G"},
                                                {QString::fromUtf8("Maître de l'année"), "E"},
                                                {QString::fromUtf8("Maître du jour"), "G"},
                                                {QString::fromUtf8("Maître de l'heure"), "B"}};
    for (const auto& [libelle, lettre] : maitres) {
        const auto traces = page->papier.Textes(libelle);
        ASSERT_EQ(traces.size(), 1u) << libelle.toStdString();
        QString vus;
        for (const TTrace* t : page->papier.DuType(TTypeTrace::Texte))
            if (t->Font.Name == "Vespra S" && std::abs(t->Points[0].y() - traces[0]->Points[0].y()) < 60 &&
                t->Points[0].x() > traces[0]->Points[0].x() + 300 && t->Points[0].x() < traces[0]->Points[0].x() + 1200)
                vus += t->Texte;
        EXPECT_EQ(vus, lettre) << libelle.toStdString();
    }
}

// The year ruler: the natal Ascendant's sign for a natal chart; for a return, the sign of the
// profected natal Ascendant the page writes beside « Asc. profecté », whatever the return chart's
// own columns and its comment hold; none for another kind of chart.
TEST_F(PagesDignites, YearRulerFollowsTheChartKind)
{
    struct Cas {
        const char* type;
        const char* commentaire;
        int signeColonne6;       // the sign of the Ascendant in the chart's reference copy
        double ascProfecte;      // degrees
        QString lettre;
    };
    const Cas cas[] = {
        {"Natal", "", 1, 0, Car(64 + 5)},                      // Aries Ascendant: Mars
        // A return's column 6 holds the return's own Ascendant (Gemini here): the year's ruler is
        // that of the profected natal Ascendant, Scorpio (Mars), not Mercury.
        {"RS", "Révolution solaire à 56 ans", 3, 234.58, Car(64 + 5)},
        {"RS", "37", 11, 345.0, Car(64 + 6)},                   // Pisces: Jupiter
        {"RS", "RS sans âge", 1, 280.0, Car(64 + 7)},            // Capricorn: Saturn
        {"RS", "46", 1, 29.99, Car(64 + 5)},                     // 29°59' Aries: Mars
        {"T.P.", "", 1, 0, "-"},
        {"NLP", "3", 1, 0, "-"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.type) + " " + c.commentaire);
        TypeTheme = c.type;
        FicheCourante.Comment = c.commentaire;
        Positions[11][6] = ((c.signeColonne6 - 1) * 30 + 15) * DegVersRad;
        AscendantProfecte = c.ascProfecte * DegVersRad;
        EXPECT_EQ(LettreMaitreAnnee(), c.lettre);
    }
}

// Applying or separating, by the doctrine of the page: the moving body is the first one, except
// Mercury and Venus with the Sun, and the Moon ahead of the Sun separates past the angle.
TEST_F(PagesDignites, SortedAspectsApplyOrSeparate)
{
    struct Cas {
        const char* nom;
        int autre;
        double ecart, vitesse;  // degrees from the Sun, daily speed
        double angle;           // degrees of the aspect expected
        bool appliquant;
    };
    const Cas cas[] = {
        {"Mercure 10 derrière, direct plus rapide", 3, -10, 1.5, 0, true},
        {"Mercure 10 derrière, direct plus lent", 3, -10, 0.5, 0, false},
        {"Mercure 10 derrière, rétrograde", 3, -10, -0.5, 0, false},
        {"Mercure 10 devant, direct plus rapide", 3, 10, 1.5, 0, false},
        {"Mercure 10 devant, direct plus lent", 3, 10, 0.5, 0, false},
        {"Mercure 10 devant, rétrograde", 3, 10, -0.5, 0, true},
        {"Mars au sextile exact, direct", 5, 60, 0.7, 60, false},
        {"Lune croissante au sextile exact", 2, 60, 13, 60, true},
        {"Lune décroissante au sextile exact", 2, -60, 13, 60, false},
    };
    OrbesAspects[1] = static_cast<float>(12 * DegVersRad);  // Mercury 10° from the Sun within the orb
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PointsAffiches.reset();
        PointsAffiches.set(1);
        PointsAffiches.set(c.autre);
        Positions[1][1] = Positions[1][6] = 100 * DegVersRad;
        Positions[1][3] = 1.0 * DegVersRad;
        Positions[c.autre][1] = Positions[c.autre][6] = (100 + c.ecart) * DegVersRad;
        Positions[c.autre][3] = c.vitesse * DegVersRad;
        const std::vector<TAspectTrie> liste = AspectsDignites(nullptr, 0, 0, 0, 0);
        ASSERT_EQ(liste.size(), 1u);
        const int k = c.angle == 0 ? 1 : 4;
        EXPECT_EQ(liste[0].glyphes, Car(65) + " " + Car(185 + k) + " " + Car(64 + c.autre));
        EXPECT_EQ(liste[0].cle.startsWith("2") || liste[0].cle.startsWith("3"), c.appliquant) << liste[0].cle.toStdString();
    }

    // Separating first, then applying, each closest first.
    for (int n = 2; n <= 9; ++n) OrbesAspects[n] = static_cast<float>(2 * DegVersRad);
    OrbesAspects[1] = static_cast<float>(8 * DegVersRad);
    PointsAffiches.reset();
    for (int p : {1, 3, 5, 6}) PointsAffiches.set(p);
    Positions[1][1] = Positions[1][6] = 100 * DegVersRad;
    Positions[3][1] = 103 * DegVersRad;  // 3° ahead of the Sun, direct: separates (03.0000)
    Positions[3][3] = 1.2 * DegVersRad;
    Positions[5][1] = 200 * DegVersRad;  // Mars, direct, 1° past the trine of Jupiter ahead: applies (21.0000)
    Positions[5][3] = 0.6 * DegVersRad;
    Positions[6][1] = 321 * DegVersRad;
    Positions[6][3] = 0.1 * DegVersRad;
    const std::vector<TAspectTrie> liste = AspectsDignites(nullptr, 0, 0, 0, 0);
    std::vector<std::string> cles;
    for (const TAspectTrie& a : liste) cles.push_back(a.cle.toStdString());
    EXPECT_EQ(cles, (std::vector<std::string>{"03.0000", "21.0000"}));
}

// A dignity file that cannot be read once the job has begun aborts the job, then names the file.
TEST_F(PagesDignites, ScoringFailurePrintsNothing)
{
    fs::remove(dossier / "OptionsMedieval.def");
    ImprimerA4Dignites();
    EXPECT_TRUE(page->papier.Traces.empty());
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("OptionsMedieval.def"), std::string::npos);
    EXPECT_FALSE(Printer().Printing());
}

// The almuten page of a chart printed as it stands (a profected chart) scores that chart: its
// options unreadable, nothing is printed and the box names the file; a damaged working file of an
// earlier scoring is never read.
TEST_F(PagesDignites, ProfectedChartsPageFailsOnItsOptionsNotOnOldFiles)
{
    ASSERT_TRUE(CalculerDignitesAlmutens());
    TypeTheme = "TProf";
    EcrireFichierTravail("AlmutHouse.dta", {"abc"});
    ImprimerAlmutenDirections();
    EXPECT_FALSE(page->papier.Traces.empty());
    EXPECT_TRUE(MessagesEnregistres().empty());
    page->papier.Effacer();
    fs::remove(dossier / "OptionsMedieval.def");
    ImprimerAlmutenDirections();
    EXPECT_TRUE(page->papier.Traces.empty());
    EXPECT_FALSE(Printer().Printing());
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("OptionsMedieval.def"), std::string::npos)
        << MessagesEnregistres()[0].texte;
}

TEST_F(PagesDignites, AlmutenPageHoldsItsSections)
{
    struct Cas {
        const char* ligne3;
        const char* dignites;
        const char* directions;
    };
    const Cas cas[] = {
        {"0", "(Termes Egyptiens)", "Directions (Termes Egypt.)"},
        {"1", "(Termes Ptolémée)", "Directions (Termes Ptolémée)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne3);
        Options({"0", "0", c.ligne3, "0", "0", "0"});
        TermesEgyptiens = true;
        Calculer();
        const QString t = Pdf(ImprimerAlmutenDirections);
        for (const char* attendu : {"Longitudes et antisces", "Parts arabes", "Vie", "Mariage(f)", "Mariage (h)",
                                    "Eclipses proches (heure locale)", "Almuten des maisons", "Antisce", c.dignites,
                                    c.directions})
            EXPECT_TRUE(t.contains(QString::fromUtf8(attendu))) << attendu << "\n" << t.toStdString();
        // Four eclipses around the birth, in time order.
        const QRegularExpression eclipse("(\\d\\d)\\.(\\d\\d)\\.(\\d{4}) - (\\d\\d)h(\\d\\d)");
        std::vector<QString> instants;
        for (auto m = eclipse.globalMatch(t); m.hasNext();) {
            const auto x = m.next();
            instants.push_back(x.captured(3) + x.captured(2) + x.captured(1) + x.captured(4) + x.captured(5));
        }
        ASSERT_EQ(instants.size(), 4u) << t.toStdString();
        EXPECT_TRUE(std::is_sorted(instants.begin(), instants.end()));
        EXPECT_LT(instants[1], QStringLiteral("200001011200"));
        EXPECT_GT(instants[2], QStringLiteral("200001011200"));
        EXPECT_TRUE(MessagesEnregistres().empty());
    }
}

// The profected chart's almuten page (printed on the chart as it stands) scores the chart it prints:
// whatever an earlier scoring of another chart left behind, its tables are those of its own
// chart, the same as when that chart was the last one scored.
TEST_F(PagesDignites, ProfectedChartsPageScoresItsOwnChart)
{
    // A chart a hundred days on: the Sun in Aries, the Moon and the houses elsewhere.
    const TFicheClient premier = FicheCourante;
    const auto prepare = [&premier] {
        TypeTheme = "Natal";
        FicheCourante = premier;
        FicheCourante.Date = "10/04/2000";
        FicheCourante.Heure = "19h12m00";
        CalculerThemeCourant(0.12217305f);
        CopierRadix();
        TypeTheme = "TProf";
    };
    const auto textes = [this] {
        page->papier.Effacer();
        ImprimerAlmutenDirections();
        std::vector<std::pair<QString, QPoint>> t;
        for (const TTrace* x : page->papier.DuType(TTypeTrace::Texte)) t.emplace_back(x->Texte, x->Points[0]);
        return t;
    };
    prepare();
    TDignitesAlmutens centieme;
    ASSERT_TRUE(CalculerDignitesAlmutens(nullptr, &centieme));
    prepare();
    const auto seul = textes();
    ASSERT_FALSE(seul.empty());
    ASSERT_TRUE(MessagesEnregistres().empty());
    // The chart of 1 January scored last, then the chart of the hundredth day printed.
    FicheCourante = premier;
    Calculer();
    TDignitesAlmutens janvier;
    ASSERT_TRUE(CalculerDignitesAlmutens(nullptr, &janvier));
    ASSERT_NE(OctetsDignites(janvier), OctetsDignites(centieme)) << "two charts the scoring tells apart";
    prepare();
    EXPECT_EQ(textes(), seul);
    EXPECT_TRUE(MessagesEnregistres().empty());
}

// The Part of Fortune's row: 12°00' Aries by day gives Mars its domicile, the Sun its exaltation,
// triplicity and face (8, the almuten), Mercury its term; Saturn falls, Venus is in exile. At
// 11°59' the term is Venus's.
TEST_F(PagesDignites, PartOfFortuneRowScoresItsPlace)
{
    ASSERT_TRUE(CalculerDignitesAlmutens());
    TypeTheme = "TProf";  // printed on the state as it stands, the files as written
    struct Cas {
        double longitude;
        QString terme;
    };
    for (const Cas& c : {Cas{12.005, "C"}, Cas{11.99, "D"}}) {
        SCOPED_TRACE(c.longitude);
        Positions[15][1] = c.longitude * DegVersRad;
        page->papier.Effacer();
        ImprimerAlmutenDirections();
        const TTrace* fortune = nullptr;
        for (const TTrace* t : page->papier.Textes("O"))
            if (t->Font.Name == "Vespra S" && t->Font.Size == 7) fortune = t;
        ASSERT_NE(fortune, nullptr);
        const std::map<double, QString> attendu = {{0, "O"}, {1, "E"}, {2, "A"}, {3, "A"}, {4, c.terme},
                                                   {5, "A"}, {6, "G"}, {7, "D"}, {9.5, "A"}};
        EXPECT_EQ(LigneTable(*fortune), attendu);
    }
}

// The directions come from the chart window whose chart is printed; without one, the heading
// and an empty frame one row high.
TEST_F(PagesDignites, DirectionsComeFromTheActiveChartWindow)
{
    TypeTheme = "Natal";
    LireGrillesFenetreTheme() = nullptr;
    ImprimerAlmutenDirections();
    const auto titre = page->papier.Textes("Directions (Termes Egypt.)");
    ASSERT_EQ(titre.size(), 1u);
    EXPECT_TRUE(page->papier.Textes("01/01/2000").empty());

    LireGrillesFenetreTheme() = [](TGrillesFenetreTheme& g) {
        g.Directions = {{Car(64 + 5), "26a45", "01/01/2000", "0.0"}, {Car(64 + 7), "00b", "14/06/2003", "03:05"}};
        return true;
    };
    page->papier.Effacer();
    ImprimerAlmutenDirections();
    EXPECT_EQ(page->papier.Textes("01/01/2000").size(), 1u);
    EXPECT_EQ(page->papier.Textes("14/06/2003").size(), 1u);
    EXPECT_EQ(page->papier.Textes("03:05").size(), 1u);
}

}  // namespace
