#include "platform/Avancement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "core/Ephemeride.h"
#include "core/RegistresLarges.h"

namespace {

// The input a running search sets aside, so that nothing computes into the chart globals
// halfway through it.
bool EntreeUtilisateur(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

class TFiltreRecherche : public QObject {
public:
    QPointer<QWidget> fenetre;
    bool interrompue = false;
    bool fermer = false;

    bool eventFilter(QObject* objet, QEvent* e) override
    {
        // A box the search opens (an error it reports) answers its user as usual.
        if (QApplication::activeModalWidget()) return false;
        if (e->type() == QEvent::Close) {
            auto* w = qobject_cast<QWidget*>(objet);
            if (!w || !w->isWindow()) return false;
            interrompue = true;
            if (w == fenetre) fermer = true;
            e->ignore();
            return true;
        }
        if (!EntreeUtilisateur(e->type())) return false;
        // Esc stops the search whether it comes as a key or as a shortcut of some window.
        const bool touche = e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride;
        if (touche && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) interrompue = true;
        return true;
    }
};

TFiltreRecherche* filtre = nullptr;
QElapsedTimer horloge;

}  // namespace

TRechercheLongue::TRechercheLongue(QWidget& f)
{
    if (filtre) {
        refusee = true;
        return;
    }
    fenetre = &f;
    titre = f.windowTitle();
    filtre = new TFiltreRecherche;
    filtre->fenetre = &f;
    QCoreApplication::instance()->installEventFilter(filtre);
    horloge.start();
    dernier = 0;
    // A failure of an earlier computation is not this search's.
    OublierErreursEphemeride();
    // The window's painting left the wide registers in use: the search's own arithmetic runs
    // on cleared ones (see core/RegistresLarges.h).
    LibererRegistresLarges();
}

TRechercheLongue::~TRechercheLongue()
{
    if (refusee) return;
    QCoreApplication::instance()->removeEventFilter(filtre);
    const bool fermer = filtre->fermer;
    delete filtre;
    filtre = nullptr;
    if (!fenetre) return;
    fenetre->setWindowTitle(titre);
    if (fermer) fenetre->close();
}

bool TRechercheLongue::Interrompue() const { return !refusee && filtre->interrompue; }

bool TRechercheLongue::Avancer(double fait)
{
    if (refusee) return false;
    // A step whose positions the library could not compute ends the search: every later step
    // would fail alike, and its rows would be made of nothing.
    if (EphemerideEnEchec()) return false;
    // Painting and input every 40 ms cost nothing beside the search and keep the window alive.
    const qint64 maintenant = horloge.elapsed();
    if (maintenant - dernier < 40 && dernier != 0) return !filtre->interrompue;
    dernier = std::max<qint64>(maintenant, 1);
    const int p = static_cast<int>(std::floor(std::clamp(fait, 0.0, 1.0) * 100));
    if (p != pourcent && fenetre) {
        pourcent = p;
        fenetre->setWindowTitle(titre + QStringLiteral(" \u2013 calcul : %1 % (Échap pour arrêter)").arg(p));
    }
    QCoreApplication::processEvents();
    // The painting just done left them in use again.
    LibererRegistresLarges();
    return !filtre->interrompue;
}

TAvancement TRechercheLongue::Suivi()
{
    return [this](double fait) { return Avancer(fait); };
}

bool TRechercheLongue::EnCours() { return filtre != nullptr; }

void TRechercheLongue::Arreter()
{
    if (filtre) filtre->interrompue = true;
}
