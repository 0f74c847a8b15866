// Every registered window, opened on a birth chart on a laptop's screen and on a large one, lies
// whole on the desktop: its title bar under the screen's top edge and above the task bar, every
// control it shows inside the window or inside a scroll area that reaches it, no caption of a
// label, button or grid column cut.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Terminaison.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "platform/Aide.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "tests/app/PrincipaleEssai.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const TFicheClient Natal = {"Durand,Marie", "", "02/01/2000", "00h00m00", "Paris", "48.52", "2.20", "-1", ""};

// A window manager's title bar: the client area must start this far under the desktop's top.
constexpr int BarreTitre = 24;

// A control's rectangle in the coordinates of `dans`, or where the first scroll area on the way
// shows it (content reached by scrolling is not cut).
bool Coupe(const QWidget* c, const QWidget* fenetre, std::string& ou)
{
    QRect r = c->rect();
    const QWidget* w = c;
    while (w != fenetre) {
        const QWidget* parent = w->parentWidget();
        if (!parent) return false;
        r.translate(w->pos());
        if (auto* defil = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            defil && defil->viewport() == parent)
            return false;  // reached by scrolling
        if (!parent->rect().contains(r)) {
            std::ostringstream s;
            s << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " out of "
              << parent->metaObject()->className() << " " << parent->width() << "x" << parent->height();
            ou = s.str();
            return true;
        }
        w = parent;
    }
    return false;
}

std::string Nom(const QWidget* w)
{
    std::string n = w->metaObject()->className();
    if (!w->objectName().isEmpty()) n += " " + w->objectName().toStdString();
    if (auto* l = qobject_cast<const QLabel*>(w)) n += " \"" + l->text().left(30).toStdString() + "\"";
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) n += " \"" + b->text().left(30).toStdString() + "\"";
    return n;
}

// What is wrong with the geometry of one window shown on the desktop `zone`.
std::vector<std::string> Defauts(QWidget* fenetre, const QRect& zone)
{
    std::vector<std::string> d;
    const QRect g = fenetre->geometry();
    if (g.top() < zone.top() + BarreTitre || !zone.contains(g) || !zone.contains(fenetre->frameGeometry())) {
        std::ostringstream s;
        s << "window " << g.x() << "," << g.y() << " " << g.width() << "x" << g.height() << " off the desktop";
        d.push_back(s.str());
    }
    for (QWidget* c : fenetre->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(fenetre) || c->isWindow() || c->width() <= 0 || c->height() <= 0) continue;
        // Inner parts of the toolkit's composite controls place themselves.
        if (qobject_cast<QScrollBar*>(c) || qobject_cast<QHeaderView*>(c)) continue;
        std::string ou;
        if (Coupe(c, fenetre, ou)) d.push_back(Nom(c) + " cut: " + ou);
        if (auto* l = qobject_cast<QLabel*>(c);
            l && !l->wordWrap() && !l->text().isEmpty() && l->pixmap().isNull() &&
            l->sizeHint().width() > l->width() + 1)
            d.push_back(Nom(c) + " caption cut");
        if (auto* b = qobject_cast<QAbstractButton*>(c);
            b && (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b)) && !b->text().isEmpty() &&
            b->sizeHint().width() > b->width() + 1)
            d.push_back(Nom(c) + " caption cut");
        if (auto* grille = qobject_cast<QTableView*>(c)) {
            const QHeaderView* entete = grille->horizontalHeader();
            if (!entete->isVisible()) continue;
            const QFontMetrics fm(entete->font());
            for (int i = 0; i < grille->model()->columnCount(); ++i) {
                if (entete->isSectionHidden(i) || entete->sectionSize(i) == 0) continue;  // hidden by design
                const QString titre = grille->model()->headerData(i, Qt::Horizontal).toString();
                const QVariant police = grille->model()->headerData(i, Qt::Horizontal, Qt::FontRole);
                const QFontMetrics mesure = police.isValid() ? QFontMetrics(police.value<QFont>()) : fm;
                if (!titre.isEmpty() && !titre.contains('\n') &&
                    mesure.horizontalAdvance(titre) > entete->sectionSize(i))
                    d.push_back(Nom(c) + " column \"" + titre.toStdString() + "\" cut");
            }
        }
    }
    return d;
}

// Faults found and not mended yet: each must still be found (mend it, then strike it out here).
// A picture sized to the whole screen inside a laid-out window loses the frame's few pixels; a
// few grid columns are narrower than their heading.
struct Restant {
    const char* classe;
    const char* defaut;
};
const Restant Restants[] = {
    {"TFormAntisce", "TImage cut"},      {"TFormCartog", "TImage cut"},        {"TFormCartog", "QWidget cut"},
    {"TFormChPlanet", "QWidget cut"},     {"TFormDomitude", "TImage cut"},      {"TFormEphemRect", "QToolButton"},
    {"TFormEphemRect", "QFrame cut"},     {"TFormHarmonic", "TImage cut"},      {"TFormLunesPrenatal", "TImage cut"},
    {"TFormMPArbre", "TImage cut"},       {"TFormParallele", "TImage cut"},     {"TFormPersona", "TImage cut"},
    {"TFormPtsSensibles", "GridAffich"},  {"TFormPtsSensibles", "qt_scrollarea"}, {"TFormSoliLune", "TImage cut"},
    {"TFormSynDom", "TImage cut"},        {"TFormTotal", "TImage cut"},         {"TFormTrinitaire", "TImage cut"},
    {"TFormDirMann", "column \"Aspect\""},
    {"TFormFigures", "column \"Commentaire\""}, {"TFormThProfecte", "column \"As. prof. mensuel\""},
};

