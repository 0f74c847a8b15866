// The figures window on chart T1: the figures it names and their texts, its planet set kept as its
// own, the search over two chart files sharing a person, the result file reopened, the arrows, and
// the refusals of bad input; two figure windows opened from the menu beside the program's settings.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>

#include <QAction>
#include <QApplication>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "tests/support/ClicsControles.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/FenetrePretee.h"
#include "tests/app/PrincipaleEssai.h"
#include "FixtureBilanT1.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Cp1252.h"
#include "core/Messages.h"
#include "core/TextesInterpretation.h"
#include "data/FichiersThemes.h"
#include "platform/Image.h"
#include "techniques/assessment/Figures.h"
#include "tests/support/MessagesEssai.h"

namespace {

// The settings files of a folder, name and contents: what a figure window must leave as found.
std::map<std::string, std::string> ReglagesDuDossierFigures(const std::filesystem::path& dossier)
{
    std::map<std::string, std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(dossier))
        if (e.path().extension() == ".def") {
            std::ifstream in(e.path(), std::ios::binary);
            r[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    return r;
}

class FiguresT1 : public FixtureBilanT1 {
protected:
    // The glyph separation of the window's menu command.
    double Separation() const override { return 7; }
    TFormFigures* Ouvrir() { return static_cast<TFormFigures*>(CreerFenetrePretee("TFormFigures", nullptr)); }
    void Fermer(TFormFigures* f)
    {
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static TFicheClient Personne(const std::string& nom, const std::string& date, const std::string& ville = "Paris")
    {
        return TFicheClient{nom, CleDeNom(nom), date, "13h00m00", ville, "48.52", "002.21", "1.00.00", ""};
    }
    void Fichier(const std::string& nom, std::vector<TFicheClient> fiches)
    {
        fiches.push_back(FicheFinDeFichier());
        ASSERT_TRUE(EcrireFichesThemes((dossier / nom).string(), fiches));
    }
    static void Cocher(TFormFigures& f, const QString& legende)
    {
        for (int i = 0; i < f.ListView1->count(); ++i)
            if (f.ListView1->item(i)->text() == legende) f.ListView1->item(i)->setCheckState(Qt::Checked);
    }
};

TEST_F(FiguresT1, TenPlanetsNameThreeFiguresWithTheirTexts)
{
    TFormFigures* f = Ouvrir();
    EXPECT_EQ(f->FiguresNommees, (std::vector<std::string>{"Doigt du Monde", "T Carré Mutable", "Entonnoir"}));

    // The window fills a 1366 x 768 screen: the drawing is wider than high, as the wheel's
    // geometry (measured on its height) expects.
    f->resize(1366, 740);
    QTest::mouseClick(f->BtnAspects, Qt::LeftButton);
    EXPECT_TRUE(f->PanelInterpretation->isVisible());
    TFichierTextes textes;
    ASSERT_TRUE(textes.Ouvrir("DessinsPlan.int", nullptr));
    QStringList attendu;
    std::vector<QString> titres;
    for (const char* cle : {"_FIG 001", "_FIG 011", "_FIG 025"}) {
        const auto entrees = textes.Entrees(cle, TModeEntrees::Toutes);
        ASSERT_EQ(entrees.size(), 1u) << cle;
        titres.push_back(QString::fromStdString(entrees[0][0]));
        for (const std::string& l : entrees[0]) attendu << QString::fromStdString(l);
    }
    EXPECT_EQ(f->RichEdit1->toPlainText(), attendu.join('\n'));
    // Each entry's first line is bold, the others regular.
    for (QTextBlock b = f->RichEdit1->document()->begin(); b.isValid(); b = b.next()) {
        const bool titre = std::find(titres.begin(), titres.end(), b.text()) != titres.end();
        EXPECT_EQ(b.begin().fragment().charFormat().fontWeight() == QFont::Bold, titre) << b.text().toStdString();
    }

    // "Copier": the square around the wheel's centre, pixel for pixel.
    QTest::mouseClick(f->BtnCopier, Qt::LeftButton);
    const QImage copie = QGuiApplication::clipboard()->image();
    const QImage& dessin = f->Image1->Picture();
    ASSERT_FALSE(copie.isNull());
    EXPECT_EQ(copie.width(), copie.height());
    EXPECT_LT(copie.height(), dessin.height());
    const QPoint centre(dessin.width() / 2, dessin.height() / 2);
    const QRect carre(centre - QPoint(copie.width() / 2, copie.height() / 2), copie.size());
    EXPECT_TRUE(copie == dessin.copy(carre).convertToFormat(copie.format()));
    Fermer(f);
}

TEST_F(FiguresT1, PlanetSetIsTheWindowsOwnNoSettingsFileIsWrittenAndTheChartKeepsItsPoints)
{
    const TEnsembleOctets points = PointsAffiches;
    const uint8_t nombre = NbPointsAffiches;
    const auto reglages = ReglagesDuDossierFigures(dossier);
    TFormFigures* f = Ouvrir();
    f->RadioGroupJeu->button(0)->click();
    EXPECT_EQ(f->NbPlanetesRecherche, 7);
    EXPECT_EQ(ReglagesDuDossierFigures(dossier), reglages);
    QTest::mouseClick(f->BtnAspects, Qt::LeftButton);
    // Seven planets: the world finger of the Moon, Saturn and Venus stays, the funnel (whose
    // handle is measured with the outer planets in the bowl) goes.
    EXPECT_NE(std::find(f->FiguresNommees.begin(), f->FiguresNommees.end(), "Doigt du Monde"), f->FiguresNommees.end());
    EXPECT_EQ(std::find(f->FiguresNommees.begin(), f->FiguresNommees.end(), "Entonnoir"), f->FiguresNommees.end());
    Fermer(f);
    EXPECT_EQ(ReglagesDuDossierFigures(dossier), reglages);
    EXPECT_EQ(PointsAffiches, points);
    EXPECT_EQ(NbPointsAffiches, nombre);
}

TEST_F(FiguresT1, SearchOverTwoFilesSharingAPerson)
{
    const TFicheClient t1 = Personne("Essai, T1", "01/01/1980");
    Fichier("Amis.thz", {Personne("Autre, Personne", "15/06/1975"), t1});
    Fichier("Clients.thz", {t1});
    TFormFigures* f = Ouvrir();
    Cocher(*f, "AMIS.THZ");
    Cocher(*f, "CLIENTS.THZ");
    CliquerBoutonVisible(f->BtnValider);
    ASSERT_TRUE(f->BtnSearch->isEnabled());
    f->RadioGroupFigure->setCurrentRow(11);
    EffacerMessagesEnregistres();
    QTest::mouseClick(f->BtnSearch, Qt::LeftButton);
    EXPECT_EQ(TextesMessages(), (std::vector<std::string>{"Terminé \n2 thèmes trouvés"}));
    ASSERT_EQ(f->Gridclient->RowCount(), 1);
    EXPECT_EQ(f->Gridclient->Cells(1, 0).toStdString(), "Essai, T1");
    EXPECT_EQ(f->LabelTitre->text().toStdString(), "T Carré Mutable sur 10");

    std::vector<TFicheClient> thz, thf;
    ASSERT_TRUE(LireFichesThemes((dossier / "11b T Carré Mutable sur 10.thz").string(), thz));
    ASSERT_TRUE(LireFichesThemes((dossier / "11b T Carré Mutable sur 10.thf").string(), thf));
    EXPECT_EQ(thz, (std::vector<TFicheClient>{t1, FicheFinDeFichier()}));
    EXPECT_EQ(thf, (std::vector<TFicheClient>{t1}));

    // Reopened from "Mes stat's": the figure, the planet set and the caption come from the name.
    f->RadioGroupFigure->setCurrentRow(3);
    f->RadioGroupJeu->button(0)->click();
    CliquerBoutonVisible(f->BtnStats);  // "Mes stat's"
    ASSERT_EQ(f->FileListBox3->findItems("11b T Carré Mutable sur 10.thf", Qt::MatchExactly).size(), 1);
    CliquerElementListe(f->FileListBox3, "11b T Carré Mutable sur 10.thf");
    EXPECT_EQ(f->ItemChoisi(), 11);
    EXPECT_EQ(f->JeuChoisi(), 10);
    EXPECT_EQ(f->LabelTitre->text().toStdString(), " T Carré Mutable sur 10");
    EXPECT_EQ(f->Gridclient->RowCount(), 1);
    EXPECT_TRUE(f->BtnShowFigure->isEnabled());
    Fermer(f);
}

TEST_F(FiguresT1, ArrowsWrapRoundTheResults)
{
    Fichier("07b Grand Carré Mutable sur 10.thf", {});
    const std::vector<TFicheClient> trois = {Personne("Un, A", "01/01/1980"), Personne("Deux, B", "02/02/1981"),
                                             Personne("Trois, C", "03/03/1982")};
    ASSERT_TRUE(EcrireFichesThemes((dossier / "07b Grand Carré Mutable sur 10.thf").string(), trois));
    TFormFigures* f = Ouvrir();
    CliquerElementListe(f->FileListBox3, "07b Grand Carré Mutable sur 10.thf");
    ASSERT_EQ(f->Gridclient->RowCount(), 3);
    CliquerBoutonVisible(f->BoutonBas);
    EXPECT_EQ(f->LigneCourante, 2);
    EXPECT_EQ(FicheCourante.Nom, "Trois, C");
    CliquerBoutonVisible(f->BoutonHaut);
    EXPECT_EQ(f->LigneCourante, 0);
    EXPECT_EQ(FicheCourante.Nom, "Un, A");
    CliquerBoutonVisible(f->BoutonHaut);
    EXPECT_EQ(FicheCourante.Nom, "Deux, B");
    EXPECT_EQ(FicheCourante.Date, "02/02/1981");
    Fermer(f);
}

TEST_F(FiguresT1, RecordsThatNameNoChartAreSetApartNamedWithTheirFileAndCause)
{
    // Each of these was once computed as some other moment, and could "hold" a figure; a bad
    // zone gave a box naming neither the record nor its file.
    struct Cas {
        const char *nom, *date, *heure, *fuseau, *cause;
    };
    const Cas cas[] = {
        {"Loin, Futur", "01/01/9999", "13h00m00", "1.00.00", "01/01/9999 : date hors des éphémérides"},
        {"Avril, Trente", "31/04/2000", "13h00m00", "1.00.00", "31/04/2000 : date incorrecte"},
        {"Jour, Zero", "00/00/2000", "13h00m00", "1.00.00", "00/00/2000 : date incorrecte"},
        {"Annee, Zero", "01/01/0000", "13h00m00", "1.00.00", "01/01/0000 : date incorrecte"},
        {"Heure, Folle", "01/01/1980", "99h99m99", "1.00.00", "99h99m99 : heure incorrecte"},
        {"Fuseau, Faux", "01/01/1980", "13h00m00", "1x.00", "1x.00 : fuseau incorrect"},
        {"Mauvais, Date", "1x/01/1980", "13h00m00", "1.00.00", "1x/01/1980 : date incorrecte"},
    };
    std::vector<TFicheClient> fiches = {Personne("Essai, T1", "01/01/1980")};
    for (const Cas& c : cas) {
        TFicheClient x = Personne(c.nom, c.date);
        x.Heure = c.heure;
        x.Fuseau = c.fuseau;
        fiches.push_back(x);
    }
    Fichier("Amis.thz", fiches);
    TFormFigures* f = Ouvrir();
    Cocher(*f, "AMIS.THZ");
    CliquerBoutonVisible(f->BtnValider);
    f->RadioGroupFigure->setCurrentRow(11);
    EffacerMessagesEnregistres();
    QTest::mouseClick(f->BtnSearch, Qt::LeftButton);
    // The search goes on past them: the one chart is found and written.
    ASSERT_EQ(f->Gridclient->RowCount(), 1);
    EXPECT_EQ(f->Gridclient->Cells(1, 0).toStdString(), "Essai, T1");
    EXPECT_TRUE(std::filesystem::exists(dossier / "11b T Carré Mutable sur 10.thz"));
    // One box names every record set apart, with its file and cause; then the count.
    ASSERT_EQ(MessagesEnregistres().size(), 2u) << (TextesMessages().empty() ? "" : TextesMessages()[0]);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    const std::string texte = TextesMessages()[0];
    EXPECT_EQ(texte.rfind("7 fiches illisibles", 0), 0u) << texte;
    for (size_t i = 0; i < std::size(cas); ++i)
        EXPECT_NE(texte.find("« " + std::string(cas[i].nom) + " » du fichier Amis.thz, fiche n° " +
                             std::to_string(i + 2) + " : " + cas[i].cause),
                  std::string::npos)
            << cas[i].nom << "\n" << texte;
    EXPECT_EQ(TextesMessages()[1], "Terminé \n1 thèmes trouvés");
    Fermer(f);
}

TEST_F(FiguresT1, BadInputIsRefusedWithNothingWritten)
{
    // The window lists the files there are as it opens; the lists are clicked before "Valider",
    // which leaves them disabled until a search.
    Fichier("Liste.thf", {Personne("Essai, T1", "01/01/1980")});
    TFormFigures* f = Ouvrir();
    f->RadioGroupFigure->setCurrentRow(5);
    EffacerMessagesEnregistres();
    CliquerElementListe(f->FileListBox3, "Liste.thf");
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(f->ItemChoisi(), 5);
    EXPECT_EQ(f->Gridclient->RowCount(), 0);

    EffacerMessagesEnregistres();
    CliquerBoutonVisible(f->BtnValider);
    EXPECT_EQ(TextesMessages(), (std::vector<std::string>{"Vous n'avez séléctionné aucun fichier"}));
    EXPECT_FALSE(f->BtnSearch->isEnabled());
    Fermer(f);
}

// A chart whose seven planets form no figure: the interpretation panel says so rather than
// opening blank.
TEST_F(FiguresT1, AChartWithoutFiguresSaysSo)
{
    FicheCourante.Date = "14/04/1980";
    TFormFigures* f = Ouvrir();
    f->RadioGroupJeu->button(0)->click();
    QTest::mouseClick(f->BtnAspects, Qt::LeftButton);
    ASSERT_TRUE(f->FiguresNommees.empty());
    EXPECT_TRUE(f->PanelInterpretation->isVisible());
    EXPECT_EQ(f->RichEdit1->toPlainText(), QStringLiteral("Aucune figure"));
    Fermer(f);
}

// Two figure windows opened from the menu over the chart window, with topocentric positions chosen
// in the main menu: each keeps its own planet set whatever the other chooses, and neither reloads
// the program's settings from their files (which turned the main menu's caption back to
// "Géocentrique" while topocentric positions stayed in force) nor writes one.
class FiguresDeuxFenetres : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OuvrirPrincipaleBureau("deux-figures", f, dossier, avant, depart)); }
    void TearDown() override { FermerPrincipaleBureau(f, dossier, avant, depart); }

