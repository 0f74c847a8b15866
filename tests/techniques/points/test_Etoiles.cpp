// The fixed-star window on chart T1 with the small list: its paran view at opening, the
// positions, conjunctions, risings and heliacal tables, the bad orbs and files, the two pages, and
// the star-list editor (refused names, personal lists, selections, lists of any size). Times are
// those of swetest (-pf -xfNAME -rise -norefrac / -metr, -geopos2.35,48.866667) in local time.
#include <gtest/gtest.h>

#include <fstream>

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Messages.h"
#include "platform/Bureau.h"
#include "techniques/points/Etoiles.h"
#include "techniques/points/EtoilesEssai.h"
#include "techniques/points/ListEtoiles.h"
#include "tests/support/ClicsControles.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/MessagesEssai.h"

namespace {

// Drives the fixed-star window as a user would. SetUp fixes the desktop area before a window
// exists, Ouvrir builds the window on the chart and list in place at that moment, and the tests
// then press its buttons and look rows up in its grids with Ligne. The chart and the list files
// must therefore be changed before Ouvrir, or be followed by a recalculation. The two pointers
// belong to the fixture, so a test that deletes a window itself must also null its pointer.
class FenetreEtoiles : public FixtureEtoiles {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since it prepares the folder and chart that the windows
        // read. The desktop area is then forced, so that window sizes don't depend on the screen
        // of the machine running the tests.
        FixtureEtoiles::SetUp();
        ForcerZoneBureau(QRect(0, 0, 1366, 740));
    }
    void TearDown() override
    {
        // The windows held by pointer go first, then the editors that Recalculer left behind. In
        // the reverse order the sweep could destroy the editor that "editeur" still points to, and
        // it would be deleted twice. The dialog hook and the forced area are reset so that later
        // tests don't inherit them.
        delete fenetre;
        delete editeur;
        DetruireFenetresOuvertes<TFormListEtoiles>();
        InstallerDialogueEnregistrementListe(nullptr);
        ForcerZoneBureau(QRect());
        FixtureEtoiles::TearDown();
    }
    TFormEtoiles* Ouvrir()
    {
        // Overwrites the pointer without deleting the window it held: a test that opens several in
        // turn deletes each and sets the pointer to null before calling again.
        fenetre = CreerFenetrePretee<TFormEtoiles>();
        return fenetre;
    }
    // "Recalculer" shows once "Liste étoiles" has opened an editor, which the user closes by its
    // "Fermer" before pressing it.
    static void Recalculer(TFormEtoiles* f)
    {
        // An ASSERT returns from this helper alone, so after a failure here the calling test runs
        // on without a recalculation. The editor is closed but not deleted; TearDown takes care of
        // it.
        TFormListEtoiles* liste =
            FenetreOuvertePar<TFormListEtoiles>([f] { CliquerBoutonVisible(f->BtnListe); });
        ASSERT_NE(liste, nullptr);
        CliquerBoutonVisible(liste->BtnFermer);
        CliquerBoutonVisible(f->BtnRecalculer);
    }
    // The first row whose cells hold the texts given (an empty text matches any cell).
    static int Ligne(const TKStringGrid* g, const std::vector<QString>& cellules)
    {
        // Compares as many columns as texts are given and ignores the rest, so {"", "Regulus *"}
        // looks for the name in column 1 whatever column 0 holds. An empty text can't be used to
        // demand an empty cell. Gives -1 when no row matches, which callers must check before
        // using the result as a row.
        for (int r = 0; r < g->RowCount(); ++r) {
            bool ok = true;
            for (size_t c = 0; c < cellules.size(); ++c)
                if (!cellules[c].isEmpty() && g->Cells(static_cast<int>(c), r) != cellules[c]) ok = false;
            if (ok) return r;
        }
        return -1;
    }
    // "dd-mm hhhmmmss" as seconds from the start of the month.
    static double Secondes(const QString& t)
    {
        // Reads fixed positions: "01-01 21h18m40" gives 1 * 86400 + 21 * 3600 + 18 * 60 + 40 =
        // 163120. The month at positions 3 and 4 is left out, so times from different months can't
        // be compared by this value alone.
        return t.left(2).toInt() * 86400.0 + t.mid(6, 2).toInt() * 3600.0 + t.mid(9, 2).toInt() * 60.0 + t.mid(12, 2).toInt();
    }
    std::vector<std::string> Lire(const std::string& nom)
    {
        std::vector<std::string> l;
        // EXPECT, because an ASSERT can't be used in a function that returns a value. If the
        // reading fails, the caller still gets whatever lines were read and its own comparison
        // goes on from there.
        EXPECT_TRUE(LireFichierTexte((dossier / nom).string(), l)) << nom;
        return l;
    }
    TFormEtoiles* fenetre = nullptr;
    TFormListEtoiles* editeur = nullptr;
};

