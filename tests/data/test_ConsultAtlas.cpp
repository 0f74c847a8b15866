// The atlas window's hand-over and the zone-map pictures.
#include "VespraChemins.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <unistd.h>

#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "data/Carte.h"
#include "data/ConsultAtlas.h"
#include "data/EnterData.h"
#include "support/DossierProgrammeEssai.h"
#include "techniques/returns/DataRS.h"
#include "platform/Bureau.h"
#include "tests/support/AtlasEssai.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/FenetreModale.h"
#include "tests/support/FenetrePretee.h"

namespace fs = std::filesystem;

namespace {

TFicheVille Ville(const std::string& nom, const std::string& cle, const std::string& lat, const std::string& lon)
{
    return {nom, "Région", lat, lon, "FR", "Europe/Paris", cle};
}

class AtlasFenetre : public ::testing::Test {
protected:
    fs::path dossier;
    std::string repertoireAvant;
    TFormConsultAtlas* fenetre = nullptr;

    void SetUp() override
    {
        ReinitialiserEtat();
        repertoireAvant = RepertoireProgramme;
        // A folder of the test's own: the country chosen in an earlier test's lists is not its own.
        dossier = NouveauDossierEssai("atlas");
        RepertoireProgramme = dossier.string() + "/";
        EffacerMessagesEnregistres();
        // 40 towns AAA00 .. AAA39 in key order, and a second country.
        std::vector<TFicheVille> alpha;
        for (int i = 0; i < 40; ++i) {
            char nom[8];
            std::snprintf(nom, sizeof nom, "AAA%02d", i);
            alpha.push_back(Ville(std::string("  ") + nom + " ", nom, "45.30", "-1.15"));
        }
        ASSERT_TRUE(EcrireAtlasEssai(dossier / "Alpha.cty", alpha));
        ASSERT_TRUE(EcrireAtlasEssai(dossier / "Suisse.cty", {Ville("Zurich", "ZURICH", "47.22", "8.33")}));
    }
    void TearDown() override
    {
        delete fenetre;
        RepertoireProgramme = repertoireAvant;
        EffacerMessagesEnregistres();
        fs::remove_all(dossier);
    }
    TFormConsultAtlas* Ouvrir()
    {
        fenetre = CreerFenetrePretee<TFormConsultAtlas>();
        fenetre->setAttribute(Qt::WA_DeleteOnClose, false);
        return fenetre;
    }
    // Opened and shown, as the user sees it before clicking in it.
    void Montrer()
    {
        Ouvrir();
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre));
    }
    QString Cellule(int col, int row) const
    {
        const QTableWidgetItem* item = fenetre->GridAtlas->item(row, col);
        return item ? item->text() : QString();
    }
};

TEST_F(AtlasFenetre, OpensTheFirstCountryAndSearchesAroundTheMatch)
{
    Ouvrir();
    ASSERT_EQ(fenetre->FileListBoxDB->count(), 2);
    EXPECT_EQ(fenetre->EditPays->text(), "Alpha");
    EXPECT_EQ(Cellule(0, 0), "  AAA00 ");
    EXPECT_EQ(fenetre->GridAtlas->rowCount(), 16);

    fenetre->EditVilleCherchee->setText("aaa20");
    // The match sits about eight rows down.
    EXPECT_EQ(Cellule(0, 8).trimmed(), "AAA20");
    EXPECT_EQ(fenetre->ScrollBarAtlas->maximum(), 24);
    fenetre->EditVilleCherchee->setText("zzz");
    EXPECT_EQ(Cellule(0, 15).trimmed(), "AAA39");

    fenetre->ScrollBarAtlas->setValue(3);
    EXPECT_EQ(Cellule(0, 0).trimmed(), "AAA03");
}

