// The chart-point windows on the 1980 birth: what each window shows, its sorts and choices, and
// its printed page read back from the PDF.
#include <regex>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/FenetrePretee.h"
#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/CanvasEspion.h"
#include "platform/Image.h"
#include "techniques/assessment/MWA.h"
#include "techniques/assessment/MoonHouses.h"
#include "techniques/domitudes/Domitude.h"
#include "techniques/directions/MvtDomitude.h"
#include "techniques/harmoniques/Harmonic.h"
#include "techniques/localspace/VisualHorizon.h"
#include "techniques/lunaisons/MooPhase.h"
#include "techniques/periods/Profections.h"
#include "techniques/points/AffTotal.h"
#include "techniques/points/Arabes.h"
#include "techniques/points/Etoiles.h"
#include "techniques/points/Mipoints.h"
#include "techniques/points/MpArbre.h"
#include "techniques/points/Sensibles.h"
#include "techniques/points/parallele.h"
#include "techniques/progressions/NewProgress.h"
#include "techniques/returns/Persona.h"
#include "techniques/returns/SolLune.h"
#include "techniques/returns/Trinitaire.h"
#include "techniques/traditional/ChainesPlanet.h"
#include "techniques/transits/MOUV90Ans.h"
#include "techniques/transits/Neroman2.h"
#include "techniques/transits/TrHelio.h"
#include "EtoilesEssai.h"
#include "FixtureT1.h"
#include "tests/support/TextePdf.h"
#include "tests/support/CommandesFenetre.h"

namespace {

// Each test holds one window, created by Ouvrir and kept as a raw pointer in `fenetre`, which
// TearDown deletes. Opening a second window overwrites the pointer, so a test that opens several
// must delete each one and set the pointer back to null first.
class FenetresPoints : public FixtureT1 {
protected:
    void TearDown() override
    {
        // The window goes before the base class's TearDown, so it is destroyed while what the base
        // fixture set up still stands. Deleting a null pointer does nothing, which covers the
        // tests that open no window.
        delete fenetre;
        FixtureT1::TearDown();
    }
    template <typename T>
    T* Ouvrir(const char* classe)
    {
        // The pointer is stored before the cast. If the window turns out to be of another class
        // the caller gets null, but TearDown still deletes what was created. Callers must
        // therefore stop on null before using the result.
        fenetre = CreerFenetrePretee(classe, nullptr);
        return dynamic_cast<T*>(fenetre);
    }
    static std::string Cellule(const QTableWidget* g, int r, int c)
    {
        // A cell that was never given an item reads as an empty string, the same as an item with
        // empty text. A comparison with "" cannot tell the two apart.
        const auto* i = g->item(r, c);
        return i ? i->text().toStdString() : std::string();
    }
    // The page printed by `imprimer`: its text and its number of pages.
    template <typename F>
    std::string Page(const char* nom, F imprimer, int pages = 1)
    {
        // The output is named before `imprimer` runs, and the same path is then counted and
        // converted to text. Each print in a test passes its own file name.
        const auto pdf = SortiePdf(nom);
        imprimer();
        const int lues = PagesPdf(pdf);
        EXPECT_GE(lues, 0) << "no page count";
        // With `pages` at 0 the exact count is left open, for a page run whose length depends on
        // its content, but a negative count still fails above. The braces keep the macro's own
        // if/else from pairing with this `if`.
        if (pages > 0) { EXPECT_EQ(lues, pages); }
        return Outil("pdftotext", pdf);
    }
    QWidget* fenetre = nullptr;
};

TEST_F(FenetresPoints, ArabicPartsSortsAndPage)
{
    auto* f = Ouvrir<TFormArabes>("TFormArabes");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Edit1->text().toStdString(), "Thème diurne, Nouvelle Lune précédente à 26Sag49");
    EXPECT_TRUE(f->BitBtnImprimer->isEnabled());
    // By longitude: the left pair then the right pair, ascending.
    auto longitudes = [&] {
        // The parts are numbered from 1 to NbParts, so index 0 is left out. The vector is a copy,
        // and it has to be read again after each sort or print to see the new order.
        std::vector<float> v;
        for (int e = 1; e <= NbParts; ++e) v.push_back(f->LongitudesParts[e]);
        return v;
    };
    auto v = longitudes();
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    EXPECT_EQ(Cellule(f->NewGrid, 0, 0), f->NomsParts[1]);
    // Part 32 heads the right-hand pair of columns, so the left pair ends with part 31.
    EXPECT_EQ(Cellule(f->NewGrid, 0, 2), f->NomsParts[32]);
    // The Part of Fortune (part 2) keeps its longitude through both sorts.
    auto fortune = [&] {
        // The part is looked up by name because each sort moves it to another index. If the name
        // were missing, the empty string returned would fail the comparison with "15g59".
        for (int e = 1; e <= NbParts; ++e)
            if (f->NomsParts[e] == "Part de Fortune") return FormaterLongitudeGlyphe(f->LongitudesParts[e]);
        return std::string();
    };
    EXPECT_EQ(fortune(), "15g59");
    f->BtnTriAlpha->click();
    EXPECT_EQ(fortune(), "15g59");
    // The test asks that no name comes strictly before the one above it, so two equal names in a
    // row are accepted.
    for (int e = 1; e < NbParts; ++e) EXPECT_FALSE(NomAvant(f->NomsParts[e + 1], f->NomsParts[e])) << e;

