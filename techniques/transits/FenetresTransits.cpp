#include "FenetresTransits.h"
#include "platform/Bureau.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "app/Fenetres.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Aide.h"
#include "platform/Image.h"
#include "techniques/transits/CalculsTransits.h"

QPushButton* Bouton(const QString& texte, const QString& bulle, QWidget* parent, int largeur)
{
    auto* b = new QPushButton(texte, parent);
    b->setToolTip(bulle);
    b->setFocusPolicy(Qt::TabFocus);
    if (largeur) b->setFixedWidth(largeur);
    return b;
}

void HorlogeDansChamps(QLineEdit& date, QLineEdit& heure)
{
    std::string d, h;
    MomentEnTU(LireHorlogeTransits(), d, h);
    date.setText(VersQ(d));
    heure.setText(VersQ(h));
}

void PolicePage(TCanvas& c, const QString& nom, int taille, TColor couleur, TFontStyles style)
{
    c.Font.Name = nom;
    c.Font.Size = taille;
    c.Font.Color = couleur;
    c.Font.Style = style;
    c.Font.Orientation = 0;
}

bool ToucheFenetreTransits(QWidget& fenetre, QKeyEvent* e, const std::string& pageAide, TCanvas& canvas,
                           int x, int y, int rayon)
{
    if (ToucheAideOuFermeture(fenetre, e, pageAide)) return true;
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        CopierCercle(canvas, x, y, rayon);
        return true;
    }
    return false;
}

QListWidget* ListeGlyphes(QWidget* parent, const QString& police, const QStringList& lettres, int coches)
{
    auto* l = new QListWidget(parent);
    l->setFont(QFont(police, 12));
    for (int i = 0; i < lettres.size(); ++i) {
        auto* item = new QListWidgetItem(lettres[i], l);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(i < coches ? Qt::Checked : Qt::Unchecked);
    }
    l->setFixedWidth(56);
    // Every item in view: no list scrolls.
    l->setMinimumHeight(l->sizeHintForRow(0) * l->count() + 2 * l->frameWidth() + 2);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return l;
}

std::vector<int32_t> ItemsCoches(const QListWidget* liste)
{
    std::vector<int32_t> v;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked) v.push_back(i);
    return v;
}

void DessinerCadresAnnee(TCanvas& c, const TCadresAnnee& g)
{
    auto crayon = [&](int largeur, TPenStyle style) {
        c.Pen.Color = 0;
        c.Pen.Width = largeur;
        c.Pen.Style = style;
    };
    auto ligne = [&](int x1, int y1, int x2, int y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
    const int droite = g.X0 + g.colonnes * g.cl, corps = g.Y0 + g.n * g.r;
    const int bas = g.Y0 + (g.n + 10) * g.r + g.H;
    auto mois = [&](int m) { return g.X0 + (g.parMois * m + g.libelle) * g.cl; };
    c.Brush.Style = bsClear;
    crayon(g.epaisseur, psSolid);
    c.Rectangle(g.X0, g.Y0, droite, corps);
    c.Rectangle(g.X0, g.Y0 - g.H, droite, g.Y0);
    ligne(g.X0 + g.libelle * g.cl, g.Y0, g.X0 + g.libelle * g.cl, corps);
    for (int m = 0; m <= 11; ++m) ligne(mois(m), g.Y0 - g.H, mois(m), g.Y0);
    crayon(1, psDot);
    for (int i = 1; i < g.n; ++i) ligne(g.X0, g.Y0 + i * g.r, droite, g.Y0 + i * g.r);
    for (int k = g.pointilleDebut; k <= g.pointilleFin; k += g.pointillePas)
        ligne(g.X0 + k * g.cl, g.Y0, g.X0 + k * g.cl, corps);
    crayon(g.epaisseur, psSolid);
    c.Rectangle(g.X0, corps, droite, bas);
    ligne(g.X0, corps + g.H, droite, corps + g.H);
    ligne(g.X0 + g.libelle * g.cl, corps, g.X0 + g.libelle * g.cl, bas);
    for (int m = 1; m <= 11; ++m) ligne(mois(m), g.Y0, mois(m), bas);
    crayon(1, psDot);
    for (int i = 1; i <= 4; ++i) ligne(g.X0, g.Y0 + (g.n + 2 * i) * g.r + g.H, droite, g.Y0 + (g.n + 2 * i) * g.r + g.H);
}

QRect ZoneSousLaMarge(const QWidget* fenetre) { return ClientBureau(fenetre); }

void DisposerImageEtPanneau(QWidget& fenetre, TImage& image, QWidget& panneau)
{
    const QRect zone = ZoneSousLaMarge(&fenetre);
    const int largeur = zone.width(), hauteur = zone.height();
    fenetre.setGeometry(zone);
    const int hp = panneau.sizeHint().height();
    panneau.setGeometry(0, hauteur - hp, largeur, hp);
    image.setGeometry(0, 0, largeur, hauteur - hp);
    image.SetSize(largeur, hauteur - hp);
}

void DisposerPanneauEtGrille(QWidget& fenetre, QWidget& panneau, QWidget& grille, int largeurGrille, int marge)
{
    const QRect zone = ZoneSousLaMarge(&fenetre);
    const int largeurPanneau = panneau.sizeHint().width();
    panneau.setGeometry(0, 0, largeurPanneau, zone.height());
    grille.setGeometry(largeurPanneau, 0, largeurGrille + 20, zone.height());
    fenetre.setGeometry(zone.left(), zone.top(), std::min(zone.width(), largeurPanneau + largeurGrille + 20 + marge),
                        zone.height());
}
