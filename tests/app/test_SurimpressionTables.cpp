// The chart window's own tables, diagrams, rulers and panels, and the main window's panels over
// it: none hides a text of the chart in view, tiled, maximised or beside the clock's box.
#include "tests/app/PrincipaleEssai.h"
#include "tests/app/SurimpressionEssai.h"

namespace surimpression {
namespace {

class SurimpressionTables : public Surimpression {};

// The chart window's rulers ("Déclinaisons", "Longitudes") and tables stand over its picture: with
// "Grandes maisons" the wheel grew under the declinations' column, which cut the Ascendant's "AS"
// to its "S" and a body's "08°21" to "3°21". Watched on the three charts at both screen sizes.
TEST_F(SurimpressionTables, ChartWindowKeepsItsWheelClearOfItsOwnWidgets)
{
    std::ostringstream rapport;
    SurChaqueEcran([&](const CasTheme& cas, QSize ecran) {
        for (const Constat& c : Retenus("TFormAffSmpl", Constats("TFormAffSmpl")))
            rapport << cas.nom << ", " << ecran.width() << ": " << c.texte << "\n";
    });
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The main window's panels over the chart window ("Retour solaire in Mundo", the Mars returns, the
// secondary directions) open where they hide no text and no stroke of the chart's picture: the
// solar return's panel opened in the middle, over the Sun and the Ascendant's arrow and degrees,
// while the left third of the window was empty.
TEST_F(SurimpressionTables, FramePanelsOpenClearOfTheChartsPicture)
{
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    ForcerZoneBureau(QRect(0, 0, 1366, 728));
    f->resize(1366, 768);
    std::ostringstream rapport;
    const struct {
        const char* commande;
        void (TPanneauxTheme::*ouvrir)();
    } panneaux[] = {{"Retour solaire in Mundo", &TPanneauxTheme::RetoursolaireinMundo1Click},
                    {"Révolution marsienne", &TPanneauxTheme::Rvolutionmarsienne1Click},
                    {"Directions secondaires", &TPanneauxTheme::Directionssecondaires1Click}};
    for (const auto& [commande, ouvrir] : panneaux) {
        Observation vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        const CasTheme paris{"Paris 2000", &Paris2000, false};
        Charger(paris);
        (TPanneauxTheme::De(f->Hote()).*ouvrir)();
        BouclerEssai();
        QWidget* panneau = nullptr;
        for (QFrame* p : f->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
            if (p->isVisible() && p->objectName().startsWith("Panel")) panneau = p;
        EXPECT_NE(panneau, nullptr) << commande << " "
                                    << (MessagesEnregistres().empty() ? "" : MessagesEnregistres().front().texte);
        const QList<QMdiSubWindow*> fenetres = f->ZoneMdi()->subWindowList(QMdiArea::StackingOrder);
        QMdiSubWindow* active = fenetres.isEmpty() ? nullptr : fenetres.back();
        auto* theme = active ? active->findChild<TFormAffSmpl*>() : nullptr;
        EXPECT_NE(theme, nullptr) << commande;
        if (!panneau || !theme) continue;
        auto s = vue.surfaces.find(std::make_tuple(static_cast<const TCanvas*>(&theme->Image1->Canvas()), 0, 0));
        ASSERT_NE(s, vue.surfaces.end());
        // The panel in the picture's pixels.
        const QRect r(theme->Image1->mapFrom(f.get(), panneau->mapTo(f.get(), QPoint(0, 0))), panneau->size());
        int constats = 0;
        for (const Encre& e : s->second.textes) {
            const QRect commun = e.boite & r;
            if (commun.width() >= 2 && commun.height() >= 2 && ++constats <= 5)
                rapport << commande << ": \"" << e.texte.toStdString() << "\" at " << e.boite.x() << ","
                        << e.boite.y() << " under the panel at " << Arrondir(QRectF(r)) << "\n";
        }
        for (const Trait& t : s->second.traits)
            for (const QLineF& l : t.segments)
                if (LongueurDans(l, QRectF(r), t.demiLargeur) > 2) {
                    if (++constats <= 5)
                        rapport << commande << ": a " << t.genre << " at " << Arrondir(t.etendue)
                                << " under the panel at " << Arrondir(QRectF(r)) << "\n";
                    break;
                }
        panneau->hide();
        InstallerEspionCanvas(nullptr);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// Two chart windows tiled ("Fenêtres › Mosaïque"), the options applied ("Appliquer"), then the
// active one maximised from its frame's menu, as a user does at 1366 x 768: the prenatal
// degrees' table, placed while the frame showed a corner of the chart, kept that place once the
// frame showed all of it, over the labels drawn there. Once maximised, no text of the chart in view
// lies under one of the window's tables or diagrams.
TEST_F(SurimpressionTables, ChartWindowPlacesItsTablesAgainWhenItsFrameIsMaximised)
{
    ChargerSurLePortable(CasThemes[0], 728);
    ASSERT_NE(f->CreerFenetreTheme(), nullptr);
    BouclerEssai();
    f->Action("Cascade1Click")->trigger();
    BouclerEssai();
    Observation vue;
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
    QWidget* options = FenetreOuverteParClasse("TFormOptions", [&] {
        f->Action("AspectsDomificationOrientationClick")->trigger();
        BouclerEssai();
    });
    ASSERT_NE(options, nullptr);
    QPushButton* appliquer = nullptr;
    for (QPushButton* b : options->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Appliquer")) appliquer = b;
    ASSERT_NE(appliquer, nullptr);
    QTest::mouseClick(appliquer, Qt::LeftButton);
    BouclerEssai();
    QMdiSubWindow* sous = f->ZoneMdi()->activeSubWindow();
    ASSERT_NE(sous, nullptr);
    ASSERT_FALSE(sous->isMaximized());
    AgrandirParSonMenu(sous);
    InstallerEspionCanvas(nullptr);
    ASSERT_TRUE(sous->isMaximized());
    TFormAffSmpl* theme = FenetreThemeActive();
    ASSERT_NE(theme, nullptr);
    ASSERT_TRUE(theme->GridPassion->isVisible());
    const std::vector<std::string> caches = TextesSousControles(*theme, vue);
    std::ostringstream rapport;
    for (const std::string& c : caches) rapport << c << "\n";
    EXPECT_TRUE(caches.empty()) << rapport.str();
}

// Three chart windows tiled by "Fenêtre › Mosaïque" at 1366 x 768, as a user lays out the charts
// of the day: each tile shows a corner of its chart, the wheel's middle, where the prenatal
// degrees' table was laid again for that tile over the wheel's degrees and glyphs (Martin's
// « 12°00 », « 00°23 », ♀). In no tile does a text of the chart in view lie under one of the
// window's tables or diagrams; the same once the tiles are laid again on a screen without a task
// bar.
TEST_F(SurimpressionTables, TiledChartWindowsKeepTheirTablesOffTheWheelInView)
{
    const TFicheClient leroy = {"Leroy,Jean", "", "22/09/1975", "06h30m00", "Lyon", "45.45", "4.51", "1.00.00", ""};
    Observation vue;
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
    ASSERT_NE(ChargerEnMosaique({&leroy, &Marseille1980}), nullptr);
    std::ostringstream rapport;
    for (const int fenetres : {3, 2}) {
        if (fenetres == 2)
            for (QMdiSubWindow* s : f->ZoneMdi()->subWindowList())
                if (s->windowTitle().contains(QStringLiteral("Leroy"))) s->close();
        for (const int hauteurZone : {728, 768}) {
            ForcerZoneBureau(QRect(0, 0, 1366, hauteurZone));
            f->resize(1366, hauteurZone);
            f->Action("Cascade1Click")->trigger();
            BouclerEssai();
            const QList<QMdiSubWindow*> tuiles = f->ZoneMdi()->subWindowList();
            ASSERT_EQ(tuiles.size(), fenetres);
            for (QMdiSubWindow* tuile : tuiles) {
                ASSERT_FALSE(tuile->isMaximized());
                auto* theme = tuile->findChild<TFormAffSmpl*>();
                ASSERT_NE(theme, nullptr);
                EXPECT_TRUE(theme->GridPassion->isVisible()) << tuile->windowTitle().toStdString();
                for (const std::string& c : TextesSousControles(*theme, vue))
                    rapport << fenetres << " tiles, " << hauteurZone << ", " << tuile->windowTitle().toStdString()
                            << ": " << c << "\n";
            }
        }
    }
    InstallerEspionCanvas(nullptr);
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// Two chart windows tiled ("Fenêtre › Mosaïque"): a table or diagram a user then chooses from the
// active window's menus ("Asc.", "Directions", "Vitesses") has no place clear of the wheel in the
// part of the chart its tile shows, and was laid where it hid nothing, out of view, as if the
// command did nothing. Each opens in view, the tile scrolled to it, clear of every text in view.
// Then the speeds' and the declination-longitude diagrams shown, the window maximised from its
// frame's menu: laying the diagrams out tries them at smaller sizes, each of which cut the
// picture, and the speeds' diagram, back at the size it had, kept its drawing cut to the smallest
// size tried, its lower scale, its glyphs and its captions gone. Every text last drawn on a
// diagram shows ink in its picture.
TEST_F(SurimpressionTables, TablesAndDiagramsChosenInATiledChartWindowOpenInViewAndWhole)
{
    Observation vue;
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
    QMdiSubWindow* sous = ChargerEnMosaique({&Marseille1980});
    ASSERT_NE(sous, nullptr);
    auto* theme = sous->findChild<TFormAffSmpl*>();
    ASSERT_NE(theme, nullptr);
    std::ostringstream rapport;
    for (const auto& [commande, panneau] : {std::pair{"Asc.", static_cast<QWidget*>(theme->GridAscensions)},
                                            {"Directions", theme->NewGrid}, {"Vitesses", theme->ImageVitesses}}) {
        ASSERT_TRUE(ChoisirCommandeFenetre(theme, QString::fromUtf8(commande)));
        BouclerEssai();
        ASSERT_FALSE(sous->isMaximized());
        EXPECT_TRUE(panneau->isVisible()) << commande;
        const QRect enVue = PartieEnVue(*theme);
        if (!enVue.contains(panneau->geometry()))
            rapport << commande << ": shown at " << Arrondir(QRectF(panneau->geometry())) << ", the tile showing "
                    << Arrondir(QRectF(enVue)) << "\n";
        for (const std::string& c : TextesSousControles(*theme, vue)) rapport << commande << ": " << c << "\n";
        ASSERT_TRUE(ChoisirCommandeFenetre(theme, QString::fromUtf8(commande)));
        BouclerEssai();
    }
    for (const char* commande : {"Vitesses", "Eq. décl/longit"}) {
        ASSERT_TRUE(ChoisirCommandeFenetre(theme, QString::fromUtf8(commande)));
        BouclerEssai();
    }
    AgrandirParSonMenu(sous);
    InstallerEspionCanvas(nullptr);
    ASSERT_TRUE(sous->isMaximized());
    for (const auto& [nom, diagramme] : {std::pair{"speeds", theme->ImageVitesses}, {"equivalences", theme->ImageDeclLong}}) {
        ASSERT_TRUE(diagramme->isVisible());
        auto s = vue.surfaces.find(std::make_tuple(static_cast<const TCanvas*>(&diagramme->Canvas()), 0, 0));
        ASSERT_NE(s, vue.surfaces.end());
        EXPECT_FALSE(s->second.textes.empty());
        const QImage& image = diagramme->Picture();
        for (const Encre& e : s->second.textes) {
            bool encre = false;
            const QRect boite = e.boite & image.rect();
            for (int y = boite.top(); y <= boite.bottom() && !encre; ++y)
                for (int x = boite.left(); x <= boite.right() && !encre; ++x)
                    encre = (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            if (!encre)
                rapport << nom << " " << image.width() << "x" << image.height() << ": \"" << e.texte.toStdString()
                        << "\" drawn at " << e.boite.x() << "," << e.boite.y() << " is not in the picture\n";
        }
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// "Fichier › Chrono" at 1366 x 768: the chart of the moment opens with its prenatal degrees' table
// laid out, then the clock's box takes its corner over the chart, where the table stood. The table
// gives way to the box (neither hides the other) and no text of the chart in view lies under
// either: as the command leaves the window (the scroll area's own layout, which comes later, lays
// the tables out again only by chance of its scroll bars), once the program has waited, and once
// the window is tiled by "Fenêtre › Mosaïque".
TEST_F(SurimpressionTables, ChronosClockBoxAndTheChartWindowsTablesKeepClearOfEachOtherAndOfTheLabels)
{
    std::ostringstream rapport;
    for (const int hauteurZone : {728, 768}) {
        ChargerSurLePortable({"Paris 1984", &Paris1984, false}, hauteurZone);
        Observation vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        emit f->menuBar()->findChild<QMenu*>("&Fichier")->aboutToShow();
        QAction* chrono = f->Action("Chrono1Click");
        ASSERT_TRUE(chrono && chrono->isEnabled());
        chrono->trigger();
        for (const std::string etat : {"as the command returns", "shown", "tiled"}) {
            if (etat == "shown") BouclerEssai();
            if (etat == "tiled") {
                f->Action("Cascade1Click")->trigger();
                BouclerEssai();
            }
            QMdiSubWindow* sous = f->ZoneMdi()->activeSubWindow();
            ASSERT_NE(sous, nullptr);
            auto* theme = sous->findChild<TFormAffSmpl*>();
            ASSERT_NE(theme, nullptr);
            ASSERT_TRUE(theme->PanelPendule->isVisible());
            ASSERT_TRUE(theme->GridPassion->isVisible());
            const QRect horloge = theme->PanelPendule->geometry();
            for (QWidget* p : theme->Panneaux())
                if (p->isVisible() && p->geometry().intersects(horloge))
                    rapport << hauteurZone << ", " << etat << ": " << p->metaObject()->className() << " at "
                            << Arrondir(QRectF(p->geometry())) << " over the clock at " << Arrondir(QRectF(horloge))
                            << "\n";
            for (const std::string& c : TextesSousControles(*theme, vue))
                rapport << hauteurZone << ", " << etat << ": " << c << "\n";
        }
        InstallerEspionCanvas(nullptr);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
}  // namespace surimpression
