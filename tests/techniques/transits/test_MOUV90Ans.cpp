// The ninety-year spirals offscreen: the ages written along each trace, the Black Moon's trace
// against the library's mean apogee, the evolutive spiral's labels, the phase read-out by mouse
// and the printed page in both orientations read back with pdftotext.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QUrl>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <filesystem>

#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/FichiersTravail.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/Aide.h"
#include "platform/Image.h"
#include "FixtureTransits.h"
#include "techniques/transits/MOUV90Ans.h"
#include "tests/support/DossierEssai.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/AideEssai.h"
#include "tests/support/TextePdf.h"

namespace fs = std::filesystem;

namespace {

class Mouv90Test : public FixtureTransits {
protected:
    void TearDown() override
    {
        delete fenetre;
        unsetenv("VESPRA_PRINT_PDF");
        Printer().SetOrientation(poPortrait);
        FixtureTransits::TearDown();
    }
    // T1: 01/01/2000 12h00m00, zone "0", 51°29' N, 0°, Placidus.
    void Ouvrir()
    {
        CalculerNatalEssai(FicheT1Londres("Essai,Spirale"), 0.14835298f);
        fenetre = CreerFenetrePretee<TFormMouv90ans>();
    }
    // The trace of a choice drawn on a recording surface.
    void Calculer(int choix)
    {
        fenetre->Choix[choix]->setChecked(true);
        trace.Effacer();
        fenetre->CanvasRemplace = &trace;
        fenetre->BTnCalculer->click();
        fenetre->CanvasRemplace = nullptr;
    }
    // The numbers written in Arial 8, in drawing order.
    std::vector<QString> Ages() const
    {
        std::vector<QString> a;
        for (const TTrace* t : trace.DuType(TTypeTrace::Texte)) {
            bool nombre = false;
            t->Texte.toInt(&nombre);
            if (nombre && t->Font.Name == "Arial" && t->Font.Size == 8) a.push_back(t->Texte);
        }
        return a;
    }
    static std::vector<QString> Suite(int debut, int fin, int pas)
    {
        std::vector<QString> s;
        for (int i = debut; i <= fin; i += pas) s.push_back(QString::number(i));
        return s;
    }
    QString DernierGlyphe() const
    {
        QString g;
        for (const TTrace* t : trace.DuType(TTypeTrace::Texte))
            if (t->Font.Name == QString::fromStdString(NomPoliceSymboles) && t->Font.Size == 8) g = t->Texte;
        return g;
    }
    TFormMouv90ans* fenetre = nullptr;
    TCanvasEnregistreur trace{3000, 3000};
};

// Jupiter, the node and the Black Moon: ages 0 to 89 along the trace, the glyph at 90. Saturn:
// then Uranus on its circle with the even ages 0 to 82, a dot at each odd age and "H" at 83.
TEST_F(Mouv90Test, SlowTracesCarryTheAgesAndTheGlyph)
{
    Ouvrir();
    struct Cas {
        int choix;
        const char* glyphe;
    };
    for (Cas c : {Cas{1, "F"}, Cas{3, "M"}, Cas{4, "N"}}) {
        Calculer(c.choix);
        EXPECT_EQ(Ages(), Suite(0, 89, 1)) << c.choix;
        EXPECT_EQ(DernierGlyphe(), c.glyphe);
    }
    Calculer(2);
    std::vector<QString> attendu = Suite(0, 89, 1);
    for (const QString& a : Suite(0, 82, 2)) attendu.push_back(a);
    EXPECT_EQ(Ages(), attendu);
    EXPECT_EQ(DernierGlyphe(), "H");
    // The dots of Uranus's odd ages, and its start, on the circle 1.18 times Saturn's last radius.
    const int rfix = Round(fenetre->RayonFinal * 1.18);
    int points = 0;
    for (const TTrace* t : trace.DuType(TTypeTrace::Ellipse)) {
        const QPoint m((t->Boite.Left + t->Boite.Right) / 2, (t->Boite.Top + t->Boite.Bottom) / 2);
        if (t->Boite.Width() == 4 && std::abs(std::hypot(m.x() - fenetre->cx, m.y() - fenetre->cy) - rfix) < 2) ++points;
    }
    EXPECT_EQ(points, 1 + 41);
}

// The Black Moon trace follows the mean apogee: its end stands where swetest puts the mean
// apogee 90 years of 365.2421988 days after birth, also when the chart's Black Moon is the
// osculating one (only the mean apogee's row moves then).
TEST_F(Mouv90Test, BlackMoonFollowsTheMeanApogee)
{
    LuneNoireMoyenne = false;
    Ouvrir();
    Calculer(4);
    const double jd = 2451545.0 + 90 * 365.2421988;
    const auto apogee = swetest::Executer("-bj" + std::to_string(jd) + " -ut -pA -fl", false);
    ASSERT_EQ(apogee.size(), 1u);
    const TTrace* fin = nullptr;
    for (const TTrace* t : trace.DuType(TTypeTrace::Texte))
        if (t->Texte == "N") fin = t;
    ASSERT_NE(fin, nullptr);
    // The glyph is centred on the point: its box's middle.
    QFontMetrics m(QFont(fin->Font.Name, fin->Font.Size));
    const double x = fin->Points[0].x() + m.horizontalAdvance("N") / 2.0 - fenetre->cx;
    const double y = fenetre->cy - (fin->Points[0].y() + m.height() / 2.0);
    double angle = std::atan2(y, x) - fenetre->AngleDepart;
    angle = std::fmod(angle * RadVersDeg + 720, 360);
    double e = std::fabs(angle - apogee[0][0]);
    EXPECT_LT(std::min(e, 360 - e), 3.0) << angle << " " << apogee[0][0];
}

// The evolutive spiral: ages 1, 2, 3 to 10, 10 again, 12 to 38 by 2, 40 to 100 by 4; never 0.
TEST_F(Mouv90Test, EvolutiveSpiralLabels)
{
    Ouvrir();
    for (int fatum = 0; fatum < 2; ++fatum) {
        fenetre->FatumAsc[fatum]->setChecked(true);
        Calculer(5);
        std::vector<QString> attendu = Suite(1, 10, 1);
        for (const QString& a : Suite(10, 38, 2)) attendu.push_back(a);
        for (const QString& a : Suite(40, 100, 4)) attendu.push_back(a);
        EXPECT_EQ(Ages(), attendu) << fatum;
        EXPECT_TRUE(fenetre->SpiraleAffichee);
    }
}

// The phases of the progressed Moon, read from the file the core writes in the program folder: a
// click within 17 pixels of a glyph shows the phase and draws that Moon's aspects; 18 pixels away
// the panel goes back to the top and the natal aspects come back.
TEST_F(Mouv90Test, ClickOnAPhaseShowsItsPlaceAndAspects)
{
    Ouvrir();
    Calculer(0);
    TKStringGrid* g = fenetre->GridLunePr;
    ASSERT_GT(g->RowCount(), 0);
    // A phase no other phase glyph stands near.
    int ligne = -1;
    for (int r = 0; r < g->RowCount() && ligne < 0; ++r) {
        bool seule = true;
        for (int s = 0; s < g->RowCount(); ++s)
            if (s != r && std::abs(g->Cells(3, s).toInt() - g->Cells(3, r).toInt()) < 40 &&
                std::abs(g->Cells(4, s).toInt() - g->Cells(4, r).toInt()) < 40)
                seule = false;
        if (seule) ligne = r;
    }
    ASSERT_GE(ligne, 0);
    const int X = g->Cells(3, ligne).toInt(), Y = g->Cells(4, ligne).toInt();
    trace.Effacer();
    fenetre->CanvasRemplace = &trace;
    fenetre->Image1MouseDown(X + 17, Y - 17);
    EXPECT_EQ(fenetre->EditAngle->text(), g->Cells(0, ligne));
    EXPECT_EQ(fenetre->Edit1->text(), g->Cells(1, ligne));
    EXPECT_TRUE(fenetre->Edit2->text().endsWith(" mois"));
    EXPECT_EQ(fenetre->Panel1->y(), Y - 17);
    int lunes = 0;
    for (const TTrace* t : trace.DuType(TTypeTrace::Ellipse))
        if (t->Boite.Width() == 8 && t->Brush.Color == 0x0000FF) ++lunes;
    EXPECT_EQ(lunes, 1);

    fenetre->Panel1->move(500, 300);
    trace.Effacer();
    fenetre->Image1MouseDown(X + 18, Y);
    EXPECT_EQ(fenetre->Panel1->y(), 0);
    lunes = 0;
    for (const TTrace* t : trace.DuType(TTypeTrace::Ellipse))
        if (t->Boite.Width() == 8 && t->Brush.Color == 0x0000FF) ++lunes;
    EXPECT_EQ(lunes, 0);
    fenetre->CanvasRemplace = nullptr;

    // A click on a glyph while another trace is shown does nothing.
    Calculer(1);
    fenetre->Panel1->move(500, 300);
    fenetre->Image1MouseDown(X, Y);
    EXPECT_EQ(fenetre->Panel1->y(), 300);
}

// The spiral's page in portrait and in landscape, titled by the spiral; the Moon's page by its
// item.
TEST_F(Mouv90Test, PrintedPagesInBothOrientations)
{
    Ouvrir();
    Calculer(5);
    for (TPrinterOrientation o : {poPortrait, poLandscape}) {
        const fs::path pdf = dossier / (o == poPortrait ? "portrait.pdf" : "paysage.pdf");
        setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
        Printer().SetOrientation(o);
        fenetre->BtnPrint->click();
        const std::string texte = TextePdf(pdf);
        // pdftotext gives the title's two blanks before "Fatum" back as one.
        EXPECT_NE(texte.find(TitreTheme + " - Spirale évolutive : Fatum"), std::string::npos) << texte;
        EXPECT_NE(texte.find("Domification Placidus"), std::string::npos);
        const QString sortie = QString::fromStdString(InfoPdf(pdf));
        const int i = sortie.indexOf("Page size:");
        ASSERT_GE(i, 0);
        const QStringList mots = sortie.mid(i + 10).simplified().split(' ');
        EXPECT_EQ(mots[0].toDouble() > mots[2].toDouble(), o == poLandscape) << sortie.toStdString();
        EXPECT_FALSE(fenetre->EnImpression);
    }
    Calculer(0);
    const fs::path pdf = dossier / "lune.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    fenetre->BtnPrint->click();
    EXPECT_NE(TextePdf(pdf).find(" - Progressions de la Lune"), std::string::npos);
}

// The progressed Moon's picture and page show the progressed lunations' phases and write no
// phase file: the "lunes.prv" a command wrote stays as it was, and the program folder unchanged.
TEST_F(Mouv90Test, TheProgressedMoonWritesNoPhaseFile)
{
    Ouvrir();
    EcrireFichierTravail("lunes.prv", {"avant"});
    const TEtatDossierEssai avant = EtatDossierEssai(dossier);
    Calculer(0);
    EXPECT_GT(fenetre->GridLunePr->RowCount(), 0);
    const fs::path pdf = NouveauDossierEssai("mouv90page") / "lune.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    fenetre->BtnPrint->click();
    EXPECT_TRUE(fs::exists(pdf));
    std::vector<std::string> lignes;
    ASSERT_TRUE(LireFichierTravail("lunes.prv", lignes));
    EXPECT_EQ(lignes, std::vector<std::string>{"avant"});
    EXPECT_TRUE(EtatDossierEssai(dossier) == avant);
    fs::remove_all(pdf.parent_path());
}

}  // namespace

namespace {

// The spirals have no help page: F1 neither opens a page nor warns of a missing one; Esc closes.
TEST_F(Mouv90Test, F1DoesNothingAndEscCloses)
{
    Ouvrir();
    EffacerMessagesEnregistres();
    EXPECT_TRUE(PagesAideF1({fenetre}).empty());
    EXPECT_TRUE(MessagesEnregistres().empty());
    fenetre->show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(fenetre, &esc);
    EXPECT_FALSE(fenetre->isVisible());
}

}  // namespace
