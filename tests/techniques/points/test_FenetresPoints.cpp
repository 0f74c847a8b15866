// The chart-point windows on the 1980 birth: what each window shows, its sorts and choices, and
// its printed page read back from the PDF.
#include <regex>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/FenetrePretee.h"
#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/CanvasEspion.h"
#include "platform/Image.h"
#include "techniques/assessment/MWA.h"
#include "techniques/points/Arabes.h"
#include "techniques/points/Mipoints.h"
#include "techniques/points/MpArbre.h"
#include "techniques/points/Sensibles.h"
#include "techniques/points/parallele.h"
#include "FixtureT1.h"
#include "tests/support/TextePdf.h"

namespace {

class FenetresPoints : public FixtureT1 {
protected:
    void TearDown() override
    {
        delete fenetre;
        FixtureT1::TearDown();
    }
    template <typename T>
    T* Ouvrir(const char* classe)
    {
        fenetre = CreerFenetrePretee(classe, nullptr);
        return dynamic_cast<T*>(fenetre);
    }
    static std::string Cellule(const QTableWidget* g, int r, int c)
    {
        const auto* i = g->item(r, c);
        return i ? i->text().toStdString() : std::string();
    }
    // The page printed by `imprimer`: its text and its number of pages.
    template <typename F>
    std::string Page(const char* nom, F imprimer, int pages = 1)
    {
        const auto pdf = SortiePdf(nom);
        imprimer();
        const int lues = PagesPdf(pdf);
        EXPECT_GE(lues, 0) << "no page count";
        if (pages > 0) { EXPECT_EQ(lues, pages); }
        return Outil("pdftotext", pdf);
    }
    QWidget* fenetre = nullptr;
};

TEST_F(FenetresPoints, ArabicPartsSortsAndPage)
{
    auto* f = Ouvrir<TFormArabes>("TFormArabes");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Edit1->text().toStdString(), "Thème diurne, Nouvelle Lune précédente à 26Sag49");
    EXPECT_TRUE(f->BitBtnImprimer->isEnabled());
    // By longitude: the left pair then the right pair, ascending.
    auto longitudes = [&] {
        std::vector<float> v;
        for (int e = 1; e <= NbParts; ++e) v.push_back(f->LongitudesParts[e]);
        return v;
    };
    auto v = longitudes();
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    EXPECT_EQ(Cellule(f->NewGrid, 0, 0), f->NomsParts[1]);
    EXPECT_EQ(Cellule(f->NewGrid, 0, 2), f->NomsParts[32]);
    // The Part of Fortune (part 2) keeps its longitude through both sorts.
    auto fortune = [&] {
        for (int e = 1; e <= NbParts; ++e)
            if (f->NomsParts[e] == "Part de Fortune") return FormaterLongitudeGlyphe(f->LongitudesParts[e]);
        return std::string();
    };
    EXPECT_EQ(fortune(), "15g59");
    f->BtnTriAlpha->click();
    EXPECT_EQ(fortune(), "15g59");
    for (int e = 1; e < NbParts; ++e) EXPECT_FALSE(NomAvant(f->NomsParts[e + 1], f->NomsParts[e])) << e;

    const std::string texte = Page("parts.pdf", [&] { f->BitBtnImprimer->click(); });
    EXPECT_NE(texte.find("Tri alphabétique"), std::string::npos);
    EXPECT_NE(texte.find("Tri zodiacal"), std::string::npos);
    EXPECT_NE(texte.find("T1 Essai : Parts astrologiques"), std::string::npos) << texte;
    v = longitudes();
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
}

