// The slide show driven offscreen: paging through a chart file, refused files, and the pictures
// (wheel, aspect grid, declination scale) read through the recording surfaces.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "app/BtnClr.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "data/Diaporama.h"
#include "data/FichiersThemes.h"
#include "platform/Canvas.h"
#include "support/DossierEssai.h"
#include "support/EphemeridesAbimees.h"
#include "support/ThemeEssai.h"
#include "core/Angles.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/ClicsListes.h"

namespace fs = std::filesystem;

namespace {
TFicheClient FicheDiaporama(const std::string& nom, const std::string& date)
{
    return {nom, "", date, "13h00m00", "Paris", "48.52", "2.20", "1.00.00", ""};
}

class Diaporama : public ::testing::Test {
protected:
    fs::path dossier;
    std::string repertoireAvant;
    TFormDiaporama* f = nullptr;
    TCanvasEnregistreur roue{1366, 700};
    TCanvasEnregistreur declin{120, 600};

    void SetUp() override
    {
        PreparerCalculTheme(FicheDiaporama("Avant,Tout", "02/02/1990"));
        repertoireAvant = RepertoireProgramme;
        dossier = NouveauDossierEssai("diaporama");
        RepertoireProgramme = dossier.string() + "/";
        ASSERT_TRUE(EcrireFichesThemes((dossier / "Trois.thz").string(),
                                       {FicheDiaporama("Un,Anne", "01/01/2000"), FicheDiaporama("Deux,Bea", "15/06/1985"),
                                        FicheDiaporama("Trois,Chloe", "30/09/1970")}));
        EffacerMessagesEnregistres();
        f = CreerFenetrePretee<TFormDiaporama>();
        ASSERT_NE(f, nullptr);
        f->CanvasRemplace = &roue;
        f->CanvasDeclinRemplace = &declin;
    }
    void TearDown() override
    {
        delete f;
        RepertoireProgramme = repertoireAvant;
        EffacerMessagesEnregistres();
        fs::remove_all(dossier);
    }
    // The file chosen as a user does: the list of chart files opened, its name double-clicked. A
    // file gone once listed (`disparu`) is removed between the two.
    void ChoisirFichierListe(const QString& nom, bool disparu = false)
    {
        const fs::path chemin = dossier / nom.toStdString();
        if (disparu) std::ofstream(chemin.string(), std::ios::binary) << std::string(266, 'x');
        QTest::mouseClick(f->BtnOuvrir, Qt::LeftButton);
        if (disparu) fs::remove(chemin);
        CliquerElementListe(f->FileListBox1, nom, true);
    }
    void Touche(const QString& texte)
    {
        QKeyEvent e(QEvent::KeyPress, texte == QStringLiteral("s") || texte == QStringLiteral("S") ? Qt::Key_S : Qt::Key_P,
                    texte.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, texte);
        QApplication::sendEvent(f->LabEditNum, &e);
    }
    // The wheel drawn again, as the window shows it now: its texts (the chart's title, its date,
    // every point's degree and the aspects' glyphs), in order, wherever each stands.
    std::vector<std::string> Montre()
    {
        roue.Effacer();
        f->RaFraichir();
        std::vector<std::string> textes;
        for (const TTrace* t : roue.DuType(TTypeTrace::Texte)) textes.push_back(t->Texte.toStdString());
        std::sort(textes.begin(), textes.end());
        return textes;
    }
    // The title the wheel shows for a record of that name, drawn now.
    bool MontreTitre(const std::string& nom)
    {
        roue.Effacer();
        f->RaFraichir();
        return Titre(nom);
    }
    bool Titre(const std::string& nom) const
    {
        return !roue.Textes(QString::fromStdString(InverserNomPrenom(nom))).empty();
    }
    const TTrace* Texte(TCanvasEnregistreur& c, const QString& t)
    {
        const auto r = c.Textes(t);
        return r.size() == 1 ? r[0] : nullptr;
    }
};

TEST_F(Diaporama, PagesThroughTheFileWithButtonsAndKeys)
{
    Touche(QStringLiteral("s"));
    EXPECT_FALSE(f->BtnSuivant->isEnabled());
    EXPECT_TRUE(f->LabEditNum->text().isEmpty());
    EXPECT_TRUE(roue.Traces.empty());

    QTest::mouseClick(f->BtnOuvrir, Qt::LeftButton);
    ASSERT_EQ(f->FileListBox1->count(), 1);
    CliquerElementListe(f->FileListBox1, f->FileListBox1->item(0)->text(), true);
    EXPECT_EQ(f->LabEditFichier->text(), QStringLiteral("Trois.thz"));
    EXPECT_EQ(f->LabEditTaille->text(), QStringLiteral("3"));
    EXPECT_TRUE(f->BtnSuivant->isEnabled());
    EXPECT_TRUE(f->BtnPrecedent->isEnabled());

    const struct {
        const char* action;
        int numero;
        const char* nom;
    } pas[] = {{"p", 1, "Un,Anne"},        {"Suivant", 2, "Deux,Bea"}, {"S", 3, "Trois,Chloe"},
               {"Suivant", 1, "Un,Anne"},  {"P", 1, "Un,Anne"},    {"Précédent", 1, "Un,Anne"},
               {"s", 2, "Deux,Bea"},       {"Précédent", 1, "Un,Anne"}, {"s", 2, "Deux,Bea"}};
    for (const auto& p : pas) {
        const std::string a = p.action;
        roue.Effacer();
        if (a == "Suivant") f->BtnSuivant->click();
        else if (a == "Précédent") f->BtnPrecedent->click();
        else Touche(QString::fromStdString(a));
        EXPECT_EQ(f->LabEditNum->text(), QString::number(p.numero)) << a;
        EXPECT_TRUE(Titre(p.nom)) << a;
    }
    f->close();
    QApplication::processEvents();
    f = nullptr;
}

TEST_F(Diaporama, RefusesAFileWithoutWholeRecordsAndKeepsWhatItShowed)
{
    ChoisirFichierListe(QStringLiteral("Trois.thz"));
    QTest::mouseClick(f->BtnSuivant, Qt::LeftButton);
    {
        std::ofstream((dossier / "Vide.thz").string(), std::ios::binary);
        std::ofstream court((dossier / "Court.thz").string(), std::ios::binary);
        court << std::string(100, 'x');
    }
    for (const char* nom : {"Vide.thz", "Court.thz", "Absent.thz"}) {
        EffacerMessagesEnregistres();
        ChoisirFichierListe(QString::fromUtf8(nom), std::string(nom) == "Absent.thz");
        ASSERT_EQ(MessagesEnregistres().size(), 1u) << nom;
        EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur) << nom;
        EXPECT_NE(MessagesEnregistres()[0].texte.find(nom), std::string::npos) << MessagesEnregistres()[0].texte;
        EXPECT_EQ(f->LabEditFichier->text(), QStringLiteral("Trois.thz")) << nom;
        EXPECT_EQ(f->LabEditNum->text().toInt(), 2) << nom;
        EXPECT_TRUE(MontreTitre("Deux,Bea")) << nom;
    }
    // The file shrinks behind the window's back: the step is refused, the record stays.
    ASSERT_TRUE(EcrireFichesThemes((dossier / "Trois.thz").string(), {FicheDiaporama("Un,Anne", "01/01/2000")}));
    EffacerMessagesEnregistres();
    QTest::mouseClick(f->BtnSuivant, Qt::LeftButton);
    EXPECT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(f->LabEditNum->text().toInt(), 2);
    EXPECT_TRUE(MontreTitre("Deux,Bea"));
}