    const std::string texte = Page("parts.pdf", [&] { f->BitBtnImprimer->click(); });
    EXPECT_NE(texte.find("Tri alphabétique"), std::string::npos);
    EXPECT_NE(texte.find("Tri zodiacal"), std::string::npos);
    EXPECT_NE(texte.find("T1 Essai : Parts astrologiques"), std::string::npos) << texte;
    // The window was left in alphabetical order before printing, and the page carries both orders.
    // The longitudes are read again because printing is expected to leave the parts in zodiacal
    // order.
    v = longitudes();
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
}

TEST_F(FenetresPoints, ArabicPartsPageKeepsEachLongitudeClearOfItsName)
{
    // The check works on the printed boxes rather than on the drawing code: each longitude on the
    // page is compared with the words to its left on the same row, and none of them may reach past
    // its left edge.
    auto* f = Ouvrir<TFormArabes>("TFormArabes");
    ASSERT_NE(f, nullptr);
    const auto pdf = SortiePdf("parts-boites.pdf");
    f->BitBtnImprimer->click();
    // Every word with its box, as pdftotext -bbox writes them.
    const std::string html = TextePdf(pdf, TLecturePdf::Boites);
    struct Mot { double x0, y0, x1, y1; std::string texte; };
    std::vector<Mot> mots;
    // The groups are the four box edges, then the word. A word is taken up to the next '<', so any
    // HTML entity in it stays as written.
    const std::regex motif(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (std::sregex_iterator i(html.begin(), html.end(), motif), fin; i != fin; ++i)
        mots.push_back({std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3]), std::stod((*i)[4]), (*i)[5]});
    // A printed longitude is two digits, a letter from a to l for one of the twelve signs, then
    // two digits, as in "15g59". The whole word must match, so a longitude joined to its neighbour
    // is not counted.
    const std::regex longitude(R"(\d\d[a-l]\d\d)");
    int longitudes = 0;
    for (const Mot& l : mots) {
        if (!std::regex_match(l.texte, longitude)) continue;
        ++longitudes;
        // Two words are on the same row when the middle height of the longitude falls inside the
        // other word's box. This works even when the two are set in fonts of different heights,
        // where comparing top edges would not. The limit of 250 on the horizontal distance keeps
        // out words of the neighbouring column.
        const double milieu = (l.y0 + l.y1) / 2;
        for (const Mot& m : mots) {
            // A word of the same line and column, left of the longitude, must end before it.
            if (&m == &l || std::regex_match(m.texte, longitude) || m.x0 >= l.x0 || l.x0 - m.x0 > 250) continue;
            if (milieu < m.y0 || milieu > m.y1) continue;
            EXPECT_LE(m.x1, l.x0) << m.texte << " / " << l.texte;
        }
    }
    // pdftotext may join or drop a word here and there: most longitudes must have been checked.
    EXPECT_GT(longitudes, NbParts) << html;
}

TEST_F(FenetresPoints, ArabicPartsWithoutTheirNamesFileOpenNothing)
{
    std::filesystem::remove(dossier / "parts2.dat");
    // The message list is emptied first, so the single message counted below can only come from
    // this attempt to open the window. The names file has to be removed before that attempt.
    EffacerMessagesEnregistres();
    EXPECT_EQ(CreerFenetrePretee("TFormArabes", nullptr), nullptr);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("parts2.dat"), std::string::npos);
}