TEST_F(FenetreEtoiles, ParanViewAtOpening)
{
    // No button is pressed in this test: the parans, the risings, the birth table and the title
    // must already be filled by the opening itself.
    TFormEtoiles* f = Ouvrir();
    EXPECT_TRUE(TextesMessages().empty());
    EXPECT_EQ(f->windowTitle(), QString::fromStdString(TitreTheme) + QString::fromUtf8(" : Parans des étoiles fixes. Liste : ") +
                                    QString::fromStdString((dossier / "Essai.etf").string()));
    const TKStringGrid* p = f->GridPlanetes;
    EXPECT_EQ(p->Cells(1, 0), QString::fromUtf8("Départ juste avant"));
    EXPECT_EQ(p->Cells(2, 0), "Lever Soleil");
    EXPECT_EQ(p->Cells(3, 0), QString::fromUtf8("01.01.1980 à 08h46"));
    // The Sun's rising (disc centre, no refraction): 07h50m29 UT.
    EXPECT_EQ(p->Cells(0, 2), "A");
    EXPECT_EQ(p->Cells(1, 2), " Lever");
    EXPECT_EQ(p->Cells(3, 2), "08h50m29");
    // The star times are those of the risings view.
    const TKStringGrid* g = f->GridPositions;
    const int regulus = Ligne(g, {"Regulus *"});
    ASSERT_GE(regulus, 0);
    // Rising, upper culmination, setting and lower culmination, found in that order in columns 10
    // to 13.
    const char* const attendus[4] = {"01-01 21h18m40", "02-01 04h14m11", "01-01 11h13m38", "01-01 16h16m09"};
    for (int j = 0; j < 4; ++j) {
        const QString texte = g->Cells(10 + j, regulus);
        // The day and month must match exactly, as Secondes ignores the month; the time itself may
        // differ by up to 10 seconds from the reference.
        EXPECT_EQ(texte.left(6), QString(attendus[j]).left(6));
        EXPECT_NEAR(Secondes(texte), Secondes(attendus[j]), 10) << texte.toStdString();
    }
    const int capella = Ligne(g, {"Capella *"});
    ASSERT_GE(capella, 0);
    // A star that never sets has neither a rising nor a setting, so columns 10 and 12 hold a dash.
    // Canopus, which never rises at this latitude, has no row at all in the risings, although the
    // positions view lists it.
    EXPECT_EQ(g->Cells(10, capella), "-");
    EXPECT_EQ(g->Cells(12, capella), "-");
    EXPECT_EQ(Ligne(g, {"Canopus *"}), -1);
    // Parans within 4 minutes (columns Asc, MC, Dsc, FC are 3 to 6).
    struct Cas {
        const char* situation;
        const char* etoile;
        int colonne;
        const char* glyphe;
    } cas[] = {
        {"Nadir", "Sirius *", 4, "A"},   {"Nadir", "Betelgeuse *", 4, "C"}, {"Culmin", "Menkalinan", 6, "C"},
        {"Coucher", "Procyon *", 3, "C"}, {"Lever", "Rigel *", 6, "G"},      {"Coucher", "Aldebaran *", 4, "G"},
    };
    for (const Cas& c : cas) {
        std::vector<QString> cellules = {c.situation, c.etoile, "", "", "", "", ""};
        // The glyph goes into the column of its angle and the other angles stay empty, thus
        // unchecked: the first case looks for {"Nadir", "Sirius *", "", "", "A", "", ""}.
        cellules[c.colonne] = c.glyphe;
        EXPECT_GE(Ligne(f->GridParans, cellules), 0) << c.situation << " " << c.etoile;
    }
    for (int r = 0; r < f->GridParans->RowCount(); ++r) {
        const QString orbe = f->GridParans->Cells(7, r);
        // Skips the first character of the orb and reads the two after it as whole minutes;
        // trimmed() allows for a one-digit value padded with a space.
        EXPECT_LE(orbe.mid(1, 2).trimmed().toInt(), 4) << orbe.toStdString();
    }
    // No star within 4 minutes of the birth: only the two heliacal rows.
    EXPECT_EQ(f->GridNaissance->RowCount(), 2);
    // Row 0 is the star of the heliacal rising and row 1 that of the heliacal setting;
    // HeliacalTable checks the "Lever" and "Coucher" times of the same two rows.
    EXPECT_TRUE(f->GridNaissance->Cells(0, 0).startsWith("LH : "));
    EXPECT_TRUE(f->GridNaissance->Cells(0, 1).startsWith("CH : "));
}