TEST_F(FenetresPoints, ArabicPartsPageKeepsEachLongitudeClearOfItsName)
{
    auto* f = Ouvrir<TFormArabes>("TFormArabes");
    ASSERT_NE(f, nullptr);
    const auto pdf = SortiePdf("parts-boites.pdf");
    f->BitBtnImprimer->click();
    // Every word with its box, as pdftotext -bbox writes them.
    const std::string html = TextePdf(pdf, TLecturePdf::Boites);
    struct Mot { double x0, y0, x1, y1; std::string texte; };
    std::vector<Mot> mots;
    const std::regex motif(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (std::sregex_iterator i(html.begin(), html.end(), motif), fin; i != fin; ++i)
        mots.push_back({std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3]), std::stod((*i)[4]), (*i)[5]});
    const std::regex longitude(R"(\d\d[a-l]\d\d)");
    int longitudes = 0;
    for (const Mot& l : mots) {
        if (!std::regex_match(l.texte, longitude)) continue;
        ++longitudes;
        const double milieu = (l.y0 + l.y1) / 2;
        for (const Mot& m : mots) {
            // A word of the same line and column, left of the longitude, must end before it.
            if (&m == &l || std::regex_match(m.texte, longitude) || m.x0 >= l.x0 || l.x0 - m.x0 > 250) continue;
            if (milieu < m.y0 || milieu > m.y1) continue;
            EXPECT_LE(m.x1, l.x0) << m.texte << " / " << l.texte;
        }
    }
    // pdftotext may join or drop a word here and there: most longitudes must have been checked.
    EXPECT_GT(longitudes, NbParts) << html;
}

TEST_F(FenetresPoints, ArabicPartsWithoutTheirNamesFileOpenNothing)
{
    std::filesystem::remove(dossier / "parts2.dat");
    EffacerMessagesEnregistres();
    EXPECT_EQ(CreerFenetrePretee("TFormArabes", nullptr), nullptr);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("parts2.dat"), std::string::npos);
}

TEST_F(FenetresPoints, MidpointTableHarmonicsSortsAndPage)
{
    auto* f = Ouvrir<TFormMiPoints>("TFormMiPoints");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ComboBoxHarmonic->itemText(10).toStdString(), "H11  32°43'38\"");
    f->TriPlanetes->click();
    EXPECT_EQ(Cellule(f->GridMP, 0, 0), "  A");
    EXPECT_EQ(Cellule(f->GridMP, 0, 1), "10j13");
    EXPECT_EQ(Cellule(f->GridMP, 1, 0), "A/B");
    EXPECT_EQ(Cellule(f->GridMP, 1, 1), "04a58");
    EXPECT_EQ(Cellule(f->GridMP, 21, 6), "  M");
    EXPECT_EQ(Cellule(f->GridMP, 22, 6), "");
    f->ComboBoxHarmonic->setCurrentIndex(3);
    f->Calculer();
    EXPECT_EQ(f->windowTitle().toStdString(), TitreTheme + " : Mi-Points à 90°00'00\" H4");
    EXPECT_EQ(Cellule(f->GridMP, 0, 1), "10°13'");  // still sorted by point: the Sun on the 90° dial
    f->TriPositions->click();
    for (int i = 1; i < NbEntreesMiPoints; ++i) EXPECT_LE(f->Table[i].Position, f->Table[i + 1].Position) << i;
    EXPECT_LT(f->Table[NbEntreesMiPoints].Position, 90 * DegVersRad);
    const std::string texte = Page("mipoints.pdf", [&] { f->BitBtnImprimer->click(); });
    EXPECT_NE(texte.find("Mi-Points à"), std::string::npos) << texte;
    EXPECT_NE(texte.find("H4"), std::string::npos) << texte;
}