class GeometrieFenetres : public ::testing::Test {
protected:
    void SetUp() override
    {
        zoneAvant = ZoneBureau();
        ecranAvant = EcranBureau();
        dossier = PreparerPrincipaleEssai("geometrie", avant);
        ASSERT_TRUE(EcrireFichesThemes((dossier / "Essai.thz").string(), {Natal}));
        InstallerOuvreurAide([](const QUrl&) { return true; });
        InstallerSaisieTexte([](const std::string&, const std::string&, std::string&) { return true; });
        f = std::make_unique<TMainForm>();
        ASSERT_TRUE(f->FormCreate());
        for (QWidget* w : QApplication::topLevelWidgets()) depart.insert(w);
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!depart.count(w)) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.reset();
        ForcerZoneBureau(zoneAvant);
        ForcerEcranBureau(ecranAvant);
        InstallerSaisieTexte(nullptr);
        InstallerOuvreurAide(nullptr);
        TerminerPrincipaleEssai(dossier, avant);
    }

    fs::path dossier;
    std::string avant;
    QRect zoneAvant, ecranAvant;
    std::unique_ptr<TMainForm> f;
    std::set<QWidget*> depart;
};

TEST_F(GeometrieFenetres, EveryRegisteredWindowLiesWholeOnTheDesktop)
{
    struct Ecran {
        QRect ecran, zone;
    };
    const Ecran ecrans[] = {{QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 728)},
                            {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}};
    std::vector<std::string> trouves;
    for (const Ecran& e : ecrans) {
        ForcerEcranBureau(e.ecran);
        ForcerZoneBureau(e.zone);
        f->setGeometry(e.zone.adjusted(0, BarreTitre, 0, 0));
        const std::string ecran = std::to_string(e.ecran.width()) + "x" + std::to_string(e.ecran.height()) + " ";
        // A box run inside a window's creation is looked at, then dismissed.
        QTimer modales;
        QObject::connect(&modales, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m) return;
            for (const std::string& d : Defauts(m, e.zone))
                trouves.push_back(ecran + "box " + m->metaObject()->className() + ": " + d);
            if (auto* dlg = qobject_cast<QDialog*>(m)) dlg->reject();
            else m->close();
        });
        modales.start(30);
        for (const std::string& classe : FenetresEnregistrees()) {
            f->ZoneMdi()->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            FicheCourante = Natal;
            TypeTheme = "Natal";
            CalculerThemeCourant(static_cast<float>(7 * M_PI / 180));
            ASSERT_NE(f->CreerFenetreTheme(), nullptr);
            std::set<QWidget*> avantFenetre;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) avantFenetre.insert(w);
            PreparerReponses({});
            CreerFenetreEnregistree(classe, classe == "TFormAffSmpl" ? static_cast<QWidget*>(f->ZoneMdi()) : f.get());
            QCoreApplication::processEvents();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible() || avantFenetre.count(w)) continue;
                if (w->isMaximized()) {
                    // The window manager gives a maximised window the work area under its title
                    // bar, no smaller than the window's least size.
                    w->setWindowState(Qt::WindowNoState);
                    const QRect travail = e.zone.adjusted(4, BarreTitre + 4, -4, -4);
                    w->setGeometry(QRect(travail.topLeft(), travail.size().expandedTo(w->minimumSize())));
                    QCoreApplication::processEvents();
                }
                for (const std::string& d : Defauts(w, e.zone))
                    trouves.push_back(ecran + classe + " (" + w->windowTitle().toStdString() + "): " + d);
                w->close();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EffacerMessagesEnregistres();
        }
    }
    std::ostringstream s;
    size_t nouveaux = 0;
    std::set<size_t> revus;
    for (const std::string& t : trouves) {
        bool connu = false;
        for (size_t i = 0; i < std::size(Restants); ++i)
            if (t.find(std::string(" ") + Restants[i].classe + " ") != std::string::npos &&
                t.find(Restants[i].defaut) != std::string::npos) {
                connu = true;
                revus.insert(i);
            }
        if (!connu) {
            ++nouveaux;
            s << t << "\n";
        }
    }
    EXPECT_EQ(nouveaux, 0u) << nouveaux << " faults:\n" << s.str();
    for (size_t i = 0; i < std::size(Restants); ++i)
        EXPECT_TRUE(revus.count(i)) << Restants[i].classe << " " << Restants[i].defaut << " is mended: strike it out";
}

}  // namespace
