// The interpretation window: readings composed into its document, the solar return with its
// question and its chart window, bad dates, missing texts, RTF files and printed pages.
#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QTextEdit>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Angles.h"
#include "core/ChargerOptions.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "data/ConsultAtlas.h"
#include "platform/Canvas.h"
#include "platform/Rtf.h"
#include "FixtureNaissanceT1.h"
#include "support/TablesDirectes.h"
#include "techniques/assessment/Interpre.h"
#include "tests/support/ClicsControles.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/TextePdf.h"

// Last: the library header defines OK and ERR as macros.
#include <swephexp.h>

namespace {

class FenetreInterpret : public FixtureNaissanceT1 {
protected:
    void SetUp() override
    {
        FixtureNaissanceT1::SetUp();
        InstallerFabriqueFenetre(FenetreTheme::Theme, [this] {
            typesFenetres.push_back(TypeTheme);
            datesFenetres.push_back(FicheCourante.Date);
        });
        fenetre = CreerFenetrePretee<TFormInterpret>();
    }
    void TearDown() override
    {
        delete fenetre;
        InstallerFabriqueFenetre(FenetreTheme::Theme, nullptr);
        unsetenv("VESPRA_PRINT_PDF");
        FixtureNaissanceT1::TearDown();
    }
    // A text file of the test's program folder, each entry's body its key.
    void Textes(const std::string& nom, const std::vector<std::string>& cles)
    {
        std::vector<std::string> lignes;
        for (const std::string& c : cles) lignes.insert(lignes.end(), {c, c + " titre", c + " texte", "*end"});
        ASSERT_TRUE(EcrireFichierTexte((dossier / nom).string(), lignes));
    }
    std::vector<QTextBlock> Blocs() const
    {
        std::vector<QTextBlock> b;
        for (QTextBlock x = fenetre->Edition->document()->begin(); x.isValid(); x = x.next()) b.push_back(x);
        return b;
    }
    QTextBlock Bloc(const QString& texte) const
    {
        for (const QTextBlock& b : Blocs())
            if (b.text() == texte) return b;
        return {};
    }
    static QTextCharFormat Format(const QTextBlock& b) { return b.begin().fragment().charFormat(); }
    TFormInterpret* fenetre = nullptr;
    std::vector<std::string> typesFenetres, datesFenetres;
};

TEST_F(FenetreInterpret, OpensOnTheWarningAndTheNatalReadingReplacesIt)
{
    EXPECT_EQ(fenetre->windowTitle().toStdString(), TitreTheme);
    EXPECT_EQ(Blocs().front().text(), "AVERTISSEMENT");
    EXPECT_EQ(Format(Blocs().front()).foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(fenetre->Modifie->text().isEmpty());

    // A text file the reading needs is missing: it is named, what came before it stays.
    std::filesystem::remove(dossier / "SunAndMoonInSigns.int");
    CliquerBoutonVisible(fenetre->Button1);  // "Natal"
    ASSERT_FALSE(MessagesEnregistres().empty());
    EXPECT_EQ(MessagesEnregistres().back().type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres().back().texte.find("SunAndMoonInSigns.int"), std::string::npos)
        << MessagesEnregistres().back().texte;
    const QTextBlock entete = Bloc(QStringLiteral("Capricorne Ascendant Bélier"));
    ASSERT_TRUE(entete.isValid());
    EXPECT_EQ(Format(entete).foreground().color(), QColor(Qt::blue));
    EXPECT_FALSE(Bloc(QStringLiteral("AVERTISSEMENT")).isValid());
}

TEST_F(FenetreInterpret, AFileThatCannotBeOpenedIsNamedWithAFrenchCause)
{
    // The system's "No such file or directory" once ended this French box.
    EffacerMessagesEnregistres();
    EXPECT_FALSE(fenetre->Ouvrir(QString::fromStdString((dossier / "absente.rtf").string())));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    const std::string& texte = MessagesEnregistres()[0].texte;
    EXPECT_NE(texte.find("absente.rtf : fichier ou dossier introuvable"), std::string::npos) << texte;
}

class FenetreInterpretTextes : public FenetreInterpret {
protected:
    void SetUp() override
    {
        FenetreInterpret::SetUp();
        // Fixture texts for the natal reading, each body its key, in place of the shipped ones.
        for (const char* nom : {"SunAndMoonInSigns.int", "PLinSign.int", "MerInSign.int", "VenInSign.int",
                                "Retrogradations.int", "PLinHouse.int", "AspInRadix.int", "House_Ruler_in_Sign.int",
                                "Natal_House_Ruler_in_House.int", "Croix_Incarnation.int", "PorteInHouse.int",
                                "PorteInSign.int", "Phases_Lune.int"})
            Textes(nom, {"_1111", "_SOL 010", "_SOL M09", "_Card-Card", "_PHASE 004", "_PIN M06", "_PIN 007"});
    }
};

TEST_F(FenetreInterpretTextes, TheDocumentKeepsColoursAndStylesThroughAnRtfFile)
{
    CliquerBoutonVisible(fenetre->Button1);  // "Natal"
    ASSERT_TRUE(MessagesEnregistres().empty()) << MessagesEnregistres().front().texte;
    EXPECT_TRUE(fenetre->Modifie->text().isEmpty());
    QTextCursor c(fenetre->Edition->document());
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral(" ajouté"));
    EXPECT_EQ(fenetre->Modifie->text(), "Modifié");

    const QString chemin = QString::fromStdString((dossier / "lecture.RTF").string());
    ASSERT_TRUE(fenetre->Enregistrer(chemin));
    EXPECT_TRUE(fenetre->Modifie->text().isEmpty());
    const std::vector<QTextBlock> avantBlocs = Blocs();
    std::vector<QString> textes;
    for (const QTextBlock& b : avantBlocs) textes.push_back(b.text());

    fenetre->Edition->clear();
    ASSERT_TRUE(fenetre->Ouvrir(chemin));
    const std::vector<QTextBlock> apres = Blocs();
    ASSERT_EQ(apres.size(), textes.size());
    for (size_t i = 0; i < apres.size(); ++i) EXPECT_EQ(apres[i].text(), textes[i]) << i;

    struct Style {
        QString texte;
        QColor couleur;
        bool gras, italique;
    };
    for (const Style& s : std::vector<Style>{
             {QStringLiteral("Capricorne Ascendant Bélier"), Qt::blue, false, false},
             {QStringLiteral("----------     Vos planètes en signe et en maison     ----------"), Qt::red, true, true},
             {QStringLiteral("_SOL 010 titre"), Qt::black, true, false},
             {QStringLiteral("_SOL 010 texte"), Qt::black, false, false},
             {QStringLiteral("---  _1111 texte"), Qt::black, true, true},
         }) {
        const QTextBlock b = Bloc(s.texte);
        ASSERT_TRUE(b.isValid()) << s.texte.toStdString();
        EXPECT_EQ(Format(b).foreground().color(), s.couleur) << s.texte.toStdString();
        EXPECT_EQ(Format(b).fontWeight() >= QFont::Bold, s.gras) << s.texte.toStdString();
        EXPECT_EQ(Format(b).fontItalic(), s.italique) << s.texte.toStdString();
    }
}

TEST(RtfInterpret, AccentsEscapesAndForeignFilesRead)
{
    QTextDocument d;
    QTextCursor c(&d);
    QTextCharFormat rouge;
    rouge.setForeground(QColor(Qt::red));
    rouge.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Vénus {œuvre} \\ € ’ ✓"), rouge);
    c.insertBlock();
    c.insertText(QString());
    const QByteArray rtf = DocumentVersRtf(d);
    EXPECT_TRUE(rtf.contains("\\'e9")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\'9c")) << rtf.toStdString();
    QTextDocument relu;
    ASSERT_TRUE(RtfVersDocument(rtf, relu));
    EXPECT_EQ(relu.blockCount(), 2);
    EXPECT_EQ(relu.begin().text(), QStringLiteral("Vénus {œuvre} \\ € ’ ✓"));

    // A word processor's file: font and style tables, an ignorable destination, \plain.
    const QByteArray autre = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}}{\\colortbl;\\red0\\green0\\blue255;}"
                             "{\\*\\generator Writer;}{\\stylesheet{\\s0 Normal;}}\\pard\\cf1\\b Bleu gras\\b0\\par "
                             "\\plain\\i t\\'e9l\\u233?\\i0\\par}";
    ASSERT_TRUE(RtfVersDocument(autre, relu));
    ASSERT_EQ(relu.blockCount(), 3);
    EXPECT_EQ(relu.begin().text(), "Bleu gras");
    EXPECT_EQ(relu.begin().begin().fragment().charFormat().foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(relu.begin().next().text(), "télé");
    EXPECT_TRUE(relu.begin().next().begin().fragment().charFormat().fontItalic());
    EXPECT_FALSE(RtfVersDocument("pas du RTF", relu));

    // Beyond 16 bits a character goes as its UTF-16 pair and comes back; a damaged file's control
    // characters and lone halves never reach the document.
    QTextDocument large;
    QTextCursor(&large).insertText(QStringLiteral("clé \U0001D11E fin"));
    ASSERT_TRUE(RtfVersDocument(DocumentVersRtf(large), relu));
    EXPECT_EQ(relu.toPlainText(), QStringLiteral("clé \U0001D11E fin"));
    ASSERT_TRUE(RtfVersDocument("{\\rtf1 a\\u2?b\\'zzc\\u-10179?d}", relu));
    EXPECT_EQ(relu.toPlainText(), QStringLiteral("abc\uFFFDd"));
}

TEST_F(FenetreInterpret, SolarReturnOfTheYearAtTheRecordsPlace)
{
    fenetre->MaskEditDate->setText(QStringLiteral("01.01.2025"));
    PreparerReponses({ReponseMessage::Non});
    const QString avantDoc = fenetre->Edition->toPlainText();
    CliquerBoutonVisible(fenetre->Button3);  // "RS"
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte,
              "Calculer la RS pour : Paris ?\nSinon, sélectionnez la ville dans l'atlas");
    EXPECT_EQ(fenetre->Edition->toPlainText(), avantDoc);
    EXPECT_TRUE(typesFenetres.empty());
    EXPECT_EQ(fenetre->MaskEditDate->text(), "01.01.2025");