TEST_F(FenetresPoints, TreesOrbFollowsTheHarmonicAndThePageIsOne)
{
    auto* f = Ouvrir<TFormMPArbre>("TFormMPArbre");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ComboBoxHarmonic->currentText().toStdString(), "H4  90°");
    EXPECT_EQ(f->ComboBoxOrbe->currentText().toStdString(), "2°");
    EXPECT_TRUE(f->windowTitle().endsWith(QString::fromUtf8(" - Mi-Points à 90°00' Orbe = 2°00'")))
        << f->windowTitle().toStdString();
    // The Sun's tree holds the MC at +1°24'.
    TCanvasEnregistreur enr(1366, 700);
    f->AfficherMiPoints(enr, 1366, 700);
    EXPECT_FALSE(enr.Textes(QString::fromUtf8("+1°24'")).empty());
    struct Cas {
        int item;
        const char* orbe;
    } cas[] = {{5, "0°45'"}, {8, "0°30'"}, {15, "0°30'"}, {4, "2°"}};
    for (const Cas& c : cas) {
        f->ComboBoxHarmonic->setCurrentIndex(c.item);
        f->ComboBoxHarmonicChange();
        EXPECT_EQ(f->ComboBoxOrbe->currentText().toStdString(), c.orbe) << c.item;
    }
    const std::string texte = Page("arbre.pdf", [&] { f->BitBtnImprimer->click(); });
    EXPECT_NE(texte.find("Mi-Points à"), std::string::npos);
}

// The printed pages of the points family head with the chart they show: its title, its date line,
// its place and its coordinates, one under another, in that order.
TEST_F(FenetresPoints, PrintedPagesHeadWithTheChartsTitleDatePlaceAndCoordinates)
{
    struct Cas {
        const char* classe;
        const char* pdf;
        std::function<QPushButton*(QWidget*)> imprimer;
    };
    const Cas cas[] = {
        {"TFormMiPoints", "entete-mipoints.pdf", [](QWidget* w) { return dynamic_cast<TFormMiPoints&>(*w).BitBtnImprimer; }},
        {"TFormMPArbre", "entete-arbre.pdf", [](QWidget* w) { return dynamic_cast<TFormMPArbre&>(*w).BitBtnImprimer; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.classe);
        auto* f = Ouvrir<QWidget>(c.classe);
        ASSERT_NE(f, nullptr);
        QPushButton* imprimer = c.imprimer(f);
        const std::string texte = Page(c.pdf, [&] { imprimer->click(); });
        size_t depuis = 0;
        for (const std::string& ligne : {TitreTheme, LigneDateHeure, FicheCourante.Ville, CoordonneesTexte}) {
            const size_t ici = texte.find(ligne, depuis);
            ASSERT_NE(ici, std::string::npos) << ligne << "\n" << texte;
            depuis = ici + ligne.size();
        }
        delete fenetre;
        fenetre = nullptr;
    }
}

// A crowded position (here every head at one longitude, the widest orb, the indirect midpoints
// too) holds far more contacts than its band has rows: every contact is still written, none over
// another nor out of the picture, on screen and on paper.
TEST_F(FenetresPoints, TreesCrowdedPositionsKeepEveryContactApartAndInside)
{
    auto* f = Ouvrir<TFormMPArbre>("TFormMPArbre");
    ASSERT_NE(f, nullptr);
    double gardees[30];
    for (int p = 1; p <= 29; ++p) gardees[p] = Positions[p][6];
    for (int p = 1; p <= 29; ++p) Positions[p][6] = 123 * DegVersRad;
    f->ComboBoxHarmonic->setCurrentIndex(15);
    f->ComboBoxOrbe->setCurrentIndex(23);
    f->CheckBoxMPIndirect->setChecked(true);
    struct Encre {
        QString texte;
        QRect boite;
    };
    std::vector<Encre> textes;
    QRect cadre;
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
        if (t.Type != TTypeTrace::Texte || t.Texte.trimmed().isEmpty()) return;
        const TRect r = c.ClipRect();
        cadre = QRect(r.Left, r.Top, r.Width(), r.Height());
        const QFontMetrics m(c.PoliceQt());
        QRect encre = m.tightBoundingRect(t.Texte);
        encre.translate(t.Points[0].x(), t.Points[0].y() + m.ascent());
        textes.push_back({t.Texte, encre});
    });
    auto verifier = [&](const char* surface) {
        SCOPED_TRACE(surface);
        int distances = 0;
        for (const Encre& e : textes) distances += (e.texte.startsWith('+') || e.texte.startsWith('-')) && e.texte.contains(QChar(0xB0));
        // Each head touches the thirteen others and their 66 midpoints: all are written.
        EXPECT_GE(distances, 14 * (13 + 66) - 2 * 13);
        int fautes = 0;
        for (size_t i = 0; i < textes.size(); ++i) {
            fautes += !cadre.contains(textes[i].boite);
            for (size_t j = i + 1; j < textes.size(); ++j) {
                const QRect commun = textes[i].boite & textes[j].boite;
                fautes += commun.width() >= 2 && commun.height() >= 2;
            }
        }
        EXPECT_EQ(fautes, 0);
        textes.clear();
    };
    f->AfficherMiPoints(f->Image1->Canvas(), f->Image1->width(), f->Image1->height());
    verifier("screen");
    SortiePdf("arbre-serre.pdf");
    f->BitBtnImprimer->click();
    verifier("paper");
    InstallerEspionCanvas(nullptr);
    for (int p = 1; p <= 29; ++p) Positions[p][6] = gardees[p];
}