TEST_F(FenetresPoints, MidpointTableHarmonicsSortsAndPage)
{
    auto* f = Ouvrir<TFormMiPoints>("TFormMiPoints");
    ASSERT_NE(f, nullptr);
    // Item n of the list is harmonic n + 1: item 10 is H11, and 360° / 11 = 32.7273°, which is
    // 32°43'38". In the same way item 3, chosen further down, is H4 with its 90° dial.
    EXPECT_EQ(f->ComboBoxHarmonic->itemText(10).toStdString(), "H11  32°43'38\"");
    f->TriPlanetes->click();
    EXPECT_EQ(Cellule(f->GridMP, 0, 0), "  A");
    // The letter stands for the sign, counted from a: j is the tenth and starts at 270°, so 10j13
    // is 280°13'. On the 90° dial three whole turns of 90° drop out and leave 10°13', the value
    // expected after H4 is chosen.
    EXPECT_EQ(Cellule(f->GridMP, 0, 1), "10j13");
    EXPECT_EQ(Cellule(f->GridMP, 1, 0), "A/B");
    EXPECT_EQ(Cellule(f->GridMP, 1, 1), "04a58");
    EXPECT_EQ(Cellule(f->GridMP, 21, 6), "  M");
    EXPECT_EQ(Cellule(f->GridMP, 22, 6), "");
    EXPECT_TRUE(ChoisirAuClavier(f->ComboBoxHarmonic, 3));
    EXPECT_EQ(f->windowTitle().toStdString(), TitreTheme + " : Mi-Points à 90°00'00\" H4");
    EXPECT_EQ(Cellule(f->GridMP, 0, 1), "10°13'");  // still sorted by point: the Sun on the 90° dial
    f->TriPositions->click();
    for (int i = 1; i < NbEntreesMiPoints; ++i) EXPECT_LE(f->Table[i].Position, f->Table[i + 1].Position) << i;
    // The table has just been checked to be in ascending order, so testing its last entry against
    // 90° bounds all the others too.
    EXPECT_LT(f->Table[NbEntreesMiPoints].Position, 90 * DegVersRad);
    const std::string texte = Page("mipoints.pdf", [&] { f->BitBtnImprimer->click(); });
    EXPECT_NE(texte.find("Mi-Points à"), std::string::npos) << texte;
    EXPECT_NE(texte.find("H4"), std::string::npos) << texte;
}

TEST_F(FenetresPoints, TreesOrbFollowsTheHarmonicAndThePageIsOne)
{
    auto* f = Ouvrir<TFormMPArbre>("TFormMPArbre");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ComboBoxHarmonic->currentText().toStdString(), "H4  90°");
    EXPECT_EQ(f->ComboBoxOrbe->currentText().toStdString(), "2°");
    EXPECT_TRUE(f->windowTitle().endsWith(QString::fromUtf8(" - Mi-Points à 90°00' Orbe = 2°00'")))
        << f->windowTitle().toStdString();
    // The Sun's tree holds the MC at +1°24'.
    TCanvasEnregistreur enr(1366, 700);
    // The tree is drawn on a recording canvas, so the text can be looked up as it was written
    // without reading pixels.
    f->AfficherMiPoints(enr, 1366, 700);
    EXPECT_FALSE(enr.Textes(QString::fromUtf8("+1°24'")).empty());
    struct Cas {
        int item;
        const char* orbe;
    } cas[] = {{5, "0°45'"}, {8, "0°30'"}, {15, "0°30'"}, {4, "2°"}};
    // The cases run in this order on one window, so each choice starts from the orb the previous
    // one left. The last must bring the orb back up to 2° after two choices at 0°30'.
    for (const Cas& c : cas) {
        EXPECT_TRUE(ChoisirAuClavier(f->ComboBoxHarmonic, c.item));
        EXPECT_EQ(f->ComboBoxOrbe->currentText().toStdString(), c.orbe) << c.item;
    }
    const std::string texte = Page("arbre.pdf", [&] { f->BitBtnImprimer->click(); });
    EXPECT_NE(texte.find("Mi-Points à"), std::string::npos);
}

