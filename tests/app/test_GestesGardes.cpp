// Gestures whose action fails halfway, pressed as a user presses them: a menu item of the domitude
// wheel clicked on its menu bar, the planet selection's "OK", a click on the cosmogram's dial,
// Enter in its date and a town its atlas hands it, a click on the cartography's regional map, the
// cartography's keys and right click that draw a map (F5 as the regions' "OK", a region's letter,
// the world map drawn again), its menus that turn a mode and draw (the eclipses, the parans, the
// zone, the method, local space, the lines), its world map's page, its planets' "OK", its parans'
// "Calculer" and "Atlas" and the town the atlas hands the parans, a click on the relocation map's
// planisphere, a phase clicked in the soli-lunar table, and the slide show's chart file
// double-clicked and its next chart by its button and its key. Each failure (an allocation at the
// library's door or at any request to the library, one as the cosmogram fills its tree, or one as
// the map, chart, panel or window drawn is shown, or a panel hidden) gives one French box at once,
// from the action's own guard, not later from the application's; the window shows what it showed,
// pictures, menus and the frame a map is read in included; nothing leaves the gesture; and the
// same gesture then goes through, to where it would have gone had it never failed.
#include <gtest/gtest.h>

#include "app/BtnClr.h"
#include "app/Main.h"
#include "app/Preferences.h"
#include "core/ActionProtegee.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Varglob.h"
#include "platform/Image.h"
#include "data/Atlas.h"
#include "data/ConsultAtlas.h"
#include "data/Diaporama.h"
#include "data/FichiersThemes.h"
#include "techniques/localspace/Cartog.h"
#include "techniques/localspace/Reloc_plani.h"
#include "techniques/points/Cosmogram.h"
#include "techniques/returns/SolLune.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/AtlasEssai.h"
#include "tests/support/ClicsControles.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/EchecAuRangEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/MessagesEssai.h"
#include "tests/support/TextesGrilles.h"
#include "tests/support/ThemeEssai.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QTest>

#include <functional>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace {

// What a window shows: its visible parts with their place and whether they take input, its
// fields, labels, lists' choices, ticks, menu items' names and ticks, and its pictures. A window it
// opened (an atlas) shows itself apart.
struct TVueGesteGarde {
    std::vector<std::string> textes;
    std::vector<QImage> images;
    bool operator==(const TVueGesteGarde&) const = default;
};

TVueGesteGarde VueGesteGarde(QWidget* w)
{
    TVueGesteGarde v;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(w) || c->window() != w) continue;
        const QRect g = c->geometry();
        std::string t = c->metaObject()->className() + (" " + std::to_string(g.x()) + "," + std::to_string(g.y())) +
                        (c->isEnabled() ? "" : " disabled");
        if (auto* l = qobject_cast<QLineEdit*>(c)) t += " " + l->text().toStdString();
        else if (auto* e = qobject_cast<QLabel*>(c)) t += " " + e->text().toStdString();
        else if (auto* b = qobject_cast<QAbstractButton*>(c)) t += " " + b->text().toStdString() + (b->isChecked() ? " 1" : " 0");
        else if (auto* liste = qobject_cast<QComboBox*>(c)) t += " " + liste->currentText().toStdString();
        else if (auto* i = qobject_cast<TImage*>(c)) v.images.push_back(i->Picture());
        v.textes.push_back(t);
    }
    for (QAction* a : w->findChildren<QAction*>()) {
        auto* proprietaire = qobject_cast<QWidget*>(a->parent());
        if (proprietaire && proprietaire->window() != w) continue;
        v.textes.push_back("menu " + a->text().toStdString() + (a->isChecked() ? " 1" : ""));
    }
    return v;
}

