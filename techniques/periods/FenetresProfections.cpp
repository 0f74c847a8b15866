/*
 * Builds the parts of a profection window: the entry bar, the orb selector, the step buttons and
 * the result grid, and prints its double wheel. The bar comes first, since its open row layout can
 * then receive the orb selector and the step buttons. The widgets belong to the Qt parent passed
 * in. The chosen orb is kept in the wheel itself, while the printed heading receives it separately
 * in degrees.
 */
#include "techniques/periods/FenetresProfections.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Varglob.h"
#include "data/EnterData.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/commun/BiRoue.h"
#include "techniques/returns/ImpressionRetours.h"
#include "techniques/commun/Controles.h"
#include "techniques/progressions/FenetresProgressions.h"

QLineEdit* ChampMasque(QWidget* parent, const QString& masque, int largeur)
{
    auto* e = new QLineEdit(parent);
    e->setInputMask(masque);
    e->setFixedWidth(largeur);
    return e;
}

TBarreProfection BarreProfection(QWidget* fenetre, const QString& masqueHeure, int largeurHeure)
{
    TBarreProfection b;
    b.image = new TImage(fenetre);
    b.panneau = new QFrame(fenetre);
    b.panneau->setFrameShape(QFrame::Panel);
    b.ligne = new QHBoxLayout(b.panneau);
    b.ligne->addWidget(new QLabel("Date :", b.panneau));
    // In a Qt mask 9 requires a digit and 0 merely permits one, so the day and month need two
    // digits each and the year may be shorter; blanks show as underscores.
    b.date = ChampMasque(b.panneau, "99.99.0000;_", 90);
    b.heure = ChampMasque(b.panneau, masqueHeure, largeurHeure);
    b.calcul = Bouton("Calculer", "Calculer", b.panneau);
    b.now = Bouton("Now", "Now", b.panneau);
    for (QWidget* w : std::initializer_list<QWidget*>{b.date, b.heure, b.calcul, b.now}) b.ligne->addWidget(w);
    return b;
}

QSpinBox* SpinOrbe(QHBoxLayout* ligne, QWidget* parent, const QString& libelle)
{
    ligne->addWidget(new QLabel(libelle, parent));
    auto* s = new QSpinBox(parent);
    s->setRange(1, 3);
    s->setValue(1);
    // Arrows only: a typed value would be read before it is whole.
    s->findChild<QLineEdit*>()->setReadOnly(true);
    ligne->addWidget(s);
    return s;
}

std::string TexteChamp(const QLineEdit* champ) { return TFormEnterData::TexteMasque(champ).toStdString(); }

// Each label takes two consecutive tags, starting at 1: three labels use boutons[1] to boutons[6],
// so the array needs 2n + 1 entries and index 0 stays untouched.
void AjouterBoutonsPas(QHBoxLayout* ligne, QWidget* parent, std::initializer_list<const char*> libelles,
                       QPushButton** boutons, const std::function<void(int)>& pas)
{
    int tag = 1;
    for (const char* libelle : libelles) {
        CreerPaireDePas(ligne, parent, libelle, boutons[tag], boutons[tag + 1], 24);
        // `pas` and `t` are captured by value because the clicks come after this function has
        // returned.
        for (int t : {tag, tag + 1}) QObject::connect(boutons[t], &QPushButton::clicked, parent, [pas, t] { pas(t); });
        tag += 2;
    }
}

TKStringGrid* GrilleProfection(QWidget* parent, const std::vector<QString>& titres, const std::vector<int>& largeurs,
                               const std::vector<bool>& symboles, int lignes)
{
    auto* g = new TKStringGrid(parent);
    const int a = QFontMetrics(g->font()).horizontalAdvance('A');
    int largeur = 6 * a;
    // `largeurs` and `symboles` are indexed like `titres` and must be at least as long. Widths are
    // given in letters: 5 with an "A" of 8 pixels makes 40.
    for (size_t c = 0; c < titres.size(); ++c) {
        TKGridColumn* colonne = g->Columns().Add();
        colonne->SetCaption(titres[c]);
        colonne->SetWidth(largeurs[c] * a);
        colonne->SetAlignment(taCenter);
        if (symboles[c]) {
            TFont f = colonne->Font();
            f.SetName(NomPoliceSymboles);
            f.Size = 12;
            colonne->SetFont(f);
        }
    }
    // The total is summed from the widths read back after this call, so that it includes any
    // column changed here.
    ElargirColonnesAuxTitres(*g);
    for (int c = 0; c < g->Columns().Count(); ++c) largeur += g->Columns()[c]->Width() + 3;
    g->SetRowCount(lignes);
    g->resize(largeur, (lignes + 2) * (g->DefaultRowHeight() + 2));
    return g;
}

// Stores the orb in the wheel as well as returning it, so drawing and calculation share one value;
// 2 degrees give about 0.0349 radians.
float OrbeChoisi(TBiRoue& roue, const QSpinBox* spin)
{
    roue.Variante.orbeUnique = static_cast<float>(spin->value() * DegVersRad);
    return roue.Variante.orbeUnique;
}

// `orbeDegres` goes into the heading text alone, so it has to match the orb already held by
// `roue`.
void ImprimerPageProfection(const TBiRoue& roue, int orbeDegres, const QString& premiereLigne,
                            const std::function<void(TCanvas&, const TGrillePage&)>& complement)
{
    ImprimerPageBiRoue(roue, QString::fromUtf8("Prof. (Extér.)"), QStringLiteral("NATAL (Int.)  Orbe : %1°").arg(orbeDegres),
                       QString(), premiereLigne, complement);
}

