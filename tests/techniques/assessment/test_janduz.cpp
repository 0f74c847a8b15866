// The degree texts: the records of a degree file, the degree of a longitude, the lines listed for
// the chart points, and both windows on the test birth with the shipped files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "FixtureNaissanceT1.h"
#include "techniques/assessment/janduz.h"
#include "techniques/assessment/symbol.h"
#include "tests/support/PapierQuiCede.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/MessagesEssai.h"
#include "tests/support/TextePdf.h"

namespace {

}  // namespace

// A longitude between n - 1 and n degrees belongs to degree n, so the numbers run from 1 to 360
// and never give 0.
TEST(DegresTextes, DegreeOfALongitudeIsTheIntervalBelowIt)
{
    // Apart from 0, the values sit just beside a whole degree, as 1.0001 or 29.999, so that the
    // rounding of the conversion to radians cannot decide the result.
    const struct {
        double degres;
        int degre;
    } cas[] = {{0, 1}, {0.99, 1}, {1.0001, 2}, {29.999, 30}, {30.0001, 31}, {359.99, 360}};
    // One record for each degree: the point's line names the record it is listed under.
    std::vector<TFicheDegre> fiches;
    for (int n = 1; n <= 360; ++n) fiches.push_back({n, {"texte"}});
    for (const auto& c : cas) {
        const std::vector<std::string> lignes = LignesDegres(fiches, {{"Soleil", c.degres * DegVersRad}});
        // One point gives its own line and the single text of its record. The size is asserted
        // first because lignes[0] is read next.
        ASSERT_EQ(lignes.size(), 2u) << c.degres;
        // The search from the end finds the separator before the degree, so the comparison leaves
        // out the name and the formatted longitude.
        EXPECT_EQ(lignes[0].substr(lignes[0].rfind(" : ")), " : Degré " + std::to_string(c.degre)) << c.degres;
    }
}

TEST(DegresTextes, RecordsTakeTheNumberOfTheirLastLineAndKeepTheSeparatingBlank)
{
    std::vector<TFicheDegre> fiches;
    std::string erreur;
    // With three lines to a record, the seven lines make two records: the empty line is skipped
    // and does not count towards the three. Blanks before a number are accepted, and so is a
    // number stuck to its text, as in "32Trois".
    ASSERT_TRUE(LireFichesDegres({"31 Un", "", "  31 Deux", "31 *", "32Trois", "32 Quatre", "32 Cinq"}, 3,
                                 "janduz.txt", fiches, &erreur))
        << erreur;
    ASSERT_EQ(fiches.size(), 2u);
    EXPECT_EQ(fiches[0].Degre, 31);
    // Only the number is taken off. The blank after it stays at the head of the text, while
    // "32Trois" gives "Trois" without one.
    EXPECT_EQ(fiches[0].Textes, (std::vector<std::string>{" Un", " Deux", " *"}));
    EXPECT_EQ(fiches[1].Degre, 32);
    EXPECT_EQ(fiches[1].Textes[0], "Trois");
}

TEST(DegresTextes, MalformedFilesNameTheFileAndTheLine)
{
    const struct {
        std::vector<std::string> lignes;
        const char* attendu;
    } cas[] = {
        {{"1 a", "texte sans degré", "1 c"}, "Le fichier degsymb.txt est mal formé à la ligne 2"},
        {{"1 a", "1 b", "361 c"}, "Le fichier degsymb.txt est mal formé à la ligne 3"},
        {{"1 a", "1 b", "1 c", "2 a", "", "2 b"}, "Le fichier degsymb.txt est mal formé à la ligne 6"},
    };
    for (const auto& c : cas) {
        std::vector<TFicheDegre> fiches;
        std::string erreur;
        EXPECT_FALSE(LireFichesDegres(c.lignes, 3, "degsymb.txt", fiches, &erreur));
        // rfind from position 0 is a prefix test: the message may go on after the line number.
        EXPECT_EQ(erreur.rfind(c.attendu, 0), 0u) << erreur;
    }
}