class GestesGardes : public TBalayageFenetresEssai {
protected:
    GestesGardes() : TBalayageFenetresEssai("gestes-gardes") {}
    void SetUp() override
    {
        TBalayageFenetresEssai::SetUp();
        if (HasFatalFailure()) return;
        theme = OuvrirThemeEssai(*f, FicheDurandParis1984());
        ASSERT_NE(theme, nullptr);
        EffacerMessagesEnregistres();
    }
    void TearDown() override
    {
        RetirerEchecsEssai();
        QCoreApplication::sendPostedEvents();
        FermerFenetresAjoutees(depart);
        TBalayageFenetresEssai::TearDown();
    }
    // The one window the first command naming `classe` opens.
    QWidget* Ouvrir(const std::string& classe)
    {
        std::set<QWidget*> connues;
        for (QWidget* x : QApplication::topLevelWidgets()) connues.insert(x);
        ExecuterCommandeDeClasse(f->Hote(), classe);
        TournerBoucleEssai();
        const std::vector<QWidget*> nouvelles = NouvellesFenetres(connues);
        return nouvelles.size() == 1 ? nouvelles.front() : nullptr;
    }

    QPointer<QWidget> theme;
};

// A menu bar's item clicked where the bar shows it.
void CliquerMenuGesteGarde(QWidget* w, const QString& texte)
{
    QAction* a = ActionFenetre(w, texte);
    ASSERT_NE(a, nullptr) << texte.toStdString();
    QMenuBar* barre = w->findChild<QMenuBar*>();
    ASSERT_NE(barre, nullptr);
    const QRect r = barre->actionGeometry(a);
    ASSERT_FALSE(r.isEmpty()) << texte.toStdString();
    ASSERT_TRUE(barre->rect().contains(r)) << texte.toStdString() << " lies in the bar's extension";
    QTest::mouseClick(barre, Qt::LeftButton, {}, r.center());
}

// A click on a picture where the mouse was moved first.
void CliquerImageGesteGarde(TImage* image, QPoint p)
{
    BougerSourisSur(image, p);
    QTest::mouseClick(image, Qt::LeftButton, {}, p);
}

// The cartography's map shown: the regional one once a region is chosen.
TImage* CarteRegionaleGesteGarde(QWidget* w)
{
    for (TImage* i : w->findChildren<TImage*>())
        if (i->isVisibleTo(w) && i->width() > 200) return i;
    return nullptr;
}

// A place of the relocation map's planisphere, in Europe's latitudes: a click there relocates.
QPoint PlanisphereGesteGarde(QWidget* w)
{
    TImage* carte = static_cast<TFormRelocPlani*>(w)->Image1;
    return {carte->width() / 2, carte->height() / 3};
}

// The first showing (or hiding) of the part it watches fails as an allocation does: the event a
// drawing action sends as it shows its map or a panel, or hides the panel it is done with; or,
// watching the application, the first showing of a window of the class `classe` opens.
class TMontreeEchoueGesteGarde : public QObject {
public:
    bool arme = false, echoue = false;
    QEvent::Type genre = QEvent::Show;
    const char* classe = nullptr;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (!arme || e->type() != genre || (classe && !objet->inherits(classe))) return false;
        arme = false;
        echoue = true;
        throw std::bad_alloc();
    }
};

// The atlas a window opened, open on view; nullptr when none is.
TFormConsultAtlas* AtlasOuvertGesteGarde(QWidget* w)
{
    for (TFormConsultAtlas* a : w->findChildren<TFormConsultAtlas*>())
        if (a->isVisible()) return a;
    return nullptr;
}

// An atlas of one country and one town, Lyon, in the program's folder.
void AtlasLyonGesteGarde()
{
    const TFicheVille lyon{"Lyon", "Rhône", "45.45", "4.51", "FR", "Europe/Paris", "LYON"};
    ASSERT_TRUE(EcrireAtlasEssai(RepertoireProgramme + "France.cty", {lyon}));
}