// The printed pages of the points family head with the chart they show: its title, its date line,
// its place and its coordinates, one under another, in that order.
TEST_F(FenetresPoints, PrintedPagesHeadWithTheChartsTitleDatePlaceAndCoordinates)
{
    struct Cas {
        const char* classe;
        const char* pdf;
        // Each window class has its own print button, so a case supplies a function that finds it.
        // The cast is to a reference: a window of the wrong class throws std::bad_cast instead of
        // giving a null button.
        std::function<QPushButton*(QWidget*)> imprimer;
    };
    const Cas cas[] = {
        {"TFormMiPoints", "entete-mipoints.pdf", [](QWidget* w) { return dynamic_cast<TFormMiPoints&>(*w).BitBtnImprimer; }},
        {"TFormMPArbre", "entete-arbre.pdf", [](QWidget* w) { return dynamic_cast<TFormMPArbre&>(*w).BitBtnImprimer; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.classe);
        auto* f = Ouvrir<QWidget>(c.classe);
        ASSERT_NE(f, nullptr);
        QPushButton* imprimer = c.imprimer(f);
        const std::string texte = Page(c.pdf, [&] { imprimer->click(); });
        // Each search starts just after the line found before it, so the four lines must appear in
        // this order. A town name that also occurs inside the title, for example, cannot count as
        // the place line.
        size_t depuis = 0;
        for (const std::string& ligne : {TitreTheme, LigneDateHeure, FicheCourante.Ville, CoordonneesTexte}) {
            const size_t ici = texte.find(ligne, depuis);
            ASSERT_NE(ici, std::string::npos) << ligne << "\n" << texte;
            depuis = ici + ligne.size();
        }
        // The pointer is cleared after the delete, or TearDown would delete the last window a
        // second time. If an assertion stops the loop earlier, the pointer is still set and
        // TearDown frees the window.
        delete fenetre;
        fenetre = nullptr;
    }
}

// A crowded position (here every head at one longitude, the widest orb, the indirect midpoints
// too) holds far more contacts than its band has rows: every contact is still written, none over
// another nor out of the picture, on screen and on paper.
TEST_F(FenetresPoints, TreesCrowdedPositionsKeepEveryContactApartAndInside)
{
    auto* f = Ouvrir<TFormMPArbre>("TFormMPArbre");
    ASSERT_NE(f, nullptr);
    double gardees[30];
    // Positions is shared beyond this test, so the 29 values changed here are kept and put back at
    // the end. The checks after this point are EXPECTs, which do not leave the test early and skip
    // the restoring.
    for (int p = 1; p <= 29; ++p) gardees[p] = Positions[p][6];
    // With every longitude equal, each separation between two heads is 0, which falls inside
    // whatever orb is chosen. This gives the largest crowd the drawing has to place.
    for (int p = 1; p <= 29; ++p) Positions[p][6] = 123 * DegVersRad;
    f->ComboBoxHarmonic->setCurrentIndex(15);
    f->ComboBoxOrbe->setCurrentIndex(23);
    f->CheckBoxMPIndirect->setChecked(true);
    struct Encre {
        QString texte;
        QRect boite;
    };
    std::vector<Encre> textes;
    QRect cadre;
    // The spy sees each drawing operation as it happens and keeps the texts that are not blank. It
    // holds references to `textes` and `cadre`, so it must be removed before these go out of
    // scope.
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
        if (t.Type != TTypeTrace::Texte || t.Texte.trimmed().isEmpty()) return;
        const TRect r = c.ClipRect();
        cadre = QRect(r.Left, r.Top, r.Width(), r.Height());
        // The tight rectangle covers the ink of the letters only, measured from the baseline,
        // while the recorded point is the top of the text. Adding the font's ascent moves the
        // rectangle to where the ink lies on the surface.
        const QFontMetrics m(c.PoliceQt());
        QRect encre = m.tightBoundingRect(t.Texte);
        encre.translate(t.Points[0].x(), t.Points[0].y() + m.ascent());
        textes.push_back({t.Texte, encre});
    });
    auto verifier = [&](const char* surface) {
        SCOPED_TRACE(surface);
        // A distance is a text that starts with a sign and contains the degree character. The
        // floor is 14 × (13 + 66) - 2 × 13 = 1106 - 26 = 1080 of them, so a drawing that dropped
        // contacts to make room would fail.
        int distances = 0;
        for (const Encre& e : textes) distances += (e.texte.startsWith('+') || e.texte.startsWith('-')) && e.texte.contains(QChar(0xB0));
        // Each head touches the thirteen others and their 66 midpoints: all are written.
        EXPECT_GE(distances, 14 * (13 + 66) - 2 * 13);
        // Both kinds of fault add to one count: ink that leaves the clip rectangle, and two texts
        // whose ink overlaps. An overlap counts only from 2 pixels in both directions, so letters
        // that merely touch along an edge pass.
        int fautes = 0;
        for (size_t i = 0; i < textes.size(); ++i) {
            fautes += !cadre.contains(textes[i].boite);
            for (size_t j = i + 1; j < textes.size(); ++j) {
                const QRect commun = textes[i].boite & textes[j].boite;
                fautes += commun.width() >= 2 && commun.height() >= 2;
            }
        }
        EXPECT_EQ(fautes, 0);
        // The list is emptied so that the paper pass is judged on its own texts. Otherwise the
        // screen texts would be compared with the printed ones and with the printer's frame.
        textes.clear();
    };
    f->AfficherMiPoints(f->Image1->Canvas(), f->Image1->width(), f->Image1->height());
    verifier("screen");
    SortiePdf("arbre-serre.pdf");
    f->BitBtnImprimer->click();
    verifier("paper");
    // The spy is removed before its captured locals disappear, and the shared positions are then
    // restored for the tests that follow.
    InstallerEspionCanvas(nullptr);
    for (int p = 1; p <= 29; ++p) Positions[p][6] = gardees[p];
}

TEST_F(FenetresPoints, SensitiveDegreesGridAndBothPages)
{
    auto* f = Ouvrir<TFormPtsSensibles>("TFormPtsSensibles");
    ASSERT_NE(f, nullptr);
    // The 312 degrees fill the grid exactly: 39 rows by 8 columns. Cell (38, 7), counted from 0,
    // is therefore the last one, and finding it filled shows that the grid was written to its end.
    EXPECT_EQ(f->Degres.size(), 312u);
    // The middle character is given as its Windows-1252 byte and converted, since the cell text is
    // compared in UTF-8.
    EXPECT_EQ(Cellule(f->GridAffich, 0, 0), "03a26 " + Cp1252VersUtf8("\xC4") + " D");
    EXPECT_FALSE(Cellule(f->GridAffich, 38, 7).empty());
    const std::string table = Page("table.pdf", [&] { f->TableauAspectsPlantes1->trigger(); });
    EXPECT_NE(table.find("DEGRES EN ASPECT"), std::string::npos);
    const std::string liste = Page("liste.pdf", [&] { f->DegrstrisurleZodiaque1->trigger(); });
    EXPECT_NE(liste.find("Degrés sensibles"), std::string::npos) << liste;
}