    EffacerMessagesEnregistres();
    PreparerReponses({ReponseMessage::Oui});
    CliquerBoutonVisible(fenetre->Button3);  // "RS"
    ASSERT_EQ(typesFenetres.size(), 1u);
    EXPECT_EQ(typesFenetres[0], "RSI");
    EXPECT_EQ(datesFenetres[0], "31/12/2024");
    EXPECT_EQ(fenetre->MaskEditDate->text(), "31.12.2024");
    // swetest: the Sun at its natal 280.2244310° on 31.12.2024 at 10h07m55 UT, within a second.
    const QString calculee = fenetre->Edition->document()->findBlockByNumber(1).text();
    EXPECT_TRUE(calculee == "Calculée pour le 31.12.2024 à 10h07m55" ||
                calculee == "Calculée pour le 31.12.2024 à 10h07m54" ||
                calculee == "Calculée pour le 31.12.2024 à 10h07m56")
        << calculee.toStdString();
    EXPECT_EQ(TypeTheme, "RSI");
}

// Another window may have put another chart into the shared tables since this one opened: each
// reading still reads the birth the window opened on, and leaves the tables as it found them.
TEST_F(FenetreInterpret, EachReadingReadsTheWindowsBirthWhateverTheTablesHold)
{
    FicheCourante = TFicheClient{"Autre, Carte", "", "15/08/1969", "22h15m00", "New York", "40.43", "-074.00",
                                 "-4.00.00", ""};
    CalculerThemeCourant(static_cast<float>(8.5 * DegVersRad));
    CopierRadix();
    fenetre->MaskEditDate->setText(QStringLiteral("25.03.2025"));
    struct Lecture {
        const char* bouton;
        const char* ligne;  // a line only the 1980 birth gives
    };
    const std::vector<Lecture> lectures{
        {"Phase lunaire", "Distance Lune-Soleil : 169°30'"},
        {"Asp. maj. ds Radix", "Soleil Trigone  Jupiter (00°02')"},
        {"NL et PL du mois", "Nouvelle Lune du 29.03.2025 en maison XII à 09Bél00"},
        {"Transits", "Jupiter Conjoint Lune : JUIN 2025"},
        {"Natal", "Capricorne Ascendant Bélier"},
    };
    for (const Lecture& l : lectures) {
        const TTablesDirectes avant = TTablesDirectes::Lire();
        EffacerMessagesEnregistres();
        QAbstractButton* bouton = BoutonFenetre(fenetre, QString::fromUtf8(l.bouton));
        ASSERT_NE(bouton, nullptr) << l.bouton;
        CliquerBoutonVisible(bouton);
        EXPECT_TRUE(MessagesEnregistres().empty()) << l.bouton << ": " << MessagesEnregistres().front().texte;
        EXPECT_TRUE(Bloc(QString::fromUtf8(l.ligne)).isValid()) << l.bouton << ": " << l.ligne;
        EXPECT_EQ(avant.Ecarts(), "") << l.bouton;
    }
}

