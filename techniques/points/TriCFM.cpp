#include "techniques/points/TriCFM.h"
#include "core/ActionProtegee.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include "app/Fenetres.h"
#include "core/FicheClient.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/EnTetePage.h"
#include "drawing/ImprimerTravail.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "techniques/points/FenetresPoints.h"


namespace {

const char* const LegendeTriCFM = "Tri Cardinal/Fixe/Mutable";

}  // namespace

TFormTRiCFM::TFormTRiCFM(QWidget* parent, const TOuvertureTriCFM* entete) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    setWindowTitle(QString::fromStdString(TitreTheme) + " : " + LegendeTriCFM);

    LigneDate = entete ? entete->ligneDate : LigneDateHeure;
    Lieu = entete ? entete->lieu : FicheCourante.Ville;
    Coordonnees = entete ? entete->coordonnees : CoordonneesTexte;
    double lon[14] = {};
    for (int p = 1; p <= 13; ++p) lon[p] = Positions[p][6];
    Entrees = EntreesCFM(lon);
    Rangs = RepartirCFM(Entrees);

    GridCFM = new QTableWidget(static_cast<int>(Rangs.size()), 7, this);
    GridCFM->setHorizontalHeaderLabels({"C a r", "d i n a l", "F i", "x e", "M u t", "a b l e", ""});
    GridCFM->verticalHeader()->hide();
    GridCFM->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridCFM->setColumnHidden(6, true);
    const QFont symboles(QString::fromStdString(NomPoliceSymboles), 10);
    const QFont arial(QStringLiteral("Liberation Sans"), 9);
    for (int r = 0; r < static_cast<int>(Rangs.size()); ++r)
        for (int s = 0; s < 3; ++s) {
            auto* etiquette = new QTableWidgetItem(TexteAnsi(Rangs[r].Etiquette[s]));
            etiquette->setFont(symboles);
            etiquette->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridCFM->setItem(r, 2 * s, etiquette);
            auto* position = new QTableWidgetItem(QString::fromStdString(Rangs[r].Position[s]));
            position->setFont(arial);
            GridCFM->setItem(r, 2 * s + 1, position);
        }
    int largeurGrille = 25;
    for (int c = 0; c < 6; ++c) {
        GridCFM->setColumnWidth(c, c % 2 == 0 ? 55 : 60);
        largeurGrille += GridCFM->columnWidth(c) + 1;
    }
    BtnPrint = new QPushButton(QStringLiteral("Imprimer"), this);
    QObject::connect(BtnPrint, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnPrintClick(); }); });

    const QRect ecran = ZoneBureau();
    const int hauteur = static_cast<int>(Round(ecran.height() * 0.8));
    const int largeurBouton = BtnPrint->sizeHint().width();
    GridCFM->setGeometry(0, 5, largeurGrille, hauteur - 5);
    BtnPrint->setGeometry(largeurGrille + 1, 5, largeurBouton, BtnPrint->sizeHint().height());
    const int largeur = largeurGrille + largeurBouton + 20;
    PlacerDansBureau(this, QRect(ecran.left() + (ecran.width() - largeur) / 2,
                                 ecran.top() + (ecran.height() - hauteur) / 2, largeur, hauteur));
    show();
}

TFormTRiCFM::~TFormTRiCFM()
{
}

void TFormTRiCFM::DessinerPageCFM(TCanvas& c, int largeurPage)
{
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 8;
    c.Font.Color = 0;
    c.Font.Style = 0;
    c.Brush.Style = bsClear;
    const int w = c.TextWidth(QStringLiteral("A"));
    const int hA = c.TextHeight(QStringLiteral("A"));
    const int h = static_cast<int>(Round(1.2 * hA));
    c.Font.Name = QString::fromStdString(NomPoliceSymboles);
    c.Font.Size = 6;
    const int decalage = (hA - c.TextHeight(QStringLiteral("A"))) / 2;
    EcrireEnTetePage(c,
                     {QString::fromStdString(TitreTheme) +
                          QString::fromUtf8("         Tri des mi-points en séries Cardinale/Fixe/Mutable"),
                      QString::fromStdString(LigneDate), QString::fromStdString(Lieu), QString::fromStdString(Coordonnees)},
                     6 * w, h, h, {.couleur = c.Font.Color});
    const int colonnes[6] = {6 * w, 11 * w, 21 * w, 26 * w, 36 * w, 41 * w};
    int bloc = 0, ligne = 8;
    auto entetes = [&](int dx) {
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 8;
        c.TextOut(8 * w + dx, 6 * h, QStringLiteral("Cardinal"));
        c.TextOut(24 * w + dx, 6 * h, QStringLiteral("  Fixe"));
        c.TextOut(38 * w + dx, 6 * h, QStringLiteral("Mutable"));
    };
    entetes(0);
    for (const TRangCFM& r : Rangs) {
        if (ligne > 70) {
            ++bloc;
            ligne = 8;
            entetes(bloc * largeurPage / 2);
        }
        const int dx = bloc * largeurPage / 2;
        for (int s = 0; s < 3; ++s) {
            c.Font.Name = QString::fromStdString(NomPoliceSymboles);
            c.Font.Size = 6;
            c.TextOut(colonnes[2 * s] + dx, ligne * h + decalage, TexteAnsi(r.Etiquette[s]));
            c.Font.Name = QStringLiteral("Arial");
            c.Font.Size = 8;
            c.TextOut(colonnes[2 * s + 1] + dx, ligne * h, QString::fromStdString(r.Position[s]));
        }
        ++ligne;
    }
}

void TFormTRiCFM::BtnPrintClick()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    DessinerPageCFM(c, c.ClipRect().Width());
    travail.Terminer();
    ReinitialiserCrayonImprimante();
}

void TFormTRiCFM::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}

static const bool enregistrementTriCFM =
    EnregistrerFenetre("TFormTRiCFM", TFabriqueFenetreOuverte([](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
        return new TFormTRiCFM(proprietaire, std::any_cast<TOuvertureTriCFM>(&ouverture));
    }));