TEST_F(FenetresPoints, DistancesRedUnderlinedAndSeparations)
{
    auto* f = Ouvrir<TFormParallele>("TFormParallele");
    ASSERT_NE(f, nullptr);
    TCanvasEnregistreur enr(1366, 700);
    f->Afficher(enr, 2, 1362, false);
    // The first text equal to the one asked gives its colour and style. When there is none, the
    // failure is recorded and a neutral pair returned, so the empty list is not indexed.
    auto couleur = [&](const char* texte) {
        const auto t = enr.Textes(QString::fromUtf8(texte));
        EXPECT_FALSE(t.empty()) << texte;
        return t.empty() ? std::pair<TColor, int>{0, 0} : std::pair<TColor, int>{t[0]->Font.Color, t[0]->Font.Style};
    };
    // The figures close to an exact aspect are red and underlined: 120°02' is 2' from 120° and
    // 135°01' is 1' from 135°. The black one, 178°59', is 61' from 180°.
    EXPECT_EQ(couleur("120°02'"), (std::pair<TColor, int>{clRed, fsUnderline}));
    EXPECT_EQ(couleur("135°01'"), (std::pair<TColor, int>{clRed, fsUnderline}));
    EXPECT_EQ(couleur("178°59'").first, clBlack);
    // The Sun and the Ascendant: the same figure below and (on the ecliptic, both) above the diagonal.
    EXPECT_GE(enr.Textes(QString::fromUtf8("106°15'")).size(), 2u);
    const std::string texte = Page("distances.pdf", [&] { EXPECT_TRUE(ChoisirCommandeFenetre(f, "Imprimer")); });
    EXPECT_NE(texte.find("Séparations angulaires (au dessus)"), std::string::npos);
}

TEST_F(FenetresPoints, WeightingTablesAndPage)
{
    auto* f = Ouvrir<TFormMWA>("TFormMWA");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Grid2->rowCount(), 18);
    // 78 is the number of pairs among thirteen points, 13 × 12 / 2.
    EXPECT_EQ(f->Grid3->rowCount(), 78);
    EXPECT_EQ(f->Grid1->rowCount(), static_cast<int>(f->Valorisation.Contacts.size()));
    // In each of the three tables the second column must not increase from one row to the next;
    // equal values are accepted. An empty cell would make std::stod throw, so a missing number
    // fails the test too.
    for (QTableWidget* g : {f->Grid1, f->Grid2, f->Grid3})
        for (int r = 1; r < g->rowCount(); ++r)
            EXPECT_GE(std::stod(Cellule(g, r - 1, 1)), std::stod(Cellule(g, r, 1))) << r;
    // All the triads print: those beyond the first 40 on the pages that follow.
    const std::string texte = Page("mwa.pdf", [&] { f->SpeedButton2->click(); }, 0);
    EXPECT_NE(texte.find("Valorisation des Mi-Points"), std::string::npos);
}

// The headings of the points family's printed pages, and of pages of other families, read off the printer's surface as each page
// is printed through its own button or menu: the chart's lines in order, on one left edge, each a
// line under the one before, the title in its own font and the lines under it in theirs.
struct TTexteImprime {
    QString texte;
    QPoint point;
    TFont police;
    // The height is measured while the text is being drawn, when the canvas still has that text's
    // font. It could not be worked out later from the canvas, whose font changes from line to
    // line.
    int hauteur;
};

// Records the texts sent to the printer's surface while a window prints, so that headings can be
// checked for position and font, which the text read back from a PDF does not give. The spy stays
// installed for the whole test, and `imprimes` therefore has to be emptied before each page.
class EnTetesPoints : public FixtureT1 {
protected:
    void SetUp() override
    {
        // The base class goes first because the files below are written in its folder.
        // EtFPerson.txt holds the name of the star list, so both files are needed before a
        // fixed-star window is opened.
        FixtureT1::SetUp();
        ASSERT_TRUE(EcrireFichierTexte((dossier / "Essai.etf").string(), LignesEtoilesEssai));
        ASSERT_TRUE(EcrireFichierTexte((dossier / "EtFPerson.txt").string(), {"Essai.etf"}));
        InstallerEspionCanvas([this](const TCanvas& c, const TTrace& t) {
            // Drawing on the screen is ignored, and so is a trace without a point, since the first
            // point is read as the text's position.
            if (c.EstImprimante() && !t.Texte.isEmpty() && !t.Points.empty())
                imprimes.push_back({t.Texte, t.Points[0], t.Font, c.TextHeight(t.Texte)});
        });
    }
    void TearDown() override
    {
        // The spy captures this fixture and writes into its list, so it is removed before the
        // window is deleted and before the fixture is taken down.
        InstallerEspionCanvas(nullptr);
        delete fenetre;
        FixtureT1::TearDown();
    }
    std::vector<TTexteImprime> imprimes;
    QWidget* fenetre = nullptr;
};