// The transits reading scans Jupiter and Saturn over a year about its date, the slower bodies over
// two: a day's bodies asked together, each position once (the library keeps the instant's
// nutation and the Earth's place for the next body; taken body after body over its span, every
// call fell at a new instant).
std::vector<std::pair<double, int32_t>> calculsLentsInterpret;
TEST_F(FenetreInterpret, TheTransitsReadingAsksADaysSlowBodiesTogether)
{
    fenetre->MaskEditDate->setText(QStringLiteral("25.03.2025"));
    OublierPositionsCalculees();
    calculsLentsInterpret.clear();
    EssaiCalculBibliotheque = [](double jdTT, int32_t corps, bool) {
        if (corps >= SE_JUPITER && corps <= SE_PLUTO) calculsLentsInterpret.emplace_back(jdTT, corps);
    };
    QTest::mouseClick(fenetre->Button2, Qt::LeftButton);
    EssaiCalculBibliotheque = nullptr;
    EXPECT_TRUE(Bloc(QStringLiteral("Jupiter Conjoint Lune : JUIN 2025")).isValid());
    std::set<std::pair<double, int32_t>> positions(calculsLentsInterpret.begin(), calculsLentsInterpret.end());
    std::set<double> instants;
    size_t series = 0;
    for (size_t i = 0; i < calculsLentsInterpret.size(); ++i) {
        instants.insert(calculsLentsInterpret[i].first);
        if (i == 0 || calculsLentsInterpret[i].first != calculsLentsInterpret[i - 1].first) ++series;
    }
    // Two years of days for the slower three, one for Jupiter and Saturn, and the refinements.
    EXPECT_GT(calculsLentsInterpret.size(), 3u * 720 + 2 * 360);
    // The natal chart's and the date's places, asked once more beside the scan's.
    EXPECT_LE(calculsLentsInterpret.size(), positions.size() + 10);
    EXPECT_LE(series, instants.size() + 5);
}