TEST(DegresTextes, EachPointListedOnceUnderTheFirstRecordOfItsDegreeInPointOrder)
{
    // The second record for degree 2 must not appear in the result, nor must the " *" line of the
    // first one.
    const std::vector<TFicheDegre> fiches = {
        {2, {" deux a", " deux b", " *"}},
        {31, {" a", " b", " c"}},
        {2, {" encore", " encore", " encore"}},
    };
    // The points are given out of degree order on purpose: the Sun comes first here but last in
    // the result, since the listing goes record by record and keeps the order of the points only
    // within a record. The Ascendant, in degree 201, has no record and is left out.
    const std::vector<TPointDegre> points = {
        {"Soleil", 30.25 * DegVersRad}, {"Lune", 1.5 * DegVersRad}, {"Mars", 1.01 * DegVersRad}, {"Asc", 200.0 * DegVersRad}};
    // Each text gains three blanks before the one it kept from the file. 1.01° is 1°00'36" and
    // shows as 01Bél00, while 30.25° becomes 00Tau15 in degree 31.
    EXPECT_EQ(LignesDegres(fiches, points), (std::vector<std::string>{
                                                "Lune à 01Bél30 : Degré 2", "    deux a", "    deux b",
                                                "Mars à 01Bél00 : Degré 2", "    deux a", "    deux b",
                                                "Soleil à 00Tau15 : Degré 31", "    a", "    b", "    c"}));
}

class FenetresDegres : public FixtureNaissanceT1 {
protected:
    void SetUp() override
    {
        // The base class prepares the chart first; the title is set afterwards so that nothing
        // done there can replace it.
        FixtureNaissanceT1::SetUp();
        TitreTheme = "Essai T1";
    }
    std::string sortie;
    // Runs a print action with the output sent to a temporary PDF and returns the text of that
    // file. The text is read before the directory is destroyed on return. An ASSERT failing inside
    // the action leaves only the lambda, so the reading still takes place.
    QString Pdf(const std::function<void()>& imprimer)
    {
        QTemporaryDir dossierPdf;
        const QString pdf = dossierPdf.filePath(QStringLiteral("page.pdf"));
        qputenv("VESPRA_PRINT_PDF", pdf.toUtf8());
        imprimer();
        // Removed at once, or a later print would aim at a directory that is gone.
        qunsetenv("VESPRA_PRINT_PDF");
        return TextePdfQt(pdf.toStdString(), TLecturePdf::MiseEnPage);
    }
};

TEST_F(FenetresDegres, JanduzListsTheChartPointsWithTheShippedTexts)
{
    auto* f = CreerFenetrePretee<TFormJanduz>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Essai T1 - Degrés de Janduz"));
    const QStringList lignes = f->Memo1->toPlainText().split('\n');
    ASSERT_FALSE(lignes.isEmpty());
    // 26°28' of Aries lies between 26 and 27, hence degree 27; likewise 10°13' of Capricorn is
    // 280.22° and falls in degree 281.
    EXPECT_EQ(lignes[0], QString::fromUtf8("Asc à 26Bél28 : Degré 27"));
    EXPECT_TRUE(lignes.contains(QString::fromUtf8("Soleil à 10Cap13 : Degré 281")));
    EXPECT_TRUE(lignes.contains(QString::fromUtf8("Lune à 29Gém44 : Degré 90")));
    // Every point of the chart is listed once, each with its texts indented.
    EXPECT_EQ(lignes.filter(QString::fromUtf8(" : Degré ")).size(), 17);
    for (const QString& l : lignes)
        if (!l.contains(QString::fromUtf8(" : Degré "))) { EXPECT_TRUE(l.startsWith("   ")) << l.toStdString(); }

    // Printed: the title on the first page, sixty lines a page.
    const QString t = Pdf([f] { ASSERT_TRUE(ChoisirCommandeFenetre(f, "Imprimer")); });
    EXPECT_TRUE(t.startsWith(QString::fromUtf8("Essai T1 - ")) && t.contains(QString::fromUtf8("Degrés de Janduz")));
    EXPECT_TRUE(t.contains(QString::fromUtf8("Asc à 26Bél28 : Degré 27")));
    // Division rounded up: 60 lines give 1 page, 61 give 2. The extracted text holds one form feed
    // for each page.
    const int pages = (lignes.size() + 59) / 60;
    EXPECT_EQ(t.count(QChar('\f')), pages);
    f->close();
    delete f;
}

