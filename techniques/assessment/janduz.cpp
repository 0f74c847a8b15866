/*
 * Turns a text file of degree records into the lines a window lists for the current chart, and
 * gives the windows built on such files their common frame. The records are parsed in full,
 * matched to the chart's points by degree, and flattened to display lines before a window gets its
 * layout. A window's constructor calls PreparerFenetreDegres, stops if it returns false, creates
 * its own list control, then hands it to MontrerFenetreDegres. Printing reads the control back
 * rather than the file, so paper and screen carry the same text.
 */
#include "techniques/assessment/janduz.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>

#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/VersQ.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Polices.h"

VESPRA_FENETRE(TFormJanduz);

namespace {
// Degree n (1 to 360) is the interval [n - 1, n) of longitude in degrees.
int DegreDeLongitude(double degres) { return static_cast<int>(std::floor(degres)) + 1; }
}  // namespace

// Each non-blank line adds one text to the record being filled, which closes at `lignesParFiche`
// texts with the number of its last line as degree; the numbers of its earlier lines are only
// checked for range. On failure `fiches` keeps the records completed before the bad line, so
// callers must go by the result.
bool LireFichesDegres(const std::vector<std::string>& lignes, int lignesParFiche,
                      const std::string& nomFichier, std::vector<TFicheDegre>& fiches,
                      std::string* erreur)
{
    fiches.clear();
    TFicheDegre fiche;
    size_t derniere = 0;
    for (size_t k = 0; k < lignes.size(); ++k) {
        const std::string& l = lignes[k];
        size_t i = l.find_first_not_of(" \t\r");
        if (i == std::string::npos) continue;
        // Counted from 1, so that an incomplete last record is reported at the last line with
        // content and not at trailing blank ones.
        derniere = k + 1;
        const size_t debut = i;
        int n = 0;
        while (i < l.size() && l[i] >= '0' && l[i] <= '9' && i - debut < 4) n = n * 10 + (l[i++] - '0');
        // The scan stops after four digits, which keeps n small; a digit still waiting here means
        // a longer number, refused whatever its value: "0012" gives 12, "00012" fails.
        if (i == debut || n < 1 || n > 360 || (i < l.size() && l[i] >= '0' && l[i] <= '9')) {
            if (erreur)
                *erreur = MessageFichierMalForme(nomFichier, k + 1, "un degré de 1 à 360 y est attendu.");
            return false;
        }
        fiche.Textes.push_back(l.substr(i));
        if (static_cast<int>(fiche.Textes.size()) == lignesParFiche) {
            fiche.Degre = n;
            fiches.push_back(std::move(fiche));
            // The move leaves the record in an unspecified state, so the next one starts from a
            // fresh object.
            fiche = TFicheDegre();
        }
    }
    if (!fiche.Textes.empty()) {
        if (erreur)
            *erreur = MessageFichierMalForme(nomFichier, derniere, "sa dernière fiche est incomplète.");
        return false;
    }
    return true;
}

std::vector<std::string> LignesDegres(const std::vector<TFicheDegre>& fiches,
                                      const std::vector<TPointDegre>& points)
{
    std::vector<std::string> sortie;
    // One flag per point: when two records bear the same degree, the first in the file takes the
    // point.
    std::vector<bool> montre(points.size(), false);
    for (const TFicheDegre& f : fiches)
        for (size_t i = 0; i < points.size(); ++i) {
            // A point at 29.5° is in degree 30, one at exactly 30° in degree 31.
            if (montre[i] || DegreDeLongitude(points[i].Longitude * RadVersDeg) != f.Degre) continue;
            sortie.push_back(points[i].Nom + " à " + FormaterLongitudeAbrege(points[i].Longitude) +
                             " : Degré " + std::to_string(f.Degre));
            // The comparison includes the blank before the star, because LireFichesDegres keeps
            // the separator in the text.
            for (size_t t = 0; t < f.Textes.size(); ++t)
                if (t + 1 < f.Textes.size() || f.Textes[t] != " *") sortie.push_back("   " + f.Textes[t]);
            montre[i] = true;
        }
    return sortie;
}

std::vector<TPointDegre> PointsDegresTheme()
{
    static const char* const noms[] = {"Soleil", "Lune",   "Mercure", "Vénus",  "Mars",       "Jupiter",
                                       "Saturne", "Uranus", "Neptune", "Pluton", "Noeud Nord", "Noeud Sud",
                                       "Asc",     "Dsc",    "M.C.",    "F.C.",   "P.F."};
    // Point of the chart and half-turn added, for each of the seventeen.
    static const int source[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 13, 11, 11, 12, 12, 15};
    std::vector<TPointDegre> points;
    for (int i = 0; i < 17; ++i) {
        const int p = source[i];
        // Tested on the source point, so an unavailable node or angle takes its opposite away with
        // it.
        if (PointsIndisponibles.test(p)) continue;
        // These places in `noms` are the opposite points: an Ascendant at 200° gives a Descendant
        // at 380°, normalised to 20°. The two arrays and these indices must change together.
        const bool oppose = i == 11 || i == 13 || i == 15;
        points.push_back({noms[i], NormaliserAngle(Positions[p][1] + (oppose ? Pi : 0))});
    }
    return points;
}