// A record that names no moment is not drawn as another day (or every body at 0° Aries): the
// step to it is refused with a box naming it, its file and the cause.
TEST_F(Diaporama, ARecordThatNamesNoMomentIsNamedAndNotDrawn)
{
    struct Cas {
        const char *date, *heure, *cause;
    } cas[] = {{"31/04/2000", "13h00m00", "31/04/2000 : date incorrecte"},
               {"01/01/9999", "13h00m00", "01/01/9999 : date hors des éphémérides"},
               {"01/01/2000", "99h99m99", "99h99m99 : heure incorrecte"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cause);
        TFicheClient mauvaise = FicheDiaporama("Mauvaise,Fiche", c.date);
        mauvaise.Heure = c.heure;
        ASSERT_TRUE(EcrireFichesThemes((dossier / "Mêlé.thz").string(),
                                       {FicheDiaporama("Un,Anne", "01/01/2000"), mauvaise, FicheDiaporama("Trois,Chloe", "30/09/1970")}));
        ChoisirFichierListe(QString::fromUtf8("Mêlé.thz"));
        ASSERT_EQ(f->LabEditNum->text().toInt(), 1);
        EffacerMessagesEnregistres();
        QTest::mouseClick(f->BtnSuivant, Qt::LeftButton);
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
        EXPECT_EQ(MessagesEnregistres()[0].texte.rfind("« Mauvaise,Fiche » du fichier Mêlé.thz, fiche n° 2 : " +
                                                           std::string(c.cause), 0),
                  0u)
            << MessagesEnregistres()[0].texte;
        EXPECT_EQ(f->LabEditNum->text().toInt(), 1);
        EXPECT_TRUE(MontreTitre("Un,Anne"));
    }
}