// For 30.06.2039 the progressed instant of the 1980 birth falls on 29.02.1980 at 23:59:40 UT
// (its day a year, with the library's equation of time, outside the program): the screen and the
// page write it as the next day at 00h00, in the next month.
TEST_F(FenetreInterpret, AProgressedMoonInADaysLastSecondsIsTheNextDayAtMidnight)
{
    const std::filesystem::path pdf = dossier / "lune.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    fenetre->MaskEditDate->setText(QStringLiteral("30.06.2039"));
    fenetre->Button5->click();
    const QString attendu = QStringLiteral("Date de la progression correspondante 01.03.1980 - 00h00 (TU)");
    EXPECT_TRUE(Bloc(attendu).isValid()) << fenetre->Edition->toPlainText().left(300).toStdString();
    fenetre->ButtonImprimer->click();
    const QString page = TextePdfQt(pdf);
    EXPECT_TRUE(page.contains(attendu)) << page.left(300).toStdString();
}

TEST_F(FenetreInterpret, ADateWithoutDigitsComposesNothing)
{
    const QString avantDoc = fenetre->Edition->toPlainText();
    fenetre->MaskEditDate->setText(QString());
    QTest::mouseClick(fenetre->Button2, Qt::LeftButton);
    CliquerBoutonVisible(fenetre->Button4);  // "NL et PL du mois"
    CliquerBoutonVisible(fenetre->Button3);  // "RS"
    ASSERT_EQ(MessagesEnregistres().size(), 3u);
    for (const MessageAffiche& m : MessagesEnregistres()) EXPECT_EQ(m.texte, "Date : .. : date incorrecte");
    EXPECT_EQ(fenetre->Edition->toPlainText(), avantDoc);
    EXPECT_TRUE(typesFenetres.empty());
}

TEST_F(FenetreInterpret, PagesHoldOneLineLessThanTheirRowsWithTheirFooters)
{
    // Rows of a page as the printer measures them in Tahoma 10.
    TCanvas& canvas = Printer().Canvas();
    canvas.Font.Name = QStringLiteral("Tahoma");
    canvas.Font.Size = 10;
    canvas.Font.Style = 0;
    const int wp = canvas.TextWidth("A"), h = canvas.TextHeight("A");
    const int rangees = (Printer().PageHeight() - 10 * wp) / h;
    struct Cas {
        int lignes;
        int pages;
    };
    for (const Cas& c : std::vector<Cas>{{rangees - 1, 1}, {rangees, 2}, {2 * (rangees - 1), 2}}) {
        const std::filesystem::path pdf = dossier / ("pages" + std::to_string(c.lignes) + ".pdf");
        setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
        fenetre->Edition->clear();
        QTextCursor k(fenetre->Edition->document());
        for (int i = 1; i <= c.lignes; ++i) {
            if (i > 1) k.insertBlock();
            k.insertText(QStringLiteral("ligne %1").arg(i));
        }
        QTest::mouseClick(fenetre->ButtonImprimer, Qt::LeftButton);
        const QString texte = TextePdfQt(pdf);
        const QStringList pages = texte.split(QChar('\f'), Qt::SkipEmptyParts);
        int nonVides = 0;
        for (const QString& page : pages)
            if (!page.trimmed().isEmpty()) ++nonVides;
        EXPECT_EQ(nonVides, c.pages) << c.lignes << " lignes";
        EXPECT_TRUE(texte.contains(QStringLiteral("Page %1").arg(c.pages))) << c.lignes;
        EXPECT_FALSE(texte.contains(QStringLiteral("Page %1").arg(c.pages + 1))) << c.lignes;
        EXPECT_TRUE(texte.contains(QStringLiteral("ligne %1").arg(c.lignes))) << c.lignes;
    }
}

}  // namespace