// One page: how it is printed, the lines its heading must hold (the first the title) and the
// fonts it writes them in.
struct TCasEnTete {
    const char* page;
    // The steps are stored as functions, so building the table opens no window. They run in the
    // order open, print, lines; the last receives the window because some headings repeat one of
    // its fields or its title.
    std::function<QWidget*()> ouvrir;
    std::function<void(QWidget*)> imprimer;
    std::function<std::vector<QString>(QWidget*)> lignes;
    int tailleTitre, tailleLignes;
    bool titreGras;
    // A default, so only the cases whose page uses another font name it.
    QString police = QStringLiteral("Arial");
};

QString QEnTete(const std::string& s) { return QString::fromStdString(s); }

// The window's menu entry of that text, chosen as the user chooses it.
void ChoisirEntree(QWidget* w, const QString& texte)
{
    // The search covers the window's nested children and needs the exact text; the first match is
    // triggered. With no match the test is marked as failed and nothing is printed.
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == texte) return a->trigger();
    ADD_FAILURE() << "no entry " << texte.toStdString();
}
void ChoisirImprimer(QWidget* w) { ChoisirEntree(w, QStringLiteral("Imprimer")); }

// The title as printed: whole, or cut in its middle where the page is too narrow for it.
bool TitreImprime(const QString& imprime, const QString& titre)
{
    if (imprime == titre) return true;
    // 0x2026 is the ellipsis character. What precedes it must begin the title and what follows
    // must end it, so "T1 Es…logiques" is accepted for "T1 Essai : Parts astrologiques". At least
    // one character must come before the ellipsis, or a lone ellipsis would match every title.
    const qsizetype coupe = imprime.indexOf(QChar(0x2026));
    return coupe > 0 && titre.startsWith(imprime.left(coupe)) && titre.endsWith(imprime.mid(coupe + 1));
}

