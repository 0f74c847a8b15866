/*
 * Shows the lines built from a file of four-line degree records in a list widget, one item per
 * line, and prints them from that list. Reading, matching, menu and placement come from the shared
 * functions of janduz.h; only the control, the title and the page layout are decided here.
 */
#include "techniques/assessment/symbol.h"

#include <QKeyEvent>
#include <QListWidget>

#include "app/Fenetres.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Canvas.h"
#include "platform/VersQ.h"
#include "techniques/assessment/janduz.h"
#include "techniques/commun/Polices.h"

VESPRA_FENETRE(TFormSymbol);

TFormSymbol::TFormSymbol(QWidget* parent) : QWidget(parent, Qt::Window)
{
    std::vector<std::string> lignes;
    // A false result leaves ListBox1 null and the window already scheduled for deletion, so
    // nothing more may be built on it.
    if (!PreparerFenetreDegres(*this, "degsymb.txt", 4, lignes, Menu, [this] { Imprimer1Click(); })) return;
    setWindowTitle(QString::fromUtf8("Degrés symboliques"));
    ListBox1 = new QListWidget(this);
    for (const std::string& l : lignes) ListBox1->addItem(VersQ(l));
    MontrerFenetreDegres(*this, ListBox1);
}

TFormSymbol::~TFormSymbol()
{
}

void TFormSymbol::Imprimer1Click()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), std::nullopt);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    PolicePage(c, QStringLiteral("Arial"), 8);
    // Line pitch and margin are both measured while the 8 point font is set, since the rows use
    // it; a text height of 20 gives a pitch of 22. Measuring after the switch to 10 points for the
    // title would spread the rows.
    const int a = static_cast<int>(Round(c.TextHeight(QStringLiteral("a")) * 1.1));
    const int x = c.TextWidth(QStringLiteral("abcdefg"));
    PolicePage(c, QStringLiteral("Arial"), 10);
    c.TextOut(x, 2 * a, VersQ(TitreTheme) + QString::fromUtf8(" - Degrés symboliques"));
    PolicePage(c, QStringLiteral("Arial"), 8);
    for (int k = 0; k < ListBox1->count(); ++k) c.TextOut(x, (k + 4) * a, ListBox1->item(k)->text());
    travail.Terminer();
}

void TFormSymbol::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "Symboliques.htm")) return;
    QWidget::keyPressEvent(e);
}