TEST_F(AtlasFenetre, OnlyTheFirstColumnChoosesAndOkHandsTheTownOver)
{
    Montrer();
    CliquerCellule(fenetre->GridAtlas, 1, 2);
    EXPECT_EQ(fenetre->EditVille->text(), "");
    CliquerCellule(fenetre->GridAtlas, 1, 0);
    EXPECT_EQ(fenetre->EditVille->text(), "AAA01");
    EXPECT_EQ(fenetre->EditPays->text(), "Région ");
    EXPECT_EQ(fenetre->EditLatitude->text(), "45.30");
    EXPECT_EQ(fenetre->EditLongitude->text(), "-1.15");

    // "Ok": the town goes to its asker, and the window closes.
    QStringList recu;
    QObject::connect(fenetre, &TFormConsultAtlas::VilleRemise,
                     [&](const QString& v, const QString& lo, const QString& la, const QString& p) { recu = {v, lo, la, p}; });
    QTest::mouseClick(fenetre->BtnCloseAtlas, Qt::LeftButton);
    EXPECT_EQ(recu, (QStringList{"AAA01", "-1.15", "45.30", "Région "}));
    EXPECT_FALSE(fenetre->isVisible());
}

TEST_F(AtlasFenetre, IncompletePlaceWarnsAndClosesTheAtlasFile)
{
    Montrer();
    QTest::keyClicks(fenetre->EditVille, "Quelque part");
    QTest::mouseClick(fenetre->BtnCloseAtlas, Qt::LeftButton);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Veuillez sélmectionner une ville ");
    EXPECT_TRUE(fenetre->isVisible());
    // The atlas closed: searching does nothing until a country is chosen again.
    const QString avant = Cellule(0, 0);
    QTest::keyClicks(fenetre->EditVilleCherchee, "aaa30");
    EXPECT_EQ(Cellule(0, 0), avant);
    ASSERT_TRUE(CliquerElementListe(fenetre->FileListBoxDB, fenetre->FileListBoxDB->item(1)->text()));
    EXPECT_EQ(Cellule(0, 0), "Zurich");
}

TEST_F(AtlasFenetre, HandOverToTheAskingWindows)
{
    FicheCourante = {"Martin", "MARTIN", "15/06/1980", "13h00m00", "Paris", "48.52", "2.20", "1.00.00", "c"};
    QStringList recu;
    Montrer();
    int remises = 0;
    QObject::connect(fenetre, &TFormConsultAtlas::VilleRemise,
                     [&](const QString& v, const QString& lo, const QString& la, const QString& p) {
                         ++remises;
                         recu = {v, lo, la, p};
                     });
    ASSERT_TRUE(CliquerElementListe(fenetre->FileListBoxDB, fenetre->FileListBoxDB->item(1)->text()));
    CliquerCellule(fenetre->GridAtlas, 0, 0);
    QTest::mouseClick(fenetre->BtnCloseAtlas, Qt::LeftButton);
    EXPECT_EQ(remises, 1);
    EXPECT_EQ(recu, (QStringList{"Zurich", "8.33", "47.22", "Région "}));
}