TEST_F(FenetresPoints, SensitiveDegreesGridAndBothPages)
{
    auto* f = Ouvrir<TFormPtsSensibles>("TFormPtsSensibles");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Degres.size(), 312u);
    EXPECT_EQ(Cellule(f->GridAffich, 0, 0), "03a26 " + Cp1252VersUtf8("\xC4") + " D");
    EXPECT_FALSE(Cellule(f->GridAffich, 38, 7).empty());
    const std::string table = Page("table.pdf", [&] { f->TableauAspectsPlantes1->trigger(); });
    EXPECT_NE(table.find("DEGRES EN ASPECT"), std::string::npos);
    const std::string liste = Page("liste.pdf", [&] { f->DegrstrisurleZodiaque1->trigger(); });
    EXPECT_NE(liste.find("Degrés sensibles"), std::string::npos) << liste;
}

TEST_F(FenetresPoints, DistancesRedUnderlinedAndSeparations)
{
    auto* f = Ouvrir<TFormParallele>("TFormParallele");
    ASSERT_NE(f, nullptr);
    TCanvasEnregistreur enr(1366, 700);
    f->Afficher(enr, 2, 1362, false);
    auto couleur = [&](const char* texte) {
        const auto t = enr.Textes(QString::fromUtf8(texte));
        EXPECT_FALSE(t.empty()) << texte;
        return t.empty() ? std::pair<TColor, int>{0, 0} : std::pair<TColor, int>{t[0]->Font.Color, t[0]->Font.Style};
    };
    EXPECT_EQ(couleur("120°02'"), (std::pair<TColor, int>{clRed, fsUnderline}));
    EXPECT_EQ(couleur("135°01'"), (std::pair<TColor, int>{clRed, fsUnderline}));
    EXPECT_EQ(couleur("178°59'").first, clBlack);
    // The Sun and the Ascendant: the same figure below and (on the ecliptic, both) above the diagonal.
    EXPECT_GE(enr.Textes(QString::fromUtf8("106°15'")).size(), 2u);
    const std::string texte = Page("distances.pdf", [&] { f->Imprimer1Click(); });
    EXPECT_NE(texte.find("Séparations angulaires (au dessus)"), std::string::npos);
}

TEST_F(FenetresPoints, WeightingTablesAndPage)
{
    auto* f = Ouvrir<TFormMWA>("TFormMWA");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Grid2->rowCount(), 18);
    EXPECT_EQ(f->Grid3->rowCount(), 78);
    EXPECT_EQ(f->Grid1->rowCount(), static_cast<int>(f->Valorisation.Contacts.size()));
    for (QTableWidget* g : {f->Grid1, f->Grid2, f->Grid3})
        for (int r = 1; r < g->rowCount(); ++r)
            EXPECT_GE(std::stod(Cellule(g, r - 1, 1)), std::stod(Cellule(g, r, 1))) << r;
    // All the triads print: those beyond the first 40 on the pages that follow.
    const std::string texte = Page("mwa.pdf", [&] { f->SpeedButton2->click(); }, 0);
    EXPECT_NE(texte.find("Valorisation des Mi-Points"), std::string::npos);
}

}  // namespace
