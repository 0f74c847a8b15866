#include "techniques/assessment/symbol.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/Fenetres.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/VersQ.h"
#include "techniques/assessment/janduz.h"
#include "techniques/transits/FenetresTransits.h"

TFormSymbol* FormSymbol = nullptr;
VESPRA_FENETRE(TFormSymbol);

TFormSymbol::TFormSymbol(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    std::vector<std::string> lignes;
    if (!LignesDegresTheme("degsymb.txt", 4, lignes)) {
        deleteLater();
        return;
    }
    FormSymbol = this;
    setWindowTitle(QString::fromUtf8("Degrés symboliques"));
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    Menu = new QMenuBar(this);
    racine->setMenuBar(Menu);
    connect(Menu->addAction(QStringLiteral("Fermer")), &QAction::triggered, this, &QWidget::close);
    connect(Menu->addAction(QStringLiteral("Imprimer")), &QAction::triggered, this,
            [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    ListBox1 = new QListWidget(this);
    for (const std::string& l : lignes) ListBox1->addItem(VersQ(l));
    racine->addWidget(ListBox1, 1);
    const QRect zone = ZoneBureau();
    resize(zone.size());
    PlacerDansBureau(this, zone);
    show();
}

TFormSymbol::~TFormSymbol()
{
    if (FormSymbol == this) FormSymbol = nullptr;
}

void TFormSymbol::Imprimer1Click()
{
    TImprimante& imprimante = Printer();
    if (!imprimante.ExecuterDialogue(this)) return;
    imprimante.BeginDoc();
    TCanvas& c = imprimante.Canvas();
    PolicePage(c, QStringLiteral("Arial"), 8);
    const int a = static_cast<int>(Round(c.TextHeight(QStringLiteral("a")) * 1.1));
    const int x = c.TextWidth(QStringLiteral("abcdefg"));
    PolicePage(c, QStringLiteral("Arial"), 10);
    c.TextOut(x, 2 * a, VersQ(TitreTheme) + QString::fromUtf8(" - Degrés symboliques"));
    PolicePage(c, QStringLiteral("Arial"), 8);
    for (int k = 0; k < ListBox1->count(); ++k) c.TextOut(x, (k + 4) * a, ListBox1->item(k)->text());
    imprimante.EndDoc();
}

void TFormSymbol::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "Symboliques.htm")) return;
    QWidget::keyPressEvent(e);
}