TEST_F(AtlasFenetre, ZoneMapsSitAtTheBottomCentredAndShipForEveryRegion)
{
    // The shipped pictures, one per item of the entry window's list.
    for (uint8_t i = 0; i < 7; ++i) {
        const fs::path image = fs::path(VESPRA_TEST_FIXTURES).parent_path().parent_path() / "resources" /
                               NomFichierCarte(i);
        EXPECT_TRUE(fs::exists(image)) << image;
    }
    EXPECT_EQ(NomFichierCarte(5), "Europe.jpg");
    EXPECT_EQ(NomFichierCarte(7), "");

    QImage petite(300, 200, QImage::Format_RGB32);
    petite.fill(Qt::blue);
    ASSERT_TRUE(petite.save(QString::fromStdString((dossier / "Europe.jpg").string())));
    // Opened as the entry window opens it, the region's number handed over; read as it shows.
    const QRect ecran = QApplication::primaryScreen()->geometry();
    const QRect bureau = ZoneBureau();
    EXPECT_TRUE(TravaillerFenetreModale<TFormCarte>("TFormCarte", TOuvertureCarte{5}, [&](TFormCarte& carte) {
        EXPECT_EQ(carte.windowTitle(), "Régimes horaires");
        EXPECT_EQ(carte.size(), QSize(300, 200));
        EXPECT_EQ(carte.geometry().x(), (ecran.width() - 300) / 2);
        // At the bottom, its frame (the window manager's borders) still on the desktop.
        EXPECT_LE(carte.geometry().bottom(), bureau.bottom());
        EXPECT_GE(carte.geometry().bottom(), bureau.bottom() - 10);
    }));

    // A map taller than the desktop shows whole, in proportion, frame and title bar on screen.
    QImage haute(400, 2 * ecran.height(), QImage::Format_RGB32);
    haute.fill(Qt::green);
    ASSERT_TRUE(haute.save(QString::fromStdString((dossier / "Europe.jpg").string())));
    EXPECT_TRUE(TravaillerFenetreModale<TFormCarte>("TFormCarte", TOuvertureCarte{5}, [&](TFormCarte& carte) {
        EXPECT_TRUE(bureau.contains(carte.geometry().adjusted(-4, -24, 4, 4)));
        EXPECT_EQ(carte.Image1->size(), carte.size());
        EXPECT_NEAR(carte.width() * 2.0 * ecran.height() / carte.height(), 400, 2);
    }));

    // A missing picture reports the file and opens nothing.
    EXPECT_FALSE(TravaillerFenetreModale<TFormCarte>("TFormCarte", TOuvertureCarte{0}, [](TFormCarte&) {}));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("Afrique.jpg"), std::string::npos);

    ASSERT_TRUE(petite.save(QString::fromStdString((dossier / "Planisph.jpg").string())));
    auto* planisphere = CreerFenetrePretee<TFormDomiscop>();
    ASSERT_NE(planisphere, nullptr);
    planisphere->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(planisphere->windowTitle(), "    Planisphère et fuseaux horaires");
    // The screen, less the desktop's panels and the window's frame: "Fermer" stays on screen.
    EXPECT_TRUE(bureau.contains(planisphere->geometry().adjusted(-4, -24, 4, 4)));
    EXPECT_GE(planisphere->width(), bureau.width() - 20);
    EXPECT_GE(planisphere->height(), bureau.height() - 60);
    EXPECT_TRUE(planisphere->isVisible());
    // A click on the map makes it the active window again.
    QWidget autre;
    autre.show();
    autre.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &autre);
    QMouseEvent appui(QEvent::MouseButtonPress, QPointF(50, 50), planisphere->Image1->mapToGlobal(QPointF(50, 50)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(planisphere->Image1, &appui);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), planisphere);
    planisphere->BitBtnFermer->click();
    EXPECT_FALSE(planisphere->isVisible());
    delete planisphere;
}

// A country chosen with the keyboard opens as a click opens it: the arrows open the country they
// move to, Enter the country highlighted; the program's own choice of a row opens nothing.
TEST_F(AtlasFenetre, TheKeyboardOpensTheCountryItHighlights)
{
    Ouvrir();
    fenetre->show();
    QListWidget* pays = fenetre->FileListBoxDB;
    pays->setFocus();
    ASSERT_EQ(Cellule(0, 0), "  AAA00 ");
    QTest::keyClick(pays, Qt::Key_Down);
    EXPECT_EQ(pays->currentRow(), 1);
    EXPECT_EQ(Cellule(0, 0), "Zurich");
    QTest::keyClick(pays, Qt::Key_Up);
    EXPECT_EQ(Cellule(0, 0), "  AAA00 ");
    EXPECT_EQ(fenetre->EditPays->text(), "Alpha");

    pays->setCurrentRow(1);
    EXPECT_EQ(Cellule(0, 0), "  AAA00 ");
    QTest::keyClick(pays, Qt::Key_Return);
    EXPECT_EQ(Cellule(0, 0), "Zurich");
    // A click still opens the country clicked.
    const QRect premier = pays->visualItemRect(pays->item(0));
    QTest::mouseClick(pays->viewport(), Qt::LeftButton, {}, premier.center());
    EXPECT_EQ(Cellule(0, 0), "  AAA00 ");
}

