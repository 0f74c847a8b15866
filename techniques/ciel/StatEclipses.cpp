/*
 * Lists the eclipses between two years with their contacts to the natal chart, and passes a chosen
 * one on to data entry. The natal chart is taken when the window opens, while the years are read
 * at each calculation. The orb follows the combo box but has no effect on the list until the next
 * calculation. Each filled row carries its exact instant, which a double-click retrieves before
 * this window closes and the entry window opens.
 */
#include "StatEclipses.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "FenetresCiel.h"
#include "platform/Maintenant.h"
#include "app/Fenetres.h"
#include "app/InstantsLignes.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/OutilsThemeCalcul.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Disposition.h"
#include "core/Angles.h"
#include "data/EnterData.h"


namespace {
// Point 1 gives 'A' and point 3 gives 'C'; zero or a negative number gives an empty cell.
QString LettreOuVide(int point) { return point > 0 ? QString(QChar(64 + point)) : QString(); }
}  // namespace

// The starting orb of 2°, held in radians, must agree with the combo entry selected below.
TFormStatEclipses::TFormStatEclipses(QWidget* parent) : QWidget(parent, Qt::Window), radix(RadixCourant()), orbe(2 * DegVersRad)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(VersQ(TitreTheme) + QString::fromUtf8(" - Les éclipses et vous"));
    const char* symboles = "Vespra S";
    NewGrid = GrilleCiel(this, {{"Date et heure", 150, nullptr, 0},
                                {"Ecl.", 40, symboles, 10},
                                {"Longit.", 90, symboles, 10},
                                {"M1", 40, symboles, 10},
                                {"M2", 40, symboles, 10},
                                {"M3", 40, symboles, 10},
                                {"   Aspects Eclipse & maîtres / Radix", 300, symboles, 10},
                                {"   Résonance d'aspects", 300, symboles, 10},
                                {"", 0, nullptr, 0}});
    for (int c = 1; c <= 5; ++c) NewGrid->Columns()[c]->SetAlignment(taCenter);
    for (int c = 0; c <= 7; ++c) {
        // The header font is changed on a copy, so it has to be set back on the column to take
        // effect.
        TFont f = NewGrid->Columns()[c]->HeaderFont();
        f.Style = fsBold;
        f.Color = 0x0000FF;  // red
        NewGrid->Columns()[c]->SetHeaderFont(f);
    }
    NewGrid->OnSelectCell = [this](TKStringGrid*, int c, int r, bool&) { NewGridSelectCell(c, r); };
    NewGrid->OnDblClick = [this](TKStringGrid*) { ProtegerAction([this] { NewGridDblClick(); }); };

    Panel1 = new QWidget(this);
    auto* l = new QHBoxLayout(Panel1);
    const int annee = AnneeCouranteLocale();
    auto spin = [&](int valeur) {
        auto* s = new QSpinBox(Panel1);
        s->setRange(1000, 2200);
        s->setValue(valeur);
        return s;
    };
    SpinEditAnneeDebut = spin(annee);
    SpinEditAnneeFin = spin(annee + 1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->addItems({"30'", QString::fromUtf8("1°00'"), QString::fromUtf8("1°30'"), QString::fromUtf8("2°00'"),
                         QString::fromUtf8("2°30'")});
    // Selected before the signal is connected, so ComboBox1Change does not run here and the orb
    // keeps its constructor value.
    ComboBox1->setCurrentIndex(3);
    ButtonCalculer = new QPushButton(QStringLiteral("Calculer"), Panel1);
    // The window prints nothing: its print button stays hidden and disabled.
    ButtonImprimer = new QPushButton(QStringLiteral("Imprimer"), Panel1);
    ButtonImprimer->setEnabled(false);
    ButtonImprimer->hide();
    l->addWidget(new QLabel(QString::fromUtf8("Année début :"), Panel1));
    l->addWidget(SpinEditAnneeDebut);
    l->addWidget(new QLabel(QString::fromUtf8("Année fin :"), Panel1));
    l->addWidget(SpinEditAnneeFin);
    l->addWidget(new QLabel(QStringLiteral("Orbe"), Panel1));
    l->addWidget(ComboBox1);
    l->addWidget(ButtonCalculer);
    l->addWidget(ButtonImprimer);
    l->addStretch(1);
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->addWidget(NewGrid, 1);
    racine->addWidget(Panel1);
    connect(ButtonCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculerClick(); }); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    resize(ZoneSousLaMarge(this).size());
    show();
}