TEST_F(FenetreEtoiles, HeliacalTable)
{
    TFormEtoiles* f = Ouvrir();
    const TKStringGrid* h = f->GridHeliaque;
    const int regulus = Ligne(h, {"", "Regulus *"});
    ASSERT_GE(regulus, 0);
    EXPECT_EQ(h->Cells(2, regulus), "1979/02/20");
    EXPECT_EQ(h->Cells(3, regulus), "1.40");
    // Stars that never set and one that never rises can have no heliacal rising, so they must be
    // left out of the table instead of getting a made-up date.
    for (const char* absente : {"Capella *", "Deneb *", "Menkalinan", "Canopus *"})
        EXPECT_EQ(Ligne(h, {"", absente}), -1) << absente;
    EXPECT_FALSE(f->GridNaissance->Cells(0, 0).contains("Regulus"));
    // The Sun sampled for the dates leaves the chart's Sun as it was (swetest -b1.1.1980 -ut12 -p0).
    EXPECT_NEAR(Positions[1][1] * RadVersDeg, 280.2244310, 1.0 / 3600);
    // Neighbouring rows are compared as text in column 0, and equal values are accepted.
    for (int r = 1; r < h->RowCount(); ++r) EXPECT_LE(h->Cells(0, r - 1), h->Cells(0, r));
    // The heliacal star's time and its distance to sunrise.
    EXPECT_TRUE(f->GridNaissance->Cells(3, 0).startsWith("Lever ")) << f->GridNaissance->Cells(3, 0).toStdString();
    EXPECT_TRUE(f->GridNaissance->Cells(3, 1).startsWith("Coucher ")) << f->GridNaissance->Cells(3, 1).toStdString();
}