// The planisphere is stretched to its window: every one-pixel vertical stroke of the picture
// (the bar of each "+" of the zone scale) is still ink on screen, so that "+1" never reads "-1".
TEST(ImageCarte, AShrunkMapLosesNoOnePixelStroke)
{
    constexpr int largeur = 1800, hauteur = 710;
    QImage carte(largeur, hauteur, QImage::Format_RGB32);
    carte.fill(Qt::white);
    // A short vertical bar in each column, the bars climbing in steps so they never touch.
    auto haut = [](int x) { return 10 + 5 * (x % 130); };
    for (int x = 0; x < largeur; ++x)
        for (int y = haut(x); y < haut(x) + 4; ++y) carte.setPixel(x, y, qRgb(0, 0, 0));
    TImageCarte image;
    image.Stretch = true;
    image.Picture = carte;
    image.resize(1366, 700);
    const QImage vue = image.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(vue.size(), QSize(1366, 700));
    int perdues = 0;
    for (int x = 0; x < largeur; ++x) {
        const int u = x * vue.width() / largeur;
        const int v = (haut(x) + 2) * vue.height() / hauteur;
        int encre = 255;
        for (int i = std::max(0, u - 1); i <= std::min(vue.width() - 1, u + 1); ++i)
            encre = std::min(encre, qGray(vue.pixel(i, v)));
        if (encre > 200) ++perdues;
    }
    EXPECT_EQ(perdues, 0);
}

// The country every atlas list opens on (the default place's, then the last one chosen), a country
// chosen with the keys, and what the entry window says of the atlas once a town is picked: seen
// in the three windows that browse the atlas, on the shipped atlas files.

class AtlasPays : public DossierProgrammeTest {
protected:
    AtlasPays() : DossierProgrammeTest("atlas-pays") {}
    void SetUp() override
    {
        DossierProgrammeTest::SetUp();
        racine_ = dossier;
        LierAtlasLivres();
    }
    void TearDown() override
    {
        dossier = racine_;
        DossierProgrammeTest::TearDown();
    }
    // The program started again on a fresh program folder inside the test's own: no country chosen
    // there yet, as the lists remember the last one only for the folder it was chosen in.
    void NouveauDossierAtlas()
    {
        dossier = racine_ / ("dossier" + std::to_string(++dossiers_));
        std::filesystem::create_directories(dossier);
        for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(VESPRA_RESOURCES_DIR))
            if (e.is_regular_file() && e.path().extension() != ".cty")
                std::filesystem::copy_file(e.path(), dossier / e.path().filename());
        LierAtlasLivres();
        RepertoireProgramme = dossier.string() + "/";
    }

private:
    // The shipped atlas, read in place.
    void LierAtlasLivres()
    {
        for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(VESPRA_RESOURCES_DIR))
            if (e.path().extension() == ".cty")
                std::filesystem::create_symlink(e.path(), dossier / e.path().filename());
    }
    std::filesystem::path racine_;
    int dossiers_ = 0;
};

// One of the windows with its list of countries, its country field and its grid of towns.
struct NavigateurAtlas {
    QWidget* fenetre;
    QListWidget* pays;
    QLineEdit* champPays;
    QTableWidget* villes;
};

template <class F>
NavigateurAtlas NavigateurDe(F& f)
{
    return {&f, f.FileListBoxDB, f.EditPays, f.GridAtlas};
}

QString PaysCourant(const NavigateurAtlas& n) { return n.pays->currentItem() ? n.pays->currentItem()->text() : QString(); }

// Each opened as its command opens it, through the registry, and worked while it is open: the
// entry window and the return data run modally, the atlas window does not.
struct GenreAtlas {
    const char* nom;
    std::function<void(const std::function<void(NavigateurAtlas&)>&)> travailler;
};

template <class F>
void TravaillerDialogueAtlas(const char* classe, const std::function<void(NavigateurAtlas&)>& travail)
{
    EXPECT_TRUE(TravaillerFenetreModale<F>(classe, std::any(), [&](F& f) {
        NavigateurAtlas n = NavigateurDe(f);
        travail(n);
    }));
}

