// The synastry opened as a user opens it, over ten chart windows (the most with which the command
// still opens it), in the main window at 1366 x 768: "Calculs divers › Synastrie" on the first
// chart window made active, "Oui" to saved data, the second chart's file and row clicked in the
// chart list and its chart shown; the synastry builds its bi-wheel (the glyphs, degrees and house
// numerals of both rings placed clear of each other), its separate wheels and its space-time and
// composite charts, then is closed. Against the bare library calls it needs (see bench/Rejeu.h),
// under ceilings on the calls, the primitives drawn and the instructions.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <string>

#include "app/Main.h"
#include "bench/FenetresBanc.h"
#include "bench/Rejeu.h"
#include "core/Messages.h"
#include "data/Dataload.h"
#include "data/FichiersThemes.h"
#include "platform/Bureau.h"
#include "platform/CanvasEncombrement.h"
#include "platform/Image.h"
#include "techniques/synastry/Synastry.h"

namespace {

// The second chart, read from a file of the program folder: born in Lyon, its houses across the
// first chart's (Paris, 1984), whose window opens the synastry.
const TFicheClient FicheSecondeSynastrieBanc = {"Lefort, Claire", "", "14/07/1975", "06h45m00", "Lyon",
                                                "45.45", "004.51", "1.00.00", ""};

// The shown window of class T (the gesture opens one of each at a time).
template <class T>
T* FenetreVisibleSynastrieBanc()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// A user's left click at `point` of a widget, pressed and released through the program's
// application.
void CliquerPointSynastrieBanc(QWidget* w, QPoint point)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent clic(type, QPointF(point), w->mapToGlobal(QPointF(point)), Qt::LeftButton,
                         type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &clic);
    }
}

// The record `nom` of the file `fichier` chosen in the chart list as a user chooses it: the file
// clicked in the list of files, the record's row in the grid, then the button that shows its
// chart. False, with nothing pressed past what was found, when the list has no such file or record.
bool ChoisirFicheSynastrieBanc(TFormLoadData& liste, const QString& fichier, const QString& nom)
{
    const QList<QListWidgetItem*> fichiers = liste.FileListBox1->findItems(fichier, Qt::MatchExactly);
    if (fichiers.size() != 1) return false;
    CliquerPointSynastrieBanc(liste.FileListBox1->viewport(), liste.FileListBox1->visualItemRect(fichiers[0]).center());
    const QList<QTableWidgetItem*> lignes = liste.GridData->findItems(nom, Qt::MatchExactly);
    if (lignes.size() != 1 || lignes[0]->column() != 0) return false;
    CliquerPointSynastrieBanc(liste.GridData->viewport(), liste.GridData->visualItemRect(lignes[0]).center());
    CliquerPointSynastrieBanc(liste.BitBtnAfficheTheme, liste.BitBtnAfficheTheme->rect().center());
    return true;
}

// The most texts a search for a free place gathers, on average, on the synastry's pictures: those
// of the squares its box covers, 3.33 over the 27,768 boxes asked about in an opening. Every text
// the picture shows read at each box costs the opening only 5.7 % more instructions (234.7 M),
// under its instruction and ratio ceilings, but gathers 107.7 texts a box.
constexpr double TextesLusParRechercheMax = 1.1 * 3.333;

void OuvrirSynastrieDixFenetres(benchmark::State& etat)
{
    // Ten chart windows, the most with which the command opens the synastry (it asks to close some
    // past that): the synastry, the chart list and the main window make thirteen.
    auto principale = banc::OuvrirFenetresTheme("synastrie", 10);
    const bool ecrit =
        EcrireFichesThemes(banc::DossierProgramme("synastrie") + "Seconds.thz", {FicheSecondeSynastrieBanc});
    std::string echec = ecrit ? "" : "fichier des thèmes non écrit";
    // Calls into the library: 338 a run (the first chart computed again by the command, the second
    // chart, the space-time and composite charts); primitives: 3,237, the synastry's pictures each
    // drawn once, the chart windows left as they were; instructions under callgrind (brief run):
    // 221.9 M, 21.1 times the calls it needs. 221.8 M before the house numerals took the nearest
    // free place of their sectors; 306.1 M once they did, while each place tried asked about every
    // text the bi-wheel showed. With one chart window open, the same calls and primitives, 0.2 %
    // fewer instructions.
    // The texts the labels' searches read on the synastry's pictures, and the boxes they asked
    // about, in the last run.
    double recherches = 0, lus = 0;
    banc::Comparer(etat, [&] {
        // From the first chart window, as a user starts it from the chart they look at.
        principale->ZoneMdi()->setActiveSubWindow(principale->ZoneMdi()->subWindowList().front());
        QCoreApplication::sendPostedEvents();
        QAction* commande = principale->Action("SynastrieClick");
        if (!commande || !commande->isEnabled()) {
            echec = "« Synastrie » absente du menu ou désactivée";
            return;
        }
        PreparerReponses({ReponseMessage::Oui});  // " A partir de données sauvegardées  ?"
        commande->trigger();
        QCoreApplication::sendPostedEvents();
        TFormLoadData* liste = FenetreVisibleSynastrieBanc<TFormLoadData>();
        if (!liste) {
            echec = "la liste des thèmes ne s'ouvre pas";
            return;
        }
        if (!ChoisirFicheSynastrieBanc(*liste, QStringLiteral("Seconds.thz"),
                                       QString::fromStdString(FicheSecondeSynastrieBanc.Nom)))
            echec = "second thème absent de la liste";
        QCoreApplication::sendPostedEvents();
        const QPointer<TFormSynastry> synastrie = FenetreVisibleSynastrieBanc<TFormSynastry>();
        if (!synastrie) {
            echec = "la synastrie ne s'ouvre pas";
            if (liste->isVisible()) liste->close();
        } else {
            recherches = lus = 0;
            for (TImage* image : synastrie->findChildren<TImage*>())
                if (const TEncombrement* e = image->Canvas().Encombrement()) {
                    recherches += double(e->RecherchesTextes());
                    lus += double(e->TextesLus());
                }
            synastrie->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete synastrie.data();
    }, banc::Plafonds(1.3 * 338, 1.3 * 3237, 1.1 * 221.9e6, 1.1 * 21.14));
    principale.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ForcerZoneBureau(QRect());
    ForcerEcranBureau(QRect());
    etat.counters["recherches de textes"] = recherches;
    etat.counters["textes lus/recherche"] = recherches > 0 ? lus / recherches : 0;
    if (echec.empty() && recherches == 0) echec = "aucune recherche de place parmi les textes";
    if (echec.empty() && lus / recherches > TextesLusParRechercheMax)
        echec = "textes lus par recherche de place : " + std::to_string(lus / recherches) + " (au plus " +
                std::to_string(TextesLusParRechercheMax) + ")";
    if (!echec.empty()) {
        etat.SkipWithError(echec.c_str());
        ++banc::echecsRapports;
    }
}
BENCHMARK(OuvrirSynastrieDixFenetres)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