TEST_F(FenetreEtoiles, PositionsViewInRightAscensionOrder)
{
    TFormEtoiles* f = Ouvrir();
    CliquerBoutonVisible(f->BtnPositions);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Positions des étoiles fixes au 01/01/1980. Liste : ") +
                                    QString::fromStdString((dossier / "Essai.etf").string()));
    const TKStringGrid* g = f->GridPositions;
    // All 13 stars of the small list, against 12 rows in the risings view, where Canopus is
    // dropped.
    ASSERT_EQ(g->RowCount(), 13);
    const int regulus = Ligne(g, {"Regulus *"});
    ASSERT_GE(regulus, 0);
    // The degrees and minutes alone are fixed, with the leading space that is part of the cell;
    // what follows them is free.
    EXPECT_TRUE(g->Cells(3, regulus).startsWith(QString::fromUtf8(" 151°49'"))) << g->Cells(3, regulus).toStdString();
    EXPECT_TRUE(g->Cells(4, regulus).startsWith(QString::fromUtf8(" 12°03'"))) << g->Cells(4, regulus).toStdString();
    EXPECT_EQ(g->Cells(6, regulus), "29e33");
    // Columns 7, 8 and 9 mark the star that never rises, the one that never sets and the one that
    // does both: Canopus is marked in 7, Capella in 8 and Regulus in 9.
    EXPECT_EQ(g->Cells(9, regulus), "x");
    EXPECT_EQ(g->Cells(7, Ligne(g, {"Canopus *"})), "x");
    for (const char* toujours : {"Capella *", "Deneb *", "Menkalinan"}) EXPECT_EQ(g->Cells(8, Ligne(g, {toujours})), "x");
    // Numeric order: Aldebaran (68°) first, Sirius (101°) after Canopus (95°), Deneb (310°) last.
    EXPECT_EQ(g->Cells(0, 0), "Aldebaran *");
    EXPECT_LT(Ligne(g, {"Canopus *"}), Ligne(g, {"Sirius *"}));
    EXPECT_EQ(g->Cells(0, 12), "Deneb *");
    // "Imprimer" prints nothing in this view.
    const auto pdf = SortiePdf("positions.pdf");
    QTest::mouseClick(f->BtnImprimer, Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(FenetreEtoiles, RisingsViewSortsByTimeCircumpolarFirst)
{
    // The second birth's paran day runs from 31 January into 1 February.
    for (const char* date : {"01/01/1980", "31/01/1980"}) {
        // The chart is global: the date must be set and the chart computed again before the window
        // opens, as the window takes its paran day from it.
        FicheCourante.Date = date;
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        TFormEtoiles* f = Ouvrir();
        CliquerBoutonVisible(f->BtnLevers);
        const TKStringGrid* g = f->GridPositions;
        ASSERT_EQ(g->RowCount(), 12);  // Canopus never rises
        // Counts the leading dashes, which are the stars without a rising time; the order of the
        // times is checked from the row after the first timed one.
        int premier = 0;
        while (premier < g->RowCount() && g->Cells(10, premier) == "-") ++premier;
        EXPECT_EQ(premier, 3) << date;  // Capella, Deneb, Menkalinan
        // Shows that the January 31 case really holds times from both months. Without it the order
        // across the month's end could go untested while the loop still passed.
        bool deuxMois = false;
        for (int r = premier + 1; r < g->RowCount(); ++r) {
            const QString a = g->Cells(10, r - 1), b = g->Cells(10, r);
            if (a.mid(3, 2) != b.mid(3, 2)) deuxMois = true;
            // Rebuilds each cell as month, day, time before comparing: "31-01 23h50m00" becomes
            // "013123h50m00" and "01-02 00h10m00" becomes "020100h10m00", in the right order.
            // Compared as they stand, the February cell would come first.
            EXPECT_LE(a.mid(3, 2) + a.left(2) + a.mid(6), b.mid(3, 2) + b.left(2) + b.mid(6))
                << date << " " << a.toStdString() << " " << b.toStdString();
        }
        if (std::string(date) == "31/01/1980") { EXPECT_TRUE(deuxMois); }
        // The next turn's Ouvrir overwrites the pointer, so the window is deleted here; the null
        // keeps TearDown from deleting it again if the turn stops early.
        delete fenetre;
        fenetre = nullptr;
    }
}

TEST_F(FenetreEtoiles, ConjunctionsAndTheirOrb)
{
    TFormEtoiles* f = Ouvrir();
    f->EditOrbe->setText("1.0");
    CliquerBoutonVisible(f->BtnConjonctions);
    const TKStringGrid* g = f->GridConjonctions;
    ASSERT_EQ(g->RowCount(), 3);
    // Columns 0 to 2 hold the chart's point, the coordinate used ("AD" for right ascension, "L"
    // for longitude) and the star; column 6 holds the position. The Moon meets Menkalinan in both
    // coordinates, which makes two separate rows.
    EXPECT_GE(Ligne(g, {"Lun", "AD", "Menkalinan", "", "", "", QString::fromUtf8("+089°31'")}), 0);
    EXPECT_GE(Ligne(g, {"Lun", "L", "Menkalinan", "", "", "", QString::fromUtf8("29Gém38")}), 0);
    EXPECT_GE(Ligne(g, {"Jup", "L", "Zosma *", "", "", "", "11Vie02"}), 0);
    EXPECT_TRUE(f->windowTitle().contains(QString::fromUtf8("Conjonctions aux étoiles fixes. Orbe : 1.0°")));
    // One page.
    const auto pdf = SortiePdf("conjonctions.pdf");
    QTest::mouseClick(f->BtnImprimer, Qt::LeftButton);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_NE(Outil("pdfinfo", pdf).find("Pages:           1"), std::string::npos);
    EXPECT_NE(Outil("pdftotext", pdf).find("Menkalinan"), std::string::npos);

    // Messages pile up in the recorder, so it is emptied before each step whose exact messages are
    // compared.
    EffacerMessagesEnregistres();
    f->EditOrbe->setText("2.1");
    CliquerBoutonVisible(f->BtnConjonctions);
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{"Orbe maximale de 2° !!!"});
    // A refused orb leaves the previous table in place, with its three rows.
    EXPECT_EQ(g->RowCount(), 3);
    EffacerMessagesEnregistres();
    // The limit itself is allowed: 2.0 gives no message and a longer table, where 2.1 was refused.
    f->EditOrbe->setText("2.0");
    CliquerBoutonVisible(f->BtnConjonctions);
    EXPECT_TRUE(TextesMessages().empty());
    EXPECT_GT(g->RowCount(), 3);
}