TFormStatEclipses::~TFormStatEclipses()
{
}

// Entries go up by half a degree from 30': index 0 gives 0.5° and index 3 gives 2°. Adding or
// reordering entries means changing this formula.
void TFormStatEclipses::ComboBox1Change() { orbe = (ComboBox1->currentIndex() + 1) * 0.5 * DegVersRad; }

void TFormStatEclipses::ButtonCalculerClick()
{
    // Errors are cleared before the search and checked after it, so an older failure does not
    // condemn this one.
    OublierErreursEphemeride();
    const auto lignes = EclipsesEtVous(SpinEditAnneeDebut->value(), SpinEditAnneeFin->value(), orbe, radix);
    // The old list goes even when the search fails, so its rows cannot be taken for results of the
    // new years.
    NewGrid->SetRowCount(0);
    ligne = -1;
    if (!RechercheCalculable()) return;
    NewGrid->SetRowCount(static_cast<int>(lignes.size()));
    for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
        const TStatEclipse& e = lignes[r];
        NewGrid->SetCells(0, r, VersQ(EcrireInstant(e.Instant, TDateInstant::Points, " - ", THeureInstant::HM)));
        // These characters are codes in the column's symbol font, not text to be read as such.
        NewGrid->SetCells(1, r, e.Solaire ? "$" : "%");
        NewGrid->SetCells(2, r, VersQ(FormaterLongitudeGlyphe(e.Longitude)));
        NewGrid->SetCells(3, r, LettreOuVide(e.M1));
        // A number equal to the first is not repeated: 3, 3 and 5 are written as C, a blank and E.
        NewGrid->SetCells(4, r, e.M2 != e.M1 ? LettreOuVide(e.M2) : QString());
        NewGrid->SetCells(5, r, e.M3 != e.M1 ? LettreOuVide(e.M3) : QString());
        NewGrid->SetCells(6, r, VersQ(e.Aspects));
        NewGrid->SetCells(7, r, VersQ(e.Resonances));
        NewGrid->SetCells(8, r, VersQ(FormatFloat("0.0000", e.Instant)));
        // Keeps the full precision that the four-decimal text of the hidden column loses.
        NoterInstantLigne(*NewGrid, r, e.Instant);
    }
    // Columns 6 and 7 share what the others leave.
    const int w = QFontMetrics(font()).horizontalAdvance('a') * 10 / std::max(1, font().pointSize());
    // The unit w is the width of an 'a' brought to 10 points: 8 pixels at 8 points give 10, hence
    // 150 for the date. The divisor is held at 1 or more because pointSize() returns -1 for a font
    // sized in pixels.
    const int largeurs[6] = {15 * w, 4 * w, 9 * w, 4 * w, 4 * w, 4 * w};
    int somme = 0;
    for (int c = 0; c < 6; ++c) NewGrid->Columns()[c]->SetWidth(largeurs[c]), somme += largeurs[c];
    // With w at 10 the six columns take 400; a grid 1220 wide then leaves (1220 - 420) / 2 = 400
    // for each text column. A narrow grid still gives them 100.
    const int reste = std::max(100, (NewGrid->width() - (20 + somme)) / 2);
    NewGrid->Columns()[6]->SetWidth(reste);
    NewGrid->Columns()[7]->SetWidth(reste);
    NewGrid->Columns()[8]->SetWidth(0);
}

void TFormStatEclipses::NewGridSelectCell(int, int row) { ligne = row; }

void TFormStatEclipses::NewGridDblClick()
{
    const std::optional<double> instant = InstantLigne(*NewGrid, ligne);
    if (!instant) return;
    // The date text and the parent are read before close(), because closing marks this window for
    // deletion; what follows uses only local values.
    const std::string quand = NewGrid->Cells(0, ligne).toStdString();
    // The eclipse's own instant: its record is written to the second, and a nudge of 0.00002 day
    // (1.7 s), once there to make up for a Julian day cut to four decimals, now only moved it.
    TRelaisInstant relais;
    // "Eclipse du " takes 11 of the 30 characters, which leaves 19 for the date and time.
    relais.nom = Couper("Eclipse du " + quand, 30);
    relais.jdUT = *instant;
    QWidget* proprietaire = parentWidget();
    close();
    OuvrirSaisieSurInstant(relais, proprietaire);
}

VESPRA_FENETRE(TFormStatEclipses);