// A chart whose places the library cannot compute (a damaged ephemeris file) is neither chosen
// nor stepped to: one box names the file, nothing is drawn from it (no wheel without planets, no
// declination at +00°00', no aspect grid of conjunctions), and the window keeps what it showed.
TEST_F(Diaporama, AChartOfDamagedYearsIsNamedAndNotDrawn)
{
    ASSERT_TRUE(EcrireFichesThemes((dossier / "Siecles.thz").string(),
                                   {FicheDiaporama("Vieux,Jean", "15/06/1750"), FicheDiaporama("Neuf,Paul", "15/06/1901")}));
    // Both files damaged, then each alone: the box names the damaged ones and no whole one.
    for (const std::vector<std::string>& abimes :
         {std::vector<std::string>{"sepl_18.se1", "semo_18.se1"}, {"semo_18.se1"}, {"sepl_18.se1"}}) {
    SCOPED_TRACE(abimes.size() == 2 ? "les deux" : abimes[0]);
    const TEphemeridesAbimees abimees("diaporama-ephe", abimes);
    EffacerMessagesEnregistres();
    ChoisirFichierListe(QStringLiteral("Siecles.thz"));
    ASSERT_EQ(f->LabEditNum->text().toInt(), 1);
    ASSERT_TRUE(MessagesEnregistres().empty()) << MessagesEnregistres()[0].texte;
    // What the window shows of the first chart, which every refused step leaves.
    const std::vector<std::string> avant = Montre();
    ASSERT_TRUE(Titre("Vieux,Jean"));
    const struct {
        const char* pas;
        std::function<void()> faire;
    } pas[] = {{"Suivant", [this] { f->BtnSuivant->click(); }},
               {"s", [this] { Touche(QStringLiteral("s")); }},
               {"fichier", [this] { ChoisirFichierListe(QStringLiteral("Trois.thz")); }}};  // 2000 first
    for (const auto& p : pas) {
        SCOPED_TRACE(p.pas);
        roue.Effacer();
        declin.Effacer();
        EffacerMessagesEnregistres();
        p.faire();
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
        for (const char* nom : {"sepl_18.se1", "semo_18.se1"}) {
            const bool abime = std::find(abimes.begin(), abimes.end(), nom) != abimes.end();
            EXPECT_EQ(MessagesEnregistres()[0].texte.find(abimees.Endommage(nom)) != std::string::npos, abime)
                << nom << " : " << MessagesEnregistres()[0].texte;
            if (!abime) {
                EXPECT_EQ(MessagesEnregistres()[0].texte.find(nom), std::string::npos) << MessagesEnregistres()[0].texte;
            }
        }
        EXPECT_TRUE(roue.Traces.empty());
        EXPECT_TRUE(declin.Traces.empty());
        EXPECT_EQ(f->LabEditNum->text().toInt(), 1);
        EXPECT_EQ(f->LabEditNum->text(), QStringLiteral("1"));
        EXPECT_EQ(f->LabEditFichier->text(), QStringLiteral("Siecles.thz"));
        const std::vector<std::string> apres = Montre();
        EXPECT_EQ(apres.size(), avant.size());
        for (size_t i = 0; i < std::min(apres.size(), avant.size()); ++i)
            if (apres[i] != avant[i]) {
                ADD_FAILURE() << "shown: " << apres[i] << ", before: " << avant[i];
                break;
            }
    }
    }
}