// The MC with Regulus (1 January 1980, 4h17 at Paris): in right ascension and in longitude the
// table names it "MC" alike, never "MC" in one row and "M.C" in another.
TEST_F(FenetreEtoiles, TheMCIsNamedOnceInTheConjunctions)
{
    // Set before the window opens, so that the birth time places Regulus at the MC.
    FicheCourante.Heure = "04h17m00";
    TFormEtoiles* f = Ouvrir();
    f->EditOrbe->setText("1.0");
    CliquerBoutonVisible(f->BtnConjonctions);
    const TKStringGrid* g = f->GridConjonctions;
    EXPECT_GE(Ligne(g, {"MC", "AD", "Regulus *"}), 0);
    EXPECT_GE(Ligne(g, {"MC", "L", "Regulus *"}), 0);
    for (int r = 0; r < g->RowCount(); ++r) EXPECT_NE(g->Cells(0, r), QStringLiteral("M.C")) << r;
}

TEST_F(FenetreEtoiles, ParanPageBreaksAfterFiftyOneRowsThenFifty)
{
    // The small list would not fill a page; the complete one with an 8-minute orb gives more than
    // 51 rows, which the ASSERT below confirms, so at least one page break is exercised.
    ASSERT_TRUE(EcrireFichierTexte((dossier / "EtFPerson.txt").string(), {"ListeComplete.etf"}));
    TFormEtoiles* f = Ouvrir();
    f->SpinOrbeParans->setValue(8);
    CliquerBoutonVisible(f->BtnParans);
    const int n = f->GridParans->RowCount();
    ASSERT_GT(n, 51);
    const auto pdf = SortiePdf("parans.pdf");
    QTest::mouseClick(f->BtnImprimer, Qt::LeftButton);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // One page for the first 51 rows, then one for each further 50 begun, the 49 rounding the
    // division up. 52 rows give 1 + 50 / 50 = 2 pages, 101 give 1 + 99 / 50 = 2, and 102 give 1 +
    // 100 / 50 = 3.
    const int pages = 1 + (n - 51 + 49) / 50;
    // The run of spaces is the column layout of pdfinfo's output and has to match it exactly.
    EXPECT_NE(Outil("pdfinfo", pdf).find("Pages:           " + std::to_string(pages)), std::string::npos) << n;
    const std::string texte = Outil("pdftotext", pdf);
    EXPECT_NE(texte.find("PARANS"), std::string::npos);
    EXPECT_NE(texte.find("Etoile au lever héliaque"), std::string::npos);
    // isVisibleTo asks whether the grid would show within its window, whatever the state of the
    // window itself.
    EXPECT_TRUE(f->GridHeliaque->isVisibleTo(f));
}

TEST_F(FenetreEtoiles, MissingListIsNamedAndTheWindowKept)
{
    // The list goes while "EtFPerson.txt" still names it, so the message must name the list.
    // Further down the naming file goes too, and the message must then name that one.
    std::filesystem::remove(dossier / "Essai.etf");
    TFormEtoiles* f = Ouvrir();
    ASSERT_FALSE(TextesMessages().empty());
    EXPECT_NE(TextesMessages()[0].find("Essai.etf"), std::string::npos) << TextesMessages()[0];
    EXPECT_EQ(f->GridParans->RowCount(), 0);
    EffacerMessagesEnregistres();
    std::filesystem::remove(dossier / "EtFPerson.txt");
    CliquerBoutonVisible(f->BtnPositions);
    ASSERT_FALSE(TextesMessages().empty());
    EXPECT_NE(TextesMessages()[0].find("EtFPerson.txt"), std::string::npos) << TextesMessages()[0];
    // The positions grid must end up empty rather than show stars from an earlier reading.
    EXPECT_EQ(f->GridPositions->RowCount(), 0);
}