TEST_F(FenetresDegres, SymbolicListsFourLineRecordsAndPrintsOnOnePage)
{
    auto* f = CreerFenetrePretee<TFormSymbol>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Degrés symboliques"));
    ASSERT_GT(f->ListBox1->count(), 0);
    EXPECT_EQ(f->ListBox1->item(0)->text(), QString::fromUtf8("Asc à 26Bél28 : Degré 27"));
    int points = 0;
    // Text lines share the list with the points, so only items carrying the degree label are
    // counted.
    for (int k = 0; k < f->ListBox1->count(); ++k)
        if (f->ListBox1->item(k)->text().contains(QString::fromUtf8(" : Degré "))) ++points;
    EXPECT_EQ(points, 17);
    const QString t = Pdf([f] { ASSERT_TRUE(ChoisirCommandeFenetre(f, "Imprimer")); });
    EXPECT_TRUE(t.contains(QString::fromUtf8("Essai T1 - Degrés symboliques")));
    EXPECT_EQ(t.count(QChar('\f')), 1);
    delete f;
}


// A page that fails midway leaves no job open, and nothing of it comes out, with the next print
// or otherwise.
TEST_F(FenetresDegres, PageFailingMidwayLeavesNoJobOpenAndNothingPrinted)
{
    auto* f = CreerFenetrePretee<TFormJanduz>();
    QTemporaryDir dossierPdf;
    const QString echec = dossierPdf.filePath(QStringLiteral("echec.pdf"));
    qputenv("VESPRA_PRINT_PDF", echec.toUtf8());
    // The printer's paper giving way after three strokes.
    TPapierQuiCede papier(3, 4800, 6800);
    papier.Imprimante = true;
    papier.Resolution = 600;
    // The printer now draws on a local object, which must be detached before it goes out of scope.
    Printer().RemplacerCanvas(&papier);
    // Emptied so that the count below concerns this print alone.
    EffacerMessagesEnregistres();
    ASSERT_TRUE(ChoisirCommandeFenetre(f, "Imprimer"));
    EXPECT_EQ(TextesErreurs().size(), 1u) << "the failure told in one box";
    Printer().RemplacerCanvas(nullptr);
    qunsetenv("VESPRA_PRINT_PDF");
    EXPECT_EQ(papier.Traces.size(), 3u) << "the page had begun";
    EXPECT_FALSE(Printer().Printing());

    // A second print on the normal canvas must begin with its own title; anything kept from the
    // failed page would come before it.
    const QString t = Pdf([f] { ASSERT_TRUE(ChoisirCommandeFenetre(f, "Imprimer")); });
    EXPECT_TRUE(t.startsWith(QString::fromUtf8("Essai T1 - "))) << t.toStdString();
    // The failed job may leave no file or an empty one, but no content.
    EXPECT_TRUE(!QFile::exists(echec) || QFile(echec).size() == 0);
    delete f;
}

// A missing or malformed file: an error box naming it, and no window.
TEST_F(FenetresDegres, MissingOrMalformedFileGivesABoxAndNoWindow)
{
    std::filesystem::remove(CheminFichier("degsymb.txt"));
    // The second line has no number, which is the error expected in the first message.
    ASSERT_TRUE(EcrireFichierTexte(CheminFichier("janduz.txt"), {"1 a", "b", "1 c"}));
    const QPointer<TFormJanduz> janduz = CreerFenetrePretee<TFormJanduz>();
    const QPointer<TFormSymbol> symbol = CreerFenetrePretee<TFormSymbol>();
    // No event loop runs here, so deletions requested with deleteLater are carried out by hand;
    // the QPointers become null only once the windows are destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janduz.isNull());
    EXPECT_TRUE(symbol.isNull());
    const std::vector<std::string> m = TextesMessages();
    // One box for each window, in the order they were opened.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_NE(m[0].find("janduz.txt est mal formé à la ligne 2"), std::string::npos) << m[0];
    EXPECT_NE(m[1].find("degsymb.txt"), std::string::npos) << m[1];
}