bool LignesDegresTheme(const std::string& nomFichier, int lignesParFiche,
                       std::vector<std::string>& lignes)
{
    std::vector<std::string> texte;
    std::vector<TFicheDegre> fiches;
    std::string erreur;
    // The second step runs only if the first succeeded and both write the same `erreur`, so a
    // single box tells the cause. `lignes` is untouched on failure.
    if (!LireFichierTexte(CheminFichier(nomFichier), texte, &erreur) ||
        !LireFichesDegres(texte, lignesParFiche, nomFichier, fiches, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return false;
    }
    lignes = LignesDegres(fiches, PointsDegresTheme());
    return true;
}

bool PreparerFenetreDegres(QWidget& fenetre, const std::string& nomFichier, int lignesParFiche,
                           std::vector<std::string>& lignes, QMenuBar*& menu,
                           std::function<void()> imprimer)
{
    PreparerFenetreAuPremierPlan(fenetre);
    fenetre.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (!LignesDegresTheme(nomFichier, lignesParFiche, lignes)) {
        // Deferred because this runs inside the window's constructor, where an immediate delete
        // would destroy an object still being built. The window must therefore live on the heap.
        fenetre.deleteLater();
        return false;
    }
    auto* racine = new QVBoxLayout(&fenetre);
    racine->setContentsMargins(0, 0, 0, 0);
    menu = new QMenuBar(&fenetre);
    racine->setMenuBar(menu);
    QObject::connect(menu->addAction(QStringLiteral("Fermer")), &QAction::triggered, &fenetre, &QWidget::close);
    QObject::connect(menu->addAction(QStringLiteral("Imprimer")), &QAction::triggered, &fenetre,
                     [imprimer] { ProtegerAction(imprimer); });
    return true;
}

void MontrerFenetreDegres(QWidget& fenetre, QWidget* liste)
{
    // The cast holds only because PreparerFenetreDegres installed a QVBoxLayout, so that call must
    // have succeeded first.
    static_cast<QVBoxLayout*>(fenetre.layout())->addWidget(liste, 1);
    const QRect zone = ZoneBureau();
    fenetre.resize(zone.size());
    PlacerDansBureau(&fenetre, zone);
    fenetre.show();
}

TFormJanduz::TFormJanduz(QWidget* parent) : QWidget(parent, Qt::Window)
{
    std::vector<std::string> lignes;
    // On failure Memo1 stays null and the window is never shown; its deletion is already
    // scheduled.
    if (!PreparerFenetreDegres(*this, "janduz.txt", 3, lignes, Menu, [this] { Imprimer1Click(); })) return;
    setWindowTitle(VersQ(TitreTheme) + QString::fromUtf8(" - Degrés de Janduz"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setFont(QFont(QStringLiteral("Arial"), 11));
    QStringList texte;
    for (const std::string& l : lignes) texte << VersQ(l);
    Memo1->setPlainText(texte.join(QLatin1Char('\n')));
    MontrerFenetreDegres(*this, Memo1);
}

TFormJanduz::~TFormJanduz()
{
}

void TFormJanduz::Imprimer1Click()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), std::nullopt);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    PolicePage(c, QStringLiteral("Times New Roman"), 11);
    const int x = 5 * c.TextWidth(QStringLiteral("A"));
    const int h = c.TextHeight(QStringLiteral("Ag"));
    c.TextOut(x, h, VersQ(TitreTheme) + QString::fromUtf8(" -  Degrés de Janduz"));
    const QStringList lignes = Memo1->toPlainText().split(QLatin1Char('\n'));
    // Splitting an empty text yields one empty string, hence the separate test for no lines.
    const int nb = Memo1->toPlainText().isEmpty() ? 0 : static_cast<int>(lignes.size());
    for (int k = 0; k < nb; ++k) {
        if (k > 0 && k % 60 == 0) {
            imprimante.NewPage();
            PolicePage(c, QStringLiteral("Times New Roman"), 11);
        }
        c.TextOut(x, (k % 60 + 3) * h, lignes[k]);
    }
    travail.Terminer();
}

void TFormJanduz::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "Janduz.htm")) return;
    QWidget::keyPressEvent(e);
}