// A damaged "EtFPerson.txt" or list (an escape sequence, a NUL, a C1 control among the bytes):
// one French box at opening, naming the file and the line, without a control character of the
// file; no star computed from it; "Recalculer" says it once more, once.
TEST_F(FenetreEtoiles, ADamagedListIsSaidOnceWithoutItsControlCharacters)
{
    struct Cas {
        const char* nom;
        std::string fichier;
        std::string contenu;
        const char* debut;
    };
    // The NUL case gives its length, 12 bytes, because a string built from the bare literal would
    // stop at the NUL. Byte 0x81 has no character in Windows-1252 and stands for the C1 control.
    // For the list the expected beginning stops before the file's name, and the "caractère de
    // contrôle" check covers the rest.
    const Cas cas[] = {
        {"escape in EtFPerson", "EtFPerson.txt", std::string("Essai\x1b[2J\x1b]0;x\x07.etf\r\n"),
         "Le fichier EtFPerson.txt est mal formé à la ligne 1 : caractère de contrôle"},
        {"NUL in EtFPerson", "EtFPerson.txt", std::string("Ess\0ai.etf\r\n", 12),
         "Le fichier EtFPerson.txt est mal formé à la ligne 1 : caractère de contrôle"},
        {"C1 in EtFPerson", "EtFPerson.txt", std::string("Essai\x81.etf\r\n"),
         "Le fichier EtFPerson.txt est mal formé à la ligne 1 : caractère de contrôle"},
        {"escape in the list", "Essai.etf", LignesEtoilesEssai[0] + "\r\nE\tVega\x1b[31m\tLyre\r\n",
         "Le fichier "},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Written before the damaged content, since in the last case both go to the same file and
        // the damage has to win.
        EcrireListe("Essai.etf", LignesEtoilesEssai);
        {
            // The inner block closes the stream, so the bytes are on disk before the window reads
            // them. Binary mode keeps "\r\n" and the control bytes from being translated.
            std::ofstream o(dossier / c.fichier, std::ios::binary | std::ios::trunc);
            o << c.contenu;
        }
        TFormEtoiles* f = Ouvrir();
        ASSERT_EQ(TextesMessages().size(), 1u);
        const std::string t = TextesMessages()[0];
        // rfind with position 0 tests the beginning of the text and nothing further.
        EXPECT_EQ(t.rfind(c.debut, 0), 0u) << t;
        EXPECT_NE(t.find("caractère de contrôle"), std::string::npos) << t;
        for (size_t i = 0; i < t.size(); ++i) {
            const auto o = static_cast<unsigned char>(t[i]);
            EXPECT_FALSE(o < 0x20 && o != '\n' && o != '\r') << t;
            // In UTF-8 the C1 controls U+0080 to U+009F are 0xC2 followed by 0x80 to 0x9F, so byte
            // 0x81 would show up as C2 81. From C2 A0 on the characters are printable and allowed.
            EXPECT_FALSE(o == 0xC2 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) < 0xA0) << t;
        }
        EXPECT_EQ(f->GridParans->RowCount(), 0);
        EXPECT_EQ(f->GridHeliaque->RowCount(), 0);
        EffacerMessagesEnregistres();
        Recalculer(f);
        EXPECT_EQ(TextesMessages().size(), 1u);
        // f and the fixture's pointer are the same window, hence the null after the delete.
        delete f;
        fenetre = nullptr;
        EffacerMessagesEnregistres();
    }
}

TEST_F(FenetreEtoiles, EscapeClosesTheWindow)
{
    TFormEtoiles* f = Ouvrir();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to a grid and not to the window, as when the user has just clicked in a table.
    // sendEvent returns after the event has been handled, so the window's state can be read at
    // once.
    QCoreApplication::sendEvent(f->GridParans, &esc);
    EXPECT_FALSE(f->isVisible());
}

// --- Editor ----------------------------------------------------------------------------------------

class EditeurEtoiles : public FenetreEtoiles {
protected:
    TFormListEtoiles* OuvrirEditeur(const QString& liste)
    {
        // Like Ouvrir, it overwrites its pointer, so it is meant to be called once in a test.
        editeur = CreerFenetrePretee<TFormListEtoiles>();
        CliquerElementListe(editeur->FileListBox, liste, true);
        return editeur;
    }
    // The index is the button's place: 0 for magnitude 1, 2 for 2.5, 4 for 4, then 5 for Ptolemy's
    // stars and 6 for the whole list.
    static void Magnitude(TFormListEtoiles* e, int choix) { CliquerBoutonRadio(e->RadioMagnitude[choix]); }
    void Repondre(const QString& nom)
    {
        // Must be called before the save button is pressed. The name is captured by value because
        // the answer outlives this call; it serves each later save until another Repondre or
        // TearDown replaces it.
        InstallerDialogueEnregistrementListe([nom](const QString&, const QString&, QString& choisi) {
            choisi = nom;
            return true;
        });
    }
    static std::vector<QString> Coches(const TFormListEtoiles* e)
    {
        std::vector<QString> n;
        // Column 0 carries both the tick and the name; the names come out in the order shown, so
        // comparing them also checks the sorting.
        for (int i = 0; i < e->GridStars->topLevelItemCount(); ++i)
            if (e->GridStars->topLevelItem(i)->checkState(0) == Qt::Checked) n.push_back(e->GridStars->topLevelItem(i)->text(0));
        return n;
    }
};