// The scale runs from +30 degrees at the top to -30 at the bottom, 0.9 x 600 / 60 = 9 pixels a
// degree from 30 pixels down; each point's tick sits at its declination as swetest gives it.
TEST_F(Diaporama, DeclinationScaleLinksEachGlyphToItsTrueHeight)
{
    ChoisirFichierListe(QStringLiteral("Trois.thz"));  // 01/01/2000 12h00 UT
    const TTrace* haut = Texte(declin, QStringLiteral("+30°"));
    const TTrace* zero = Texte(declin, QStringLiteral(" 0°"));
    const TTrace* bas = Texte(declin, QStringLiteral(" -30°"));
    ASSERT_TRUE(haut && zero && bas);
    const int b = zero->Points[0].y();
    EXPECT_EQ(zero->Points[0].y() - haut->Points[0].y(), 270);
    EXPECT_EQ(bas->Points[0].y() - zero->Points[0].y(), 270);
    EXPECT_NEAR(haut->Points[0].y(), 30 - (300 - b), 0);
    const int y0 = 300;

    const auto l = swetest::Executer("-bj2451545.0 -ut -p0123456789 -fPd");
    ASSERT_EQ(l.size(), 10u);
    const auto lignes = declin.DuType(TTypeTrace::Ligne);
    const auto polylignes = declin.DuType(TTypeTrace::Polyligne);
    EXPECT_EQ(polylignes.size(), 15u);
    for (int p = 1; p <= 10; ++p) {
        const int vraie = static_cast<int>(std::lround(y0 - l[p - 1][0] * 9));
        int ticks = 0, leaders = 0;
        for (const TTrace* t : lignes)
            if (std::abs(t->Points[0].y() - vraie) <= 1 && t->Points[0].y() == t->Points[1].y() &&
                t->Points[1].x() - t->Points[0].x() > 0 && t->Points[1].x() < haut->Points[0].x())
                ++ticks;
        for (const TTrace* t : polylignes)
            if (std::abs(t->Points.back().y() - vraie) <= 1) ++leaders;
        EXPECT_GE(ticks, 1) << p;
        EXPECT_GE(leaders, 1) << p;
        // The glyph stands on its leader's spread end.
        bool glyphe = false;
        for (const TTrace* t : declin.Textes(QString(QChar(64 + p))))
            for (const TTrace* pl : polylignes)
                if (std::abs(pl->Points.back().y() - vraie) <= 1 &&
                    std::abs(t->Points[0].y() + 8 - pl->Points[0].y()) <= 8)
                    glyphe = true;
        EXPECT_TRUE(glyphe) << p;
    }
}