// The atlas opened from the window's button, its country chosen and its first town clicked: left
// open on the town.
void VilleAtlasGesteGarde(QWidget* w, QAbstractButton* bouton)
{
    QTest::mouseClick(bouton, Qt::LeftButton);
    TournerBoucleEssai();
    TFormConsultAtlas* atlas = AtlasOuvertGesteGarde(w);
    ASSERT_NE(atlas, nullptr);
    ASSERT_GT(atlas->FileListBoxDB->count(), 0);
    ASSERT_TRUE(CliquerElementListe(atlas->FileListBoxDB, atlas->FileListBoxDB->item(0)->text()));
    CliquerCellule(atlas->GridAtlas, 0, 0);
}

// The open atlas's "Ok": the town reaches the window as its own action, a call queued to it.
void RemettreVilleGesteGarde(QWidget* w)
{
    TFormConsultAtlas* atlas = AtlasOuvertGesteGarde(w);
    ASSERT_NE(atlas, nullptr);
    QTest::mouseClick(atlas->BtnCloseAtlas, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(w, QEvent::MetaCall);
}

// The cartography as it shows itself, and the mode its map is drawn again in at the window's next
// size.
TVueGesteGarde VueModeGesteGarde(QWidget* w)
{
    TVueGesteGarde v = VueGesteGarde(w);
    v.textes.push_back(static_cast<TFormCartog*>(w)->Etat.ModeEspaceLocal ? "local space" : "lines");
    return v;
}

// The cartography with its parans' list.
TVueGesteGarde VueParansGesteGarde(QWidget* w)
{
    TVueGesteGarde v = VueGesteGarde(w);
    for (const QString& t : TextesGrillesEssai(*static_cast<TFormCartog*>(w)->PanelParans)) v.textes.push_back(t.toStdString());
    return v;
}

// The cartography with the frame its regional map is read in: the place the coordinates' field
// gives under the mouse on that map, brought up by "P" when the world map lies over it (and the
// world map brought back).
TVueGesteGarde VueCadreRegionalGesteGarde(QWidget* w)
{
    auto* c = static_cast<TFormCartog*>(w);
    const bool dessous = c->Image2->isHidden();
    if (dessous) QTest::keyClick(w, Qt::Key_P, {});
    BougerSourisSur(c->Image2, c->Image2->rect().center() + QPoint(37, 23));
    const std::string lieu = c->EditCoord->text().toStdString();
    if (dessous) QTest::keyClick(w, Qt::Key_P, {});
    TVueGesteGarde v = VueGesteGarde(w);
    v.textes.push_back("under the mouse on the regional map " + lieu);
    return v;
}

// The cartography with the selection of bodies its file keeps for the next maps.
TVueGesteGarde VueSelectionGesteGarde(QWidget* w)
{
    TVueGesteGarde v = VueGesteGarde(w);
    std::vector<std::string> lignes;
    LireFichierTexte(RepertoireProgramme + "SetOfPlanetesCarto.def", lignes);
    for (const std::string& l : lignes) v.textes.push_back("selection " + l);
    return v;
}

// One gesture: the window its command opens (none: the main window's panel), what is done before
// it, the gesture, the failure planted as it starts (true once the gesture met it), and the part
// of the program it must leave as it found it.
struct TGesteGarde {
    const char* nom;
    const char* classe;
    std::function<void(QWidget*)> preparer;
    std::function<void(QWidget*)> presser;
    std::function<std::function<bool()>(QWidget*)> poser;
    std::function<TVueGesteGarde(QWidget*)> lire;
    // Where the gesture pressed again must lead, when what it failed on could lead elsewhere.
    std::function<void(QWidget*)> ensuite = nullptr;
};

// The slide show's list of chart files opened on a file of two charts.
void ListeDiaporamaGesteGarde(QWidget* w)
{
    ASSERT_TRUE(EcrireFichesThemes(RepertoireProgramme + "Deux.thz", {FicheDurandParis1984(), FicheLyon1985()}));
    QTest::mouseClick(static_cast<TFormDiaporama*>(w)->BtnOuvrir, Qt::LeftButton);
}

// The file's name double-clicked in the slide show's list.
void FichierDiaporamaGesteGarde(QWidget* w)
{
    ASSERT_TRUE(CliquerElementListe(static_cast<TFormDiaporama*>(w)->FileListBox1, QStringLiteral("Deux.thz"), true));
}

// The slide show on that file's first chart, chosen as a user does.
void DiaporamaGesteGarde(QWidget* w)
{
    ListeDiaporamaGesteGarde(w);
    FichierDiaporamaGesteGarde(w);
    ASSERT_EQ(static_cast<TFormDiaporama*>(w)->LabEditNum->text(), QStringLiteral("1"));
}

// The slide show on the file's second chart.
void DeuxiemeDiaporamaGesteGarde(QWidget* w)
{
    EXPECT_EQ(static_cast<TFormDiaporama*>(w)->LabEditNum->text(), QStringLiteral("2"));
}

TEST_F(GestesGardes, AGestureFailingHalfwayGivesOneBoxAtOnceAndLeavesTheWindowAsItWas)
{
    const auto porte = [](QWidget*) -> std::function<bool()> {
        PoserEchecEssai(GenreEchecEssai::AllocationPorte, 1);
        return [] { return EssaiPorteEphemeride == nullptr; };
    };
    QMetaObject::Connection arbre[2];
    bool arbreEchoue = false;
    TMontreeEchoueGesteGarde montree;
    // Any request to the library fails: the eclipses' search, which asks no position.
    const auto demande = [](QWidget*) -> std::function<bool()> {
        PoserEchecEssai(GenreEchecEssai::AllocationDemande, 1);
        return [] { return EssaiDemandeBibliotheque == nullptr; };
    };
    // The showing of the part the gesture draws or places fails: the regional map that takes the
    // world map's place or the world map the regional one's, the relocated chart beside the
    // planisphere, the parans' panel; or the hiding of the panel the gesture is done with.
    const auto echecMontree = [&montree](QWidget* (*partie)(QWidget*), QEvent::Type genre = QEvent::Show) {
        return [&montree, partie, genre](QWidget* w) -> std::function<bool()> {
            partie(w)->removeEventFilter(&montree);
            partie(w)->installEventFilter(&montree);
            montree.genre = genre;
            montree.classe = nullptr;
            montree.arme = true;
            montree.echoue = false;
            return [&montree] { return montree.echoue; };
        };
    };
    const auto regionMontree = echecMontree([](QWidget* w) -> QWidget* { return static_cast<TFormCartog*>(w)->Image2; });
    const auto mondeMontre = echecMontree([](QWidget* w) -> QWidget* { return static_cast<TFormCartog*>(w)->Image1; });
    const auto paransMontres =
        echecMontree([](QWidget* w) -> QWidget* { return static_cast<TFormCartog*>(w)->PanelParans; });
    // The atlas a gesture opens fails as it is shown.
    const auto atlasMontre = [&montree](QWidget*) -> std::function<bool()> {
        qApp->installEventFilter(&montree);
        montree.genre = QEvent::Show;
        montree.classe = "TFormConsultAtlas";
        montree.arme = true;
        montree.echoue = false;
        return [&montree] { return montree.echoue; };
    };
    const std::vector<TGesteGarde> gestes = {
        {"domitude wheel, Cacher Zodiaque", "TFormDomitude",
         [](QWidget* w) {
             CliquerMenuGesteGarde(w, QStringLiteral("Montrer Zodiaque"));
             ASSERT_NE(ActionFenetre(w, QStringLiteral("Cacher Zodiaque")), nullptr);
         },
         [](QWidget* w) { CliquerMenuGesteGarde(w, QStringLiteral("Cacher Zodiaque")); }, porte, VueGesteGarde},
        {"cosmogram, a click beyond the rings", "TFormCosmo", [](QWidget*) {},
         [](QWidget* w) { CliquerImageGesteGarde(static_cast<TFormCosmo*>(w)->Image1, QPoint(4, 4)); },
         [&arbre, &arbreEchoue](QWidget* w) -> std::function<bool()> {
             // The tree's rows as they are filled: the first change fails as an allocation does.
             QAbstractItemModel* m = static_cast<TFormCosmo*>(w)->GridArbre->model();
             arbreEchoue = false;
             const auto echouer = [&arbre, &arbreEchoue] {
                 for (QMetaObject::Connection& c : arbre) QObject::disconnect(c);
                 arbreEchoue = true;
                 throw std::bad_alloc();
             };
             arbre[0] = QObject::connect(m, &QAbstractItemModel::dataChanged, echouer);
             arbre[1] = QObject::connect(m, &QAbstractItemModel::rowsInserted, echouer);
             return [&arbreEchoue] { return arbreEchoue; };
         },
         [](QWidget* w) {
             auto* c = static_cast<TFormCosmo*>(w);
             TVueGesteGarde v = VueGesteGarde(w);
             v.textes.push_back("pointer " + std::to_string(c->PointChoisi) + " " + std::to_string(c->AngleLibre));
             return v;
         }},
        {"cosmogram, Enter in its date field", "TFormCosmo", [](QWidget*) {},
         [](QWidget* w) { QTest::keyClick(static_cast<TFormCosmo*>(w)->MaskEditDate, Qt::Key_Return, {}); }, porte,
         VueGesteGarde},
        {"cosmogram, a town handed by the atlas it opened", "TFormCosmo", [](QWidget*) { AtlasLyonGesteGarde(); },
         [](QWidget* w) {
             VilleAtlasGesteGarde(w, static_cast<TFormCosmo*>(w)->BtnOuvrirAtlasLocal);
             RemettreVilleGesteGarde(w);
         },
         porte, VueGesteGarde},
        {"cartography, a click on the regional map", "TFormCartog",
         [](QWidget* w) {
             // Europe's map, the mouse over its middle (the field of the place under it follows).
             QTest::keyClick(w, Qt::Key_E, {});
             TImage* carte = CarteRegionaleGesteGarde(w);
             ASSERT_NE(carte, nullptr);
             BougerSourisSur(carte, carte->rect().center());
         },
         [](QWidget* w) {
             TImage* carte = CarteRegionaleGesteGarde(w);
             QTest::mouseClick(carte, Qt::LeftButton, {}, carte->rect().center());
         },
         porte, VueGesteGarde},
        {"cartography, F5 on the regions' chooser", "TFormCartog",
         [](QWidget* w) {
             // Africa's map drawn by its key and left under the world map that "P" brings back;
             // the chooser shown from its menu item, Europe chosen on its round.
             QTest::keyClick(w, Qt::Key_A, {});
             QTest::keyClick(w, Qt::Key_P, {});
             ASSERT_TRUE(static_cast<TFormCartog*>(w)->Image2->isHidden());
             CliquerMenuGesteGarde(w, QString::fromUtf8("Carte détaillée"));
             QButtonGroup* regions = static_cast<TFormCartog*>(w)->RadioGroupSecteur;
             CliquerBoutonRadio(static_cast<QRadioButton*>(regions->button(4)));
             ASSERT_EQ(regions->checkedId(), 4);
         },
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_F5, {}); }, regionMontree, VueCadreRegionalGesteGarde},
        {"cartography, a region's key on the world map", "TFormCartog", [](QWidget*) {},
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_A, {}); }, regionMontree,
         [](QWidget* w) {
             // The chooser is hidden: the region it holds is read apart.
             TVueGesteGarde v = VueGesteGarde(w);
             v.textes.push_back("region " + std::to_string(static_cast<TFormCartog*>(w)->RadioGroupSecteur->checkedId()));
             return v;
         }},
        {"cartography, a right click on the world map", "TFormCartog",
         [](QWidget* w) { CliquerMenuGesteGarde(w, QStringLiteral("Espace local")); },
         [](QWidget* w) {
             TImage* carte = CarteRegionaleGesteGarde(w);
             QTest::mouseClick(carte, Qt::RightButton, {}, carte->rect().center());
         },
         porte, VueModeGesteGarde},
        {"cartography, Dessiner éclipses", "TFormCartog", [](QWidget*) {},
         [](QWidget* w) { CliquerMenuGesteGarde(w, QString::fromUtf8("Dessiner éclipses")); }, demande,
         [](QWidget* w) {
             // Whether the map drawn again at the window's next size has the paths.
             TVueGesteGarde v = VueGesteGarde(w);
             v.textes.push_back(static_cast<TFormCartog*>(w)->Etat.AvecEclipses ? "eclipses" : "no eclipses");
             return v;
         }},
        // The maps' "Parans" and "Montrer Zone" lie beyond the bar's width, in its extension's list.
        {"cartography, the world map printed with its eclipses over a regional map", "TFormCartog",
         [](QWidget* w) {
             CliquerMenuGesteGarde(w, QString::fromUtf8("Dessiner éclipses"));
             ASSERT_NE(ActionFenetre(w, QString::fromUtf8("Effacer éclipses")), nullptr);
             QTest::keyClick(w, Qt::Key_E, {});
         },
         [](QWidget* w) { ASSERT_TRUE(ChoisirCommandeFenetre(w, QStringLiteral("Carte globale"))); }, demande,
         VueGesteGarde},
        {"cartography, Parans over the zone shown", "TFormCartog",
         [](QWidget* w) {
             ASSERT_TRUE(ChoisirCommandeFenetre(w, QStringLiteral("Montrer Zone")));
             ASSERT_NE(ActionFenetre(w, QStringLiteral("Cacher Zone")), nullptr);
         },
         [](QWidget* w) { ASSERT_TRUE(ChoisirCommandeFenetre(w, QStringLiteral("Parans"))); }, porte, VueParansGesteGarde},
        {"cartography, Montrer Zone with the parans' panel closed", "TFormCartog",
         [](QWidget* w) {
             auto* c = static_cast<TFormCartog*>(w);
             ASSERT_TRUE(CliquerBoutonVisible(c->BtnClosePanelParan));
             ASSERT_TRUE(c->PanelParans->isHidden());
         },
         [](QWidget* w) { ASSERT_TRUE(ChoisirCommandeFenetre(w, QStringLiteral("Montrer Zone"))); }, paransMontres,
         VueParansGesteGarde},
        {"cartography, the parans' Calculer on a narrower band", "TFormCartog",
         [](QWidget* w) { ASSERT_TRUE(ChoisirAuClavier(static_cast<TFormCartog*>(w)->ComboBoxOrbe, 2)); },
         [](QWidget* w) { ASSERT_TRUE(CliquerBoutonVisible(static_cast<TFormCartog*>(w)->SpeedBtnCalculParans)); },
         porte, VueParansGesteGarde},
        {"cartography, the parans' Calculer restricted to a body", "TFormCartog",
         [](QWidget* w) {
             auto* c = static_cast<TFormCartog*>(w);
             ASSERT_TRUE(ChoisirAuClavier(c->ComboBoxOrbe, 2));
             CliquerCase(c->CheckBoxRestreindre);
             ASSERT_TRUE(c->CheckBoxRestreindre->isChecked());
         },
         [](QWidget* w) { ASSERT_TRUE(CliquerBoutonVisible(static_cast<TFormCartog*>(w)->SpeedBtnCalculParans)); },
         porte, VueParansGesteGarde},
        {"cartography, a town handed by the atlas for the parans", "TFormCartog",
         [](QWidget* w) {
             AtlasLyonGesteGarde();
             VilleAtlasGesteGarde(w, static_cast<TFormCartog*>(w)->SpeedButtonAtlas);
         },
         [](QWidget* w) {
             // Pressed again, the atlas its "Ok" closed is opened again first.
             if (!AtlasOuvertGesteGarde(w)) VilleAtlasGesteGarde(w, static_cast<TFormCartog*>(w)->SpeedButtonAtlas);
             RemettreVilleGesteGarde(w);
         },
         paransMontres, VueParansGesteGarde},
        {"cartography, the parans' Atlas over the zone shown", "TFormCartog",
         [](QWidget* w) {
             AtlasLyonGesteGarde();
             ASSERT_TRUE(ChoisirCommandeFenetre(w, QStringLiteral("Montrer Zone")));
             ASSERT_NE(ActionFenetre(w, QStringLiteral("Cacher Zone")), nullptr);
         },
         [](QWidget* w) { ASSERT_TRUE(CliquerBoutonVisible(static_cast<TFormCartog*>(w)->SpeedButtonAtlas)); },
         atlasMontre, VueParansGesteGarde},
        {"cartography, Longitudes écliptiques over a regional map", "TFormCartog",
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_E, {}); },
         [](QWidget* w) { ASSERT_TRUE(ChoisirCommandeFenetre(w, QString::fromUtf8("Longitudes écliptiques"))); },
         mondeMontre, VueGesteGarde},
        {"cartography, Espace local over a regional map", "TFormCartog",
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_E, {}); },
         [](QWidget* w) { CliquerMenuGesteGarde(w, QStringLiteral("Espace local")); }, mondeMontre, VueModeGesteGarde},
        {"cartography, ACG over a regional map in local space", "TFormCartog",
         [](QWidget* w) {
             // The parans' panel, which local space hides, shown again from "Afficher liste" (in
             // the bar's extension) over the world map, then Europe's map drawn under it.
             CliquerMenuGesteGarde(w, QStringLiteral("Espace local"));
             ASSERT_TRUE(ChoisirCommandeFenetre(w, QStringLiteral("Afficher liste")));
             ASSERT_TRUE(static_cast<TFormCartog*>(w)->PanelParans->isVisible());
             QTest::keyClick(w, Qt::Key_E, {});
         },
         [](QWidget* w) { CliquerMenuGesteGarde(w, QStringLiteral("ACG")); }, mondeMontre, VueModeGesteGarde},
        // Last of the cartography's: the selection it writes is the next maps'.
        {"cartography, the planets' OK", "TFormCartog",
         [](QWidget* w) {
             CliquerMenuGesteGarde(w, QString::fromUtf8("Planètes et astéroïdes"));
             ASSERT_TRUE(CliquerBoutonVisible(static_cast<TFormCartog*>(w)->BtnToutSelectionner));
         },
         [](QWidget* w) { ASSERT_TRUE(CliquerBoutonVisible(static_cast<TFormCartog*>(w)->BitBtnAster)); },
         echecMontree([](QWidget* w) -> QWidget* { return static_cast<TFormCartog*>(w)->PanelAster; }, QEvent::Hide),
         VueSelectionGesteGarde},
        {"relocation map, a click on the planisphere", "TFormRelocPlani",
         [](QWidget* w) { BougerSourisSur(static_cast<TFormRelocPlani*>(w)->Image1, PlanisphereGesteGarde(w)); },
         [](QWidget* w) {
             QTest::mouseClick(static_cast<TFormRelocPlani*>(w)->Image1, Qt::LeftButton, {}, PlanisphereGesteGarde(w));
         },
         porte, VueGesteGarde},
        {"relocation map, a click whose chart fails to show", "TFormRelocPlani",
         [](QWidget* w) { BougerSourisSur(static_cast<TFormRelocPlani*>(w)->Image1, PlanisphereGesteGarde(w)); },
         [](QWidget* w) {
             QTest::mouseClick(static_cast<TFormRelocPlani*>(w)->Image1, Qt::LeftButton, {}, PlanisphereGesteGarde(w));
         },
         echecMontree([](QWidget* w) -> QWidget* { return static_cast<TFormRelocPlani*>(w)->Image2; }), VueGesteGarde},
        {"soli-lunar disc, a phase of its table clicked", "TFormSoliLune", [](QWidget*) {},
         [](QWidget* w) { CliquerCellule(static_cast<TFormSoliLune*>(w)->GridPhases, 2, 1); }, porte,
         [](QWidget* w) {
             TVueGesteGarde v = VueGesteGarde(w);
             // Its tables: the quarter phases of the cycle shown.
             for (const QString& t : TextesGrillesEssai(*w)) v.textes.push_back(t.toStdString());
             return v;
         }},
        {"slide show, a chart file double-clicked", "TFormDiaporama", ListeDiaporamaGesteGarde,
         FichierDiaporamaGesteGarde, porte, VueGesteGarde},
        {"slide show, its key for the next chart", "TFormDiaporama", DiaporamaGesteGarde,
         [](QWidget* w) { QTest::keyClick(static_cast<TFormDiaporama*>(w)->LabEditNum, Qt::Key_S, {}); }, porte,
         VueGesteGarde, DeuxiemeDiaporamaGesteGarde},
        {"slide show, Suivant", "TFormDiaporama", DiaporamaGesteGarde,
         [](QWidget* w) { QTest::mouseClick(static_cast<TFormDiaporama*>(w)->BtnSuivant, Qt::LeftButton); }, porte,
         VueGesteGarde, DeuxiemeDiaporamaGesteGarde},
        {"planet selection, OK", nullptr,
         [this](QWidget*) {
             f->Action("SelectionDePlanetes1Click")->trigger();
             TournerBoucleEssai();
             TPanelSelectionPlanetes* p = PanelSelectionPlanetes();
             ASSERT_TRUE(p && p->isVisible());
             CliquerCase(p->RadioGroupJeuPL->button(0));
         },
         [](QWidget*) { QTest::mouseClick(PanelSelectionPlanetes()->BitBtn2, Qt::LeftButton); }, porte,
         [this](QWidget*) {
             TVueGesteGarde v = VueGesteGarde(PanelSelectionPlanetes());
             v.textes.push_back(PanelSelectionPlanetes()->isVisible() ? "panel shown" : "panel hidden");
             v.textes.push_back("points " + PointsAffiches.to_string());
             const TVueGesteGarde t = VueGesteGarde(theme);
             v.images.insert(v.images.end(), t.images.begin(), t.images.end());
             return v;
         }},
    };
    for (const TGesteGarde& g : gestes) {
        SCOPED_TRACE(g.nom);
        FermerFenetresAjoutees(depart);
        QPointer<QWidget> w = g.classe ? Ouvrir(g.classe) : theme.data();
        ASSERT_TRUE(w) << ::testing::PrintToString(TextesMessages());
        g.preparer(w);
        if (HasFatalFailure()) return;
        TournerBoucleEssai();
        EffacerMessagesEnregistres();
        const TVueGesteGarde avant = g.lire(w);
        const std::function<bool()> atteint = g.poser(w);
        bool echappee = false;
        try {
            g.presser(w);
        } catch (...) {
            echappee = true;
        }
        EXPECT_TRUE(atteint()) << "the gesture never met the failure";
        RetirerEchecsEssai();
        for (QMetaObject::Connection& c : arbre) QObject::disconnect(c);
        montree.arme = false;
        qApp->removeEventFilter(&montree);
        EXPECT_FALSE(echappee) << "the failure left the gesture";
        EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante}) << "not one box at once";
        ASSERT_TRUE(w);
        EXPECT_TRUE(g.lire(w) == avant) << "the window shows a change";
        // The box the application would show for a failure let through comes at the next turn.
        TournerBoucleEssai();
        EXPECT_EQ(TextesErreurs().size(), 1u) << "a second box";
        EffacerMessagesEnregistres();
        g.presser(w);
        TournerBoucleEssai();
        EXPECT_EQ(TextesErreurs(), std::vector<std::string>{}) << "the gesture no longer goes through";
        if (w && g.classe) {
            EXPECT_FALSE(g.lire(w) == avant) << "the gesture changed nothing";
            if (g.ensuite) g.ensuite(w);
        }
    }
}

}  // namespace