TEST_F(EditeurEtoiles, RefusedNamesAndASavedPersonalList)
{
    TFormListEtoiles* e = OuvrirEditeur("Essai.etf");
    EXPECT_EQ(e->LabelNombre->text(), "13");
    struct Cas {
        // A name without an extension is completed with ".etf", as the message shows, while a
        // different extension is refused. The complete list can't be overwritten under either
        // spelling.
        const char* nom;
        const char* message;
    } refus[] = {
        {"ListeComplete", "Le fichier \"ListeComplete.etf\" ne peut pas être modifié! Veuillez donner un autre nom"},
        {"x.txt", "L'extension du fichier doit être .etf ; veuillez corriger!"},
    };
    for (const Cas& c : refus) {
        EffacerMessagesEnregistres();
        Repondre(c.nom);
        QTest::mouseClick(e->Button1, Qt::LeftButton);
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{c.message}) << c.nom;
    }
    // A folder elsewhere is refused: the computations look in the program folder only.
    EffacerMessagesEnregistres();
    const auto ailleurs = dossier.parent_path() / "ailleurs.etf";
    Repondre(QString::fromStdString(ailleurs.string()));
    QTest::mouseClick(e->Button1, Qt::LeftButton);
    ASSERT_EQ(TextesMessages().size(), 1u);
    EXPECT_NE(TextesMessages()[0].find("dossier du programme"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(ailleurs));
    // A refused save must leave the current choice of list untouched as well as write no file.
    EXPECT_EQ(Lire("EtFPerson.txt"), std::vector<std::string>{"Essai.etf"});

    EffacerMessagesEnregistres();
    // A full path is accepted when it leads to the program folder, and the bare name is what gets
    // recorded. The capital extension passes and is kept as typed.
    Repondre(QString::fromStdString((dossier / "Mine.ETF").string()));
    Magnitude(e, 2);  // "2,5"
    QTest::mouseClick(e->Button1, Qt::LeftButton);
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{"Fichier enregistré"});
    EXPECT_EQ(Lire("EtFPerson.txt"), std::vector<std::string>{"Mine.ETF"});
    const std::vector<std::string> lignes = Lire("Mine.ETF");
    std::vector<std::string> noms;
    // The split puts the name at index 2, although it is the second tab-separated field of the raw
    // line.
    for (const std::string& l : lignes) noms.push_back(DecouperLigneEtoile(l)[2]);
    // Magnitudes up to 2.5 (Zosma, 2.53, is out), in alphabetical order.
    EXPECT_EQ(noms, (std::vector<std::string>{"Aldebaran *", "Arcturus *", "Betelgeuse *", "Canopus *", "Capella *",
                                              "Deneb *", "Menkalinan", "Procyon *", "Regulus *", "Rigel *", "Sirius *",
                                              "Vega *"}));
    // Aldebaran is last in the source list, index 12 of 13, and first in the saved one: the lines
    // are reordered but their contents are copied unchanged.
    EXPECT_EQ(lignes[0], LignesEtoilesEssai[12]);
    EXPECT_EQ(e->LabelSelection->text(), "12");

    // "Recalculer" takes the new list.
    TFormEtoiles* f = Ouvrir();
    // The window opened on "Mine.ETF", so the choice is switched to the other list and back. The
    // title must follow both times, which a window that kept its first list would fail.
    ASSERT_TRUE(EcrireFichierTexte((dossier / "EtFPerson.txt").string(), {"Essai.etf"}));
    Recalculer(f);
    EXPECT_TRUE(f->windowTitle().endsWith("Essai.etf"));
    ASSERT_TRUE(EcrireFichierTexte((dossier / "EtFPerson.txt").string(), {"Mine.ETF"}));
    Recalculer(f);
    EXPECT_TRUE(f->windowTitle().endsWith("Mine.ETF")) << f->windowTitle().toStdString();
    EXPECT_EQ(Ligne(f->GridHeliaque, {"", "Zosma *"}), -1);
}

