/*
 * Plots the declinations of five slow bodies over ninety years, sampled once a year from a chosen
 * starting age. Calculer fills Lentes with degrees, and the drawing methods turn years into x
 * through X0 and ka, and degrees into y through Yc and kd. A redraw therefore needs no new
 * ephemeris work.
 */
#include "Trsdec90.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <utility>
#include <vector>

#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/VersQ.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"

VESPRA_FENETRE(TFormTransDecl90);

namespace {
// Days in a year of age, added to a Julian day: age 30 starts 10957.266 days after JourNatal.
constexpr double AnneeDecl90 = 365.2422;
}  // namespace

TFormTransDecl90::TFormTransDecl90(QWidget* parent)
    : TFormDeclinaisons(parent, "FormTransDecl90", QString::fromUtf8("90 ans à partir de :  "))
{
    setWindowTitle(QString::fromUtf8("Transits en  déclinaisons sur 90 ans"));
    SpinEdit->setRange(0, 200);
    SpinEdit->setSingleStep(10);
    SpinEdit->setValue(0);
    ObliquiteDecl = Obliquite;
    CouleurGrille = clGray;
    // Ages and the printed calendar years count from this copy, not from JourJulien.
    JourNatal = JourJulien;
    FormCreate();
}

void TFormTransDecl90::LireSpin() { AgeDebut = SpinEdit->value(); }

void TFormTransDecl90::Calculer()
{
    // The start age and its samples change together, once all are computed: the graph drawn
    // again at a new size is the last calculation's whole.
    const int32_t age = SpinEdit->value();
    ButtonImprimer->setEnabled(false);
    // ColonneCalcul is shared with other calculations, so its value is put back after the loop.
    const uint8_t colonne = ColonneCalcul;
    ColonneCalcul = 1;
    const double debut = age * AnneeDecl90 + JourNatal;
    void (*const corps[5])(double) = {CalculerJupiter, CalculerSaturne, CalculerUranus, CalculerNeptune,
                                      CalculerPluton};
    // Both ends count, hence 91 rows of five: year 2 of the second body is at 2 * 5 + 1 = 11.
    std::vector<float> lentes(91 * 5, 0);
    for (int i = 0; i <= 90; ++i) {
        for (int j = 0; j < 5; ++j) {
            corps[j](debut + i * AnneeDecl90);
            // Index 6 + j follows the order of `corps`; reordering one without the other would mix
            // up the curves.
            lentes[i * 5 + j] = static_cast<float>(Declinaisons[6 + j] * RadVersDeg);
        }
    }
    ColonneCalcul = colonne;
    AgeDebut = age;
    JourDebut = debut;
    Lentes = std::move(lentes);
    // LireSpin moves AgeDebut alone; AgeCalcule stays with the samples, and the printed axis reads
    // it.
    AgeCalcule = AgeDebut;
    setWindowTitle(VersQ(Copy(TitreTheme + " - Transits en déclinaisons sur 90 ans", 1, 75)));
}

void TFormTransDecl90::DessinerAxeTemps(TCanvas& c, bool page)
{
    c.Brush.Style = bsClear;
    c.Pen.Style = psSolid;
    // A line every `pas` years of the axis, from year `premier` to `dernier`, between y1 and y2.
    auto traits = [&](int premier, int dernier, int pas, int y1, int y2) {
        for (int an = premier; an <= dernier; an += pas) {
            const int x = X0 + Round(an * ka);
            c.MoveTo(x, y1);
            c.LineTo(x, y2);
        }
    };
    // The ages every ten years, from `age`, centred under their lines at y.
    auto ages = [&](int age, int y) {
        for (int i = 0; i <= 9; ++i) {
            const QString texte = QString::number(age + 10 * i);
            c.TextOut(X0 + Round(10 * i * ka) - c.TextWidth(texte) / 2, y, texte);
        }
    };
    if (!page) {
        PolicePage(c, "Arial", 9, CouleurTrait);
        c.Pen.Color = clGray;
        const int hA = c.TextHeight("A");
        traits(2, 88, 2, Y0, Y0 + hA / 2);
        traits(0, 90, 2, Y0 + H, Y0 + H + hA);
        ages(AgeDebut, Y0 + H + hA);
        traits(10, 80, 10, Y0, Y0 + H);
        return;
    }
    PolicePage(c, "Arial", 8);
    const int hh = c.TextHeight("Ag") / 2;
    PolicePage(c, "Arial", 9);
    c.Pen.Color = clBlack;
    traits(0, 90, 2, Y0 + H, Y0 + H + hh);
    ages(AgeCalcule, Y0 + H + hh);
    c.Pen.Style = psDot;
    traits(10, 80, 10, Y0, Y0 + H);
    c.Pen.Style = psSolid;
    PolicePage(c, "Arial", 7);
    // Characters 7 to 10 of the date hold the year; text that is no number counts as 0.
    const int naissance = StrToIntOrZero(Copy(JdVersDate(JourNatal), 7, 4));
    const int demi = c.TextWidth(QString::number(naissance + AgeCalcule + 90)) / 2;
    for (int i = 0; i <= 9; ++i)
        c.TextOut(X0 + Round(10 * i * ka) - demi, Y0 + H + 3 * hh, QString::number(naissance + AgeCalcule + 10 * i));
}

void TFormTransDecl90::DessinerCourbes(TCanvas& c, bool page, std::vector<TLettreCourbe>& lettres)
{
    // Before a first calculation Lentes has no full set, and the indexing below would run past its
    // end.
    if (Lentes.size() != 91 * 5) return;
    c.Pen.Style = psSolid;
    c.Pen.Width = page ? 3 : 2;
    const int pas = page ? 23 : 20;
    for (int j = 1; j <= 5; ++j) OrdonneesPrecedentes[j] = Yc - Round(Lentes[j - 1] * kd);
    int xPrecedent = X0;
    for (int i = 1; i <= 90; ++i) {
        const int x = X0 + Round(i * ka);
        for (int j = 1; j <= 5; ++j) {
            const int y = Yc - Round(Lentes[i * 5 + j - 1] * kd);
            c.Pen.Color = CouleurCorps(j + 5, page);
            c.MoveTo(xPrecedent, OrdonneesPrecedentes[j]);
            c.LineTo(x, y);
            OrdonneesPrecedentes[j] = y;
            // Every point is handed over, but the flag is set once every `pas` years, shifted by
            // five years per body. On screen j = 1 gets years 15, 35, 55 and 75, and j = 2 gets
            // 10, 30, 50, 70 and 90.
            lettres.push_back({QPoint(x, y), j + 5, (5 * j + i) % pas == 0});
        }
        xPrecedent = x;
    }
}

QString TFormTransDecl90::TexteTemps(int x) const
{
    // Part years are dropped: with AgeDebut 30 and ka 8, 100 pixels past X0 is 12.5 years and
    // reads "42 ans".
    return QString::number(AgeDebut + Trunc((x - X0) / ka)) + " ans";
}