    // "Dessins planétaires" from the main menu: the figure window it opened.
    TFormFigures* OuvrirFiguresParMenu()
    {
        QAction* a = f->Action("Dessinsplantaires1Click");
        if (!a || !a->isEnabled()) return nullptr;
        return FenetreOuvertePar<TFormFigures>([a] { a->trigger(); });
    }
    // "Tous aspects et interprétation": the figures the window names.
    static std::vector<std::string> FiguresTousAspects(TFormFigures* w)
    {
        QTest::mouseClick(w->BtnAspects, Qt::LeftButton);
        return w->FiguresNommees;
    }

    std::unique_ptr<TMainForm> f;
    std::filesystem::path dossier;
    std::string avant;
    std::set<QWidget*> depart;
};

TEST_F(FiguresDeuxFenetres, EachKeepsItsPlanetSetAndTheProgramItsSettings)
{
    const TFicheClient t1{"T1", "", "01/01/1980", "13h00m00", "Paris", "48.52", "002.21", "1.00.00", ""};
    ASSERT_NE(OuvrirThemeEssai(*f, t1), nullptr);
    QAction* geo = f->Action("Geocentrique1Click");
    ASSERT_NE(geo, nullptr);
    geo->trigger();
    ASSERT_EQ(geo->text(), "Topocentrique");
    const auto reglages = ReglagesDuDossierFigures(dossier);

    TFormFigures* sept = OuvrirFiguresParMenu();
    ASSERT_NE(sept, nullptr);
    EXPECT_EQ(geo->text(), "Topocentrique");
    QTest::mouseClick(sept->RadioGroupJeu->button(0), Qt::LeftButton);
    ASSERT_EQ(sept->JeuChoisi(), 7);
    const std::vector<std::string> figuresSept = FiguresTousAspects(sept);

    TFormFigures* dix = OuvrirFiguresParMenu();
    ASSERT_NE(dix, nullptr);
    EXPECT_EQ(dix->JeuChoisi(), 10);
    EXPECT_EQ(ReglagesDuDossierFigures(dossier), reglages);
    const std::vector<std::string> figuresDix = FiguresTousAspects(dix);
    EXPECT_NE(figuresDix, figuresSept);
    // The seven-planet window draws on with its own set, while the other is open and once it is gone.
    EXPECT_EQ(FiguresTousAspects(sept), figuresSept);
    EXPECT_EQ(sept->NbPlanetesRecherche, 7);
    dix->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FiguresTousAspects(sept), figuresSept);
    sept->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The program's settings as the user left them, in force and named in the menu; no file written.
    EXPECT_EQ(geo->text(), "Topocentrique");
    EXPECT_TRUE(Topocentrique);
    EXPECT_EQ(ReglagesDuDossierFigures(dossier), reglages);
}

}  // namespace