TEST_F(Diaporama, ParallelsAndContraParallelsInTheUpperTriangle)
{
    ChoisirFichierListe(QStringLiteral("Trois.thz"));
    const struct {
        double d2, d9;
        const char* attendu;  // nullptr: neither
    } cas[] = {{12, -12.5, "Ö"}, {-12, 12.5, "Ö"}, {12, 12.5, "Õ"}, {-12, -13.4, "Õ"}, {12, -13.6, nullptr}};
    for (const auto& c : cas) {
        // Everything else far apart (at least 1.9 degrees between absolute values).
        int k = 0;
        for (int p = 1; p <= 15; ++p)
            Declinaisons[p] = static_cast<float>((k++ % 2 ? -1 : 1) * (15 + 1.9 * p) * DegVersRad);
        Declinaisons[2] = static_cast<float>(c.d2 * DegVersRad);
        Declinaisons[9] = static_cast<float>(c.d9 * DegVersRad);
        roue.Effacer();
        f->RaFraichir();
        const auto contre = roue.Textes(CarAnsi(0xD6));
        const auto para = roue.Textes(CarAnsi(0xD5));
        const std::string attendu = c.attendu ? c.attendu : "";
        EXPECT_EQ(contre.size(), attendu == "Ö" ? 1u : 0u) << c.d2 << " " << c.d9;
        EXPECT_EQ(para.size(), attendu == "Õ" ? 1u : 0u) << c.d2 << " " << c.d9;
        const auto trouves = attendu == "Ö" ? contre : para;
        if (trouves.size() != 1) continue;
        const TTrace* t = trouves[0];
        EXPECT_TRUE(t->Font.Style & fsItalic);
        EXPECT_EQ(t->Font.Color, attendu == "Ö" ? clRed : 0xFFFF00);
        // Column 9 (under the header glyph "I" of the top row), row 2 (beside the "B" of the left
        // column): the upper-right triangle.
        const TTrace *colonne = nullptr, *ligne = nullptr;
        for (const TTrace* h : roue.Textes(QStringLiteral("I")))
            if (h->Font.Size == t->Font.Size + 2 && (!colonne || h->Points[0].y() < colonne->Points[0].y())) colonne = h;
        for (const TTrace* h : roue.Textes(QStringLiteral("B")))
            if (h->Font.Size == t->Font.Size + 2 && (!ligne || h->Points[0].x() < ligne->Points[0].x())) ligne = h;
        ASSERT_TRUE(colonne && ligne);
        EXPECT_NEAR(t->Points[0].x(), colonne->Points[0].x(), 6);
        EXPECT_NEAR(t->Points[0].y(), ligne->Points[0].y(), 6);
    }
}

// Without houses the wheel shrinks to 0.1733 H (sign ring 1.25 times that) and loses the house
// ring, the axes and the house lines; with houses it is 0.22 H and 1.2 times that.
TEST_F(Diaporama, AChartWithoutHousesIsDrawnSmallerWithoutHouseRing)
{
    ChoisirFichierListe(QStringLiteral("Trois.thz"));
    const int H = 700;
    const struct {
        uint8_t systeme;
        int r1, r2;
    } cas[] = {{1, static_cast<int>(std::nearbyint(0.22 * H)), static_cast<int>(std::nearbyint(1.2 * std::nearbyint(0.22 * H)))},
               {0, static_cast<int>(std::nearbyint(0.1733 * H)), static_cast<int>(std::nearbyint(1.25 * std::nearbyint(0.1733 * H)))}};
    for (const auto& c : cas) {
        SystemeMaisons = c.systeme;
        roue.Effacer();
        f->RaFraichir();
        std::map<int, int> diametres;
        for (const TTrace* e : roue.DuType(TTypeTrace::Ellipse)) ++diametres[e->Boite.Right - e->Boite.Left];
        EXPECT_GE(diametres[2 * c.r1], 1) << int(c.systeme);
        EXPECT_GE(diametres[2 * c.r2], 1) << int(c.systeme);
        const bool maisons = c.systeme != 0;
        EXPECT_EQ(roue.Textes(QStringLiteral("XII")).empty(), !maisons) << "house numeral XII";
        int domif = 0;
        for (const TTrace* t : roue.DuType(TTypeTrace::Texte))
            if (t->Texte.startsWith(QStringLiteral("Domif."))) ++domif;
        EXPECT_EQ(domif, maisons ? 1 : 0);
    }
}

}  // namespace