const GenreAtlas GenresAtlas[] = {
    {"entry window", [](const auto& t) { TravaillerDialogueAtlas<TFormEnterData>("TFormEnterData", t); }},
    {"return data", [](const auto& t) { TravaillerDialogueAtlas<TFormDataRS>("TFormDataRS", t); }},
    {"atlas window",
     [](const auto& t) {
         std::unique_ptr<TFormConsultAtlas> f(CreerFenetrePretee<TFormConsultAtlas>());
         ASSERT_NE(f, nullptr);
         f->setAttribute(Qt::WA_DeleteOnClose, false);
         NavigateurAtlas n = NavigateurDe(*f);
         t(n);
     }},
};

// Every atlas opened on Afghanistan, the first file: it opens on the default place's country,
// and once a country is chosen (with the keys here), on that one in every atlas list but the
// entry window's, which opens on the atlas of the place it shows.
TEST_F(AtlasPays, ListsOpenOnTheDefaultPlacesCountryThenOnTheLastChosen)
{
    for (const GenreAtlas& g : GenresAtlas) {
        SCOPED_TRACE(g.nom);
        NouveauDossierAtlas();
        Ecrire("Vildef.def", {"Lyon", "France", "45.45", "4.51", "Europe/Paris"});
        std::string suivant;
        g.travailler([&](NavigateurAtlas& n) {
            ASSERT_GT(n.pays->count(), 100);
            EXPECT_EQ(PaysCourant(n), "France.cty");
            EXPECT_EQ(n.champPays->text(), "France");
            const QString premiere = n.villes->item(0, 0)->text();
            // A country chosen with the keys shows its own towns at once.
            n.fenetre->show();
            n.pays->setFocus();
            QTest::keyClick(n.pays, Qt::Key_Down);
            suivant = PaysDeFichierAtlas(PaysCourant(n).toStdString());
            EXPECT_NE(suivant, "France");
            EXPECT_EQ(n.champPays->text().toStdString(), suivant);
            EXPECT_NE(n.villes->item(0, 0)->text(), premiere);
        });
        for (const GenreAtlas& h : GenresAtlas) {
            SCOPED_TRACE(std::string("then ") + h.nom);
            h.travailler([&](NavigateurAtlas& n) {
                // The entry window shows a place, the default town: its atlas is that town's.
                const std::string attendu = &h == &GenresAtlas[0] ? "France" : suivant;
                EXPECT_EQ(PaysDeFichierAtlas(PaysCourant(n).toStdString()), attendu);
                EXPECT_EQ(n.champPays->text().toStdString(), attendu);
            });
        }
    }
    // Without a default place and before any choice, the first country.
    NouveauDossierAtlas();
    std::filesystem::remove(dossier / "Vildef.def");
    GenresAtlas[2].travailler([](NavigateurAtlas& n) { EXPECT_EQ(n.pays->currentRow(), 0); });
}

// A town picked in the entry window: "Atlas ouvert" still names the atlas open (it showed the
// town's region), and Luz-Saint-Sauveur's longitude reads "0.00" (it read "-0.00").
TEST_F(AtlasPays, PickingATownKeepsTheAtlasNameAndAZeroHasNoMinus)
{
    Ecrire("Vildef.def", {"Lyon", "France", "45.45", "4.51", "Europe/Paris"});
    EXPECT_TRUE(TravaillerFenetreModale<TFormEnterData>("TFormEnterData", std::any(), [](TFormEnterData& f) {
        ASSERT_EQ(f.EditPays->text(), "France");
        QTest::keyClicks(f.EditVilleCherchee, "luzsaint");
        int ligne = -1;
        for (int l = 0; l < f.GridAtlas->rowCount(); ++l)
            if (f.GridAtlas->item(l, 0) && f.GridAtlas->item(l, 0)->text() == "Luz-Saint-Sauveur") ligne = l;
        ASSERT_GE(ligne, 0);
        const QRect cellule = f.GridAtlas->visualItemRect(f.GridAtlas->item(ligne, 0));
        QTest::mouseClick(f.GridAtlas->viewport(), Qt::LeftButton, {}, cellule.center());
        EXPECT_EQ(f.EditVille->text(), "Luz-Saint-Sauveur");
        EXPECT_EQ(f.EditPays->text(), "France");
        EXPECT_EQ(f.EditLat->text(), "42.52");
        EXPECT_EQ(f.EditLong->text(), "0.00");
    }));
}

}  // namespace