TEST_F(EditeurEtoiles, ANameTheProgramsFilesCannotHoldIsRefusedAndOneTheyCanReadsBack)
{
    // "EtFPerson.txt" is Windows-1252: "Ω星.etf" once came back as "??.etf", reported saved,
    // and every fixed-star computation then failed.
    struct Cas {
        const char* nom;
        // The euro sign, the accented capital, the ligature and the curly apostrophe all exist in
        // Windows-1252; the Greek letter, the Chinese character and the Cyrillic ones don't.
        bool accepte;
    } cas[] = {{"Ω星.etf", false}, {"Étoiles €.etf", true}, {"Œuvre d’été.etf", true}, {"Звезды.etf", false}};
    TFormListEtoiles* e = OuvrirEditeur("Essai.etf");
    TFormEtoiles* f = Ouvrir();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts from the same recorded name, so finding it unchanged after a refusal
        // means something even when the case before it saved another.
        ASSERT_TRUE(EcrireFichierTexte((dossier / "EtFPerson.txt").string(), {"Essai.etf"}));
        EffacerMessagesEnregistres();
        Repondre(QString::fromUtf8(c.nom));
        QTest::mouseClick(e->Button1, Qt::LeftButton);
        ASSERT_EQ(TextesMessages().size(), 1u);
        if (!c.accepte) {
            EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Avertissement);
            EXPECT_NE(TextesMessages()[0].find(c.nom), std::string::npos) << TextesMessages()[0];
            EXPECT_EQ(Lire("EtFPerson.txt"), std::vector<std::string>{"Essai.etf"});
            EXPECT_FALSE(std::filesystem::exists(dossier.string() + "/" + c.nom));
            continue;
        }
        EXPECT_EQ(TextesMessages()[0], "Fichier enregistré");
        // The expected name is the UTF-8 text of the table, so the name must survive the trip to
        // Windows-1252 and back.
        EXPECT_EQ(Lire("EtFPerson.txt"), std::vector<std::string>{c.nom});
        // The computations find it again by the name the file gives back.
        Recalculer(f);
        EXPECT_TRUE(f->windowTitle().endsWith(QString::fromUtf8(c.nom))) << f->windowTitle().toStdString();
    }
}

TEST_F(EditeurEtoiles, SelectionsByMagnitudeAndPtolemy)
{
    TFormListEtoiles* e = OuvrirEditeur("Essai.etf");
    Magnitude(e, 0);  // "1"
    // Regulus and Deneb, both fainter than magnitude 1, are left out, and so are Menkalinan and
    // Zosma.
    EXPECT_EQ(Coches(e), (std::vector<QString>{"Aldebaran *", "Arcturus *", "Betelgeuse *", "Canopus *", "Capella *",
                                               "Procyon *", "Rigel *", "Sirius *", "Vega *"}));
    Magnitude(e, 5);  // Ptolemy's stars: every name holding "*"
    // 12 of the 13, because Menkalinan is the one name in the small list without a star sign.
    EXPECT_EQ(Coches(e).size(), 12u);
    Magnitude(e, 6);
    EXPECT_EQ(Coches(e).size(), 13u);
    EXPECT_EQ(e->LabelSelection->text(), "13");
}

// The shipped list's clusters and galaxies have no magnitude: none is shown, and no magnitude
// limit takes them.
TEST_F(EditeurEtoiles, ObjectsWithoutAMagnitudeShowNoneAndStayOutOfTheLimits)
{
    TFormListEtoiles* e = OuvrirEditeur("ListeComplete.etf");
    QTreeWidgetItem* amas = nullptr;
    for (int i = 0; i < e->GridStars->topLevelItemCount(); ++i)
        if (e->GridStars->topLevelItem(i)->text(0) == QStringLiteral("Amas de la Vierge")) amas = e->GridStars->topLevelItem(i);
    ASSERT_NE(amas, nullptr);
    // Column 13 shows the magnitude. If a missing one were read as 0, the object would count as
    // very bright and the limit of 4 below would tick it.
    EXPECT_EQ(amas->text(13), QString());
    Magnitude(e, 4);  // "4"
    EXPECT_EQ(amas->checkState(0), Qt::Unchecked);
}

TEST_F(EditeurEtoiles, ListsOfMoreThan255StarsAreKeptWhole)
{
    std::vector<std::string> grande;
    // 300 is more than a one-byte counter can hold. Numbering from 1000 to 1299 keeps the names
    // equally long, so alphabetical order is also numerical order and the saved copy can be
    // compared line by line.
    for (int k = 0; k < 300; ++k)
        grande.push_back("E\tEtoile " + std::to_string(1000 + k) + "\tC\t\t\t\t1\t2\t3\t4\t5\t6\t0\t0\t3.00");
    ASSERT_TRUE(EcrireFichierTexte((dossier / "Grande.etf").string(), grande));
    TFormListEtoiles* e = OuvrirEditeur("Grande.etf");
    EXPECT_EQ(e->LabelNombre->text(), "300");
    // No magnitude button is pressed first: a list just opened is saved with all its stars.
    Repondre("Copie.etf");
    QTest::mouseClick(e->Button1, Qt::LeftButton);
    EXPECT_EQ(Lire("Copie.etf"), grande);
}

}  // namespace