namespace {

// The Sun and the Moon, the only points whose aspects are drawn, in an exact square. The square gets a dashed chord between the two glyph ends on the inner ring (radius
// 0.22 H, centre W - 2 x 1.2 R1 from the left, Aries on the left) and its glyph in column Sun,
// row Moon of the grid; the upper triangle stays empty of it.
TEST_F(Diaporama, ASquareGetsADashedChordAndItsGlyphBelowTheDiagonal)
{
    ChoisirFichierListe(QStringLiteral("Trois.thz"));
    Orientation = 'n';
    for (int n = 1; n <= NbAspects; ++n) {
        AspectsActifs[n] = 'o';
        OrbesAspects[n] = static_cast<float>(1 * DegVersRad);
    }
    PointsParticuliers.reset();
    PointsParticuliers.set(1);
    PointsParticuliers.set(2);
    const double L = 100 * DegVersRad;
    for (int p = 1; p <= 27; ++p) Positions[p][1] = L;
    Positions[2][1] = L + M_PI / 2;
    for (int p = 1; p <= 15; ++p) Declinaisons[p] = static_cast<float>((p % 2 ? 1 : -1) * (2 * p) * DegVersRad);
    roue.Effacer();
    f->RaFraichir();

    const int R = static_cast<int>(std::nearbyint(0.22 * 700));
    const int CX = 1366 - 2 * static_cast<int>(std::nearbyint(1.2 * R)), CY = 350;
    auto point = [&](double l) {
        return QPointF(CX + R * std::cos(l + M_PI), CY - R * std::sin(l + M_PI));
    };
    const QPointF a = point(L), b = point(L + M_PI / 2);
    int segments = 0;
    for (const TTrace* t : roue.DuType(TTypeTrace::Ligne)) {
        if (t->Pen.Color != CouleurAspectEcran[5]) continue;
        auto surCorde = [&](QPoint q) {
            const double cross = (b.x() - a.x()) * (q.y() - a.y()) - (b.y() - a.y()) * (q.x() - a.x());
            return std::fabs(cross) / std::hypot(b.x() - a.x(), b.y() - a.y()) <= 2;
        };
        if (surCorde(t->Points[0]) && surCorde(t->Points[1])) ++segments;
    }
    EXPECT_GT(segments, 5) << "a dashed chord is many short segments";

    const auto carres = roue.Textes(CarAnsi(185 + 5));
    ASSERT_FALSE(carres.empty());
    const TTrace *colonneSoleil = nullptr, *ligneLune = nullptr;
    // The grid's headers: top row and left column, left of the wheel.
    for (const TTrace* h : roue.Textes(QStringLiteral("A")))
        if (h->Points[0].x() < CX - 2 * R && (!colonneSoleil || h->Points[0].y() < colonneSoleil->Points[0].y()))
            colonneSoleil = h;
    for (const TTrace* h : roue.Textes(QStringLiteral("B")))
        if (!ligneLune || h->Points[0].x() < ligneLune->Points[0].x()) ligneLune = h;
    ASSERT_TRUE(colonneSoleil && ligneLune);
    int dansLaCase = 0;
    for (const TTrace* t : carres)
        if (std::abs(t->Points[0].x() - colonneSoleil->Points[0].x()) <= 6 &&
            std::abs(t->Points[0].y() - ligneLune->Points[0].y()) <= 6)
            ++dansLaCase;
    EXPECT_EQ(dansLaCase, 1);
}

// Esc closes the slide show as it closes the other windows, from whichever control has the keys.
TEST_F(Diaporama, EscapeClosesTheWindow)
{
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f->LabEditNum, &echap);
    EXPECT_FALSE(f->isVisible());
}

}  // namespace