std::vector<TCasEnTete> CasEnTetes()
{
    const auto chart = [] {
        return std::vector<QString>{QEnTete(TitreTheme), QEnTete(LigneDateHeure), QEnTete(FicheCourante.Ville), QEnTete(CoordonneesTexte)};
    };
    const auto etoiles = [](QWidget* w, bool parans) {
        auto& f = dynamic_cast<TFormEtoiles&>(*w);
        // The orb is filled in before the list button is clicked, and printing comes last.
        // `parans` decides which of the two lists is on the page.
        f.EditOrbe->setText("1.0");
        (parans ? f.BtnParans : f.BtnConjonctions)->click();
        f.BtnImprimer->click();
    };
    return {
        {"midpoint table", [] { return CreerFenetrePretee("TFormMiPoints", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormMiPoints&>(*w).BitBtnImprimer->click(); },
         [&](QWidget*) { return chart(); }, 10, 10, true},
        {"midpoint tree", [] { return CreerFenetrePretee("TFormMPArbre", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormMPArbre&>(*w).BitBtnImprimer->click(); },
         [](QWidget*) {
             return std::vector<QString>{QEnTete(TitreTheme + "  -  " + TypeTheme), QEnTete(LigneDateHeure),
                                         QEnTete(FicheCourante.Ville), QEnTete(CoordonneesTexte)};
         },
         11, 11, true},
        {"whole chart", [] { return CreerFenetrePretee<TFormTotal>(); },
         [](QWidget* w) { dynamic_cast<TFormTotal&>(*w).Imprimer1->trigger(); }, [&](QWidget*) { return chart(); },
         10, 10, true},
        {"Arabic parts", [] { return CreerFenetrePretee("TFormArabes", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormArabes&>(*w).BitBtnImprimer->click(); },
         [](QWidget* w) {
             // The second line is read from the window's own field, so the page must repeat what
             // the screen shows. This heading has two lines only, the second one size smaller than
             // the title.
             return std::vector<QString>{QEnTete(TitreTheme + " : Parts astrologiques"),
                                         dynamic_cast<TFormArabes&>(*w).Edit1->text()};
         },
         10, 9, true},
        {"sensitive degrees", [] { return CreerFenetrePretee("TFormPtsSensibles", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormPtsSensibles&>(*w).DegrstrisurleZodiaque1->trigger(); },
         [](QWidget*) {
             // Three lines instead of four: the place and the coordinates share the last one, and
             // the chart's date line is preceded by a label.
             return std::vector<QString>{QEnTete(TitreTheme), QEnTete("Degrés sensibles  /  Thème natal du  " + LigneDateHeure),
                                         QEnTete(FicheCourante.Ville + "  " + CoordonneesTexte)};
         },
         9, 9, false},
        // Pages of other families, headed the same way.
        {"domitude chart", [] { return CreerFenetrePretee("TFormDomitude", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormDomitude&>(*w).Imprimer1->trigger(); }, [&](QWidget*) { return chart(); },
         10, 10, true},
        {"harmonic chart", [] { return CreerFenetrePretee("TFormHarmonic", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormHarmonic&>(*w).BitBtnImprimer->click(); }, [&](QWidget*) { return chart(); },
         10, 10, true},
        {"lunar houses", [] { return CreerFenetrePretee("TFormMoonHouses", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormMoonHouses&>(*w).ButtonPrint->click(); },
         [](QWidget*) {
             return std::vector<QString>{QEnTete(TitreTheme + " - Maisons & Demeures lunaires"), QEnTete(LigneDateHeure),
                                         QEnTete(FicheCourante.Ville), QEnTete(CoordonneesTexte)};
         },
         10, 10, true},
        {"local space", [] { return CreerFenetrePretee("TFormLocal", nullptr); }, ChoisirImprimer,
         [&](QWidget*) { return chart(); }, 9, 9, true, QStringLiteral("Arial Narrow")},
        {"visible horizon", [] { return CreerFenetrePretee("TFormVisualHorizon", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormVisualHorizon&>(*w).BtnPrint->click(); }, [&](QWidget*) { return chart(); },
         10, 10, true},
        {"septenary", [] { return CreerFenetrePretee("TFormDiagSeptenaire", nullptr); }, ChoisirImprimer,
         [&](QWidget*) { return chart(); }, 10, 10, false},
        {"profections", [] { return CreerFenetrePretee("TFormProfections", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormProfections&>(*w).ButtonImprimer->click(); }, [&](QWidget*) { return chart(); },
         10, 10, true},
        {"ninety years", [] { return CreerFenetrePretee("TFormMouv90ans", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormMouv90ans&>(*w).BtnPrint->click(); },
         [](QWidget*) {
             return std::vector<QString>{QEnTete(TitreTheme + " - Progressions de la Lune"), QEnTete(LigneDateHeure),
                                         QEnTete(FicheCourante.Ville), QEnTete(CoordonneesTexte)};
         },
         10, 10, true},
        {"heliocentric transits", [] { return CreerFenetrePretee("TFormTrHelio", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormTrHelio&>(*w).BtnPrint->click(); }, [&](QWidget*) { return chart(); },
         10, 10, true},
        {"evolving transits", [] { return CreerFenetrePretee("TFormNeroman2", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormNeroman2&>(*w).BtnImprimer->click(); }, [&](QWidget*) { return chart(); },
         10, 10, true},
        {"planetary chains", [] { return CreerFenetrePretee("TFormChPlanet", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormChPlanet&>(*w).ButtonImprimer->click(); }, [&](QWidget*) { return chart(); },
         12, 12, true},
        {"master of the nativity", [] { return CreerFenetrePretee("TFormNativite", nullptr); }, ChoisirImprimer,
         [&](QWidget*) { return chart(); }, 10, 10, false, QStringLiteral("Consolas")},
        {"Sun-Moon", [] { return CreerFenetrePretee("TFormSoliLune", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormSoliLune&>(*w).BtnImprimer->click(); }, [&](QWidget*) { return chart(); },
         10, 10, false},
        {"prenatal moons", [] { return CreerFenetrePretee("TFormLunesPrenatal", nullptr); }, ChoisirImprimer,
         [&](QWidget*) { return chart(); }, 10, 10, true},
        {"trinitarian", [] { return CreerFenetrePretee("TFormTrinitaire", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormTrinitaire&>(*w).BtnImprimer->click(); }, [&](QWidget*) { return chart(); },
         10, 10, true},
        {"domitude directions", [] { return CreerFenetrePretee("TFormMvtDomitude", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormMvtDomitude&>(*w).ButtonImprimer->click(); }, [&](QWidget*) { return chart(); },
         9, 9, true},
        {"lifetime", [] { return CreerFenetrePretee("TFormLifeTime", nullptr); }, ChoisirImprimer,
         [&](QWidget*) { return chart(); }, 10, 10, true},
        {"lunar phases of the year", [] { return CreerFenetrePretee("TFormMoonPhases", nullptr); },
         [](QWidget* w) {
             auto& f = dynamic_cast<TFormMoonPhases&>(*w);
             f.ButtonCalculer->click();
             f.ButtonImprimer->click();
         },
         [](QWidget* w) {
             // The year comes from the window's own field, so the case holds in whatever year the
             // test is run.
             return std::vector<QString>{QEnTete(TitreTheme + "   -   Phases lunaires pour l'année ") +
                                             dynamic_cast<TFormMoonPhases&>(*w).SpinEditAnnee->text(),
                                         QEnTete(LigneDateHeure), QEnTete(FicheCourante.Ville), QEnTete(CoordonneesTexte)};
         },
         10, 10, false},
        {"nine persona charts", [] { return CreerFenetrePretee("TFormPersona", nullptr); },
         [](QWidget* w) {
             dynamic_cast<TFormPersona&>(*w).ButtonCalculer->click();
             ChoisirEntree(w, QString::fromUtf8("Les 9 thèmes"));
         },
         // The natal lines, as they stand before the nine charts go through the tables.
         [natal = chart()](QWidget*) { return natal; }, 12, 10, true},
        {"progressed lunar phases", [] { return CreerFenetrePretee("TFormNewProgress", nullptr); },
         [](QWidget* w) {
             auto& f = dynamic_cast<TFormNewProgress&>(*w);
             f.ColorButton->click();
             f.ButtonImprimer->click();
         },
         [](QWidget*) {
             return std::vector<QString>{QEnTete(TitreTheme + " / Natal"), QEnTete(LigneDateHeure),
                                         QEnTete(FicheCourante.Ville), QEnTete(CoordonneesTexte)};
         },
         10, 10, false},
        {"star conjunctions", [] { return CreerFenetrePretee<TFormEtoiles>(); },
         [etoiles](QWidget* w) { etoiles(w, false); },
         [](QWidget* w) { return std::vector<QString>{w->windowTitle()}; }, 10, 9, true},
        {"parans", [] { return CreerFenetrePretee<TFormEtoiles>(); }, [etoiles](QWidget* w) { etoiles(w, true); },
         [](QWidget* w) {
             // The title is whatever the window's caption reads once the page has been printed,
             // since the lines are asked for after the print step.
             return std::vector<QString>{w->windowTitle(), QEnTete(LigneDateHeure),
                                         QEnTete(FicheCourante.Ville + "  " + CoordonneesTexte)};
         },
         10, 9, true},
    };
}

TEST_F(EnTetesPoints, EachPrintedPageHeadsWithItsChartLinesUnderOneAnother)
{
    for (const TCasEnTete& cas : CasEnTetes()) {
        SCOPED_TRACE(cas.page);
        fenetre = cas.ouvrir();
        ASSERT_NE(fenetre, nullptr);
        // Emptied after the window opens and before it prints, so the title search cannot stop at
        // a text of the previous page.
        imprimes.clear();
        SortiePdf("entete.pdf");
        cas.imprimer(fenetre);
        // The lines are asked for after printing because some of them depend on what the buttons
        // just clicked have put in the window.
        const std::vector<QString> lignes = cas.lignes(fenetre);
        // The title is the first text of the page that holds it; each line after it is written
        // next, at the title's left edge, one step lower than the line before.
        size_t i = 0;
        while (i < imprimes.size() && !TitreImprime(imprimes[i].texte, lignes[0])) ++i;
        ASSERT_LT(i, imprimes.size()) << lignes[0].toStdString();
        // The heading is taken as consecutive entries from the title on. A text drawn between two
        // of its lines would shift the rest and fail the comparisons.
        const TTexteImprime& titre = imprimes[i];
        EXPECT_EQ(titre.police.Name.toStdString(), cas.police.toStdString());
        EXPECT_EQ(titre.police.Size, cas.tailleTitre);
        EXPECT_EQ((titre.police.Style & fsBold) != 0, cas.titreGras);
        // The step is the distance from the title to the first line, and line k must lie k steps
        // down: with the title at 100 and the first line at 140, the third is expected at 220. The
        // last check asks for a step of at least eight tenths of a line's height, in whole
        // numbers, which also rules out a zero or upward step.
        int pas = 0;
        for (size_t k = 1; k < lignes.size(); ++k) {
            ASSERT_LT(i + k, imprimes.size());
            const TTexteImprime& l = imprimes[i + k];
            EXPECT_EQ(l.texte, lignes[k]) << k;
            EXPECT_EQ(l.point.x(), titre.point.x()) << l.texte.toStdString();
            if (k == 1) pas = l.point.y() - titre.point.y();
            EXPECT_EQ(l.point.y(), titre.point.y() + static_cast<int>(k) * pas) << l.texte.toStdString();
            EXPECT_EQ(l.police.Name.toStdString(), cas.police.toStdString()) << l.texte.toStdString();
            EXPECT_EQ(l.police.Size, cas.tailleLignes) << l.texte.toStdString();
            EXPECT_EQ(l.police.Style & fsBold, 0) << l.texte.toStdString();
        }
        // The lines stand under the title, clear of one another's letters.
        if (lignes.size() > 1) { EXPECT_GE(10 * pas, 8 * imprimes[i + 1].hauteur) << pas; }
        // Each window is deleted before the next case opens its own, and the pointer is cleared so
        // that TearDown does not delete it again.
        delete fenetre;
        fenetre = nullptr;
    }
}

}  // namespace
