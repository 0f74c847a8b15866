// The guard puts back every table that describes the current chart. The tables are named here, by
// their own globals, not through the guard's list: a table the guard forgets is one this test
// finds changed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ActionProtegee.h"
#include "GardeTheme.h"
#include "Messages.h"
#include "Varglob.h"

namespace {

// A table of the chart: how to fill it with a pattern, and whether it holds that pattern.
struct TableTheme {
    // Matches the name the guard reports for this table: one test compares it with the output of
    // Ecarts, so a different spelling fails there.
    const char* nom;
    std::function<void(unsigned char)> remplir;
    // True only when the whole table holds the pattern, so one byte or one field left behind is
    // enough to fail.
    std::function<bool(unsigned char)> tient;
};

// Captures the table by reference, so both functions act on the live global. It works on raw bytes
// and needs a fixed-size object that owns no memory; strings and records go through Texte and
// Fiche.
template <class T>
TableTheme Octets(const char* nom, T& table)
{
    return {nom, [&table](unsigned char m) { std::memset(static_cast<void*>(&table), m, sizeof table); },
            [&table](unsigned char m) {
                // Reading through unsigned char lets any type be checked byte by byte, padding
                // included, with no comparison of values: a pattern read as a floating-point
                // number might not even equal itself.
                const auto* o = reinterpret_cast<const unsigned char*>(&table);
                for (size_t i = 0; i < sizeof table; ++i)
                    if (o[i] != m) return false;
                return true;
            }};
}

// A string owns its storage, so it is filled through assign and not byte by byte. The pattern
// becomes a letter modulo 26: 0x3C (60) gives 'I' and 0xA5 (165) gives 'J'. Two patterns that
// differ by a multiple of 26 would look the same here.
TableTheme Texte(const char* nom, std::string& texte)
{
    return {nom, [&texte](unsigned char m) { texte.assign(20, char('A' + m % 26)); },
            [&texte](unsigned char m) { return texte == std::string(20, char('A' + m % 26)); }};
}

TableTheme Fiche(const char* nom, TFicheClient& fiche)
{
    // Gives the addresses of the record's fields, so that filling and checking walk the same list.
    // A field added to TFicheClient has to be added here to be covered.
    auto champs = [&fiche] {
        return std::vector<std::string*>{&fiche.Nom,  &fiche.Cle, &fiche.Date,   &fiche.Heure,  &fiche.Ville,
                                         &fiche.Lat,  &fiche.Long, &fiche.Fuseau, &fiche.Comment};
    };
    return {nom,
            [champs](unsigned char m) {
                for (std::string* c : champs()) c->assign(12, char('a' + m % 26));
            },
            [champs](unsigned char m) {
                for (std::string* c : champs())
                    if (*c != std::string(12, char('a' + m % 26))) return false;
                return true;
            }};
}

// Each entry refers to a global, so one list built at the start of a test keeps showing the
// current state. A new table of the chart needs its line here.
std::vector<TableTheme> TablesDuTheme()
{
    return {
        Octets("Positions", Positions),
        Octets("AscDroites", AscDroites),
        Octets("Declinaisons", Declinaisons),
        Octets("Latitudes", Latitudes),
        Octets("LongitudesNoeuds", LongitudesNoeuds),
        Octets("Cuspides", Cuspides),
        Octets("CuspidesRadix", CuspidesRadix),
        Octets("CuspidesSwe", CuspidesSwe),
        Octets("AscMcSwe", AscMcSwe),
        Octets("SystemeMaisonsRefuse", SystemeMaisonsRefuse),
        Octets("DomitudesPoints", DomitudesPoints),
        Octets("PolesPoints", PolesPoints),
        Octets("JourJulien", JourJulien),
        Octets("JourJulienTT", JourJulienTT),
        Octets("TempsSideral", TempsSideral),
        Octets("Obliquite", Obliquite),
        Octets("ObliquiteDegres", ObliquiteDegres),
        Octets("NutationLongitude", NutationLongitude),
        Octets("LatitudeLieu", LatitudeLieu),
        Octets("LongitudeLieu", LongitudeLieu),
        Octets("FuseauHoraire", FuseauHoraire),
        Fiche("FicheCourante", FicheCourante),
        Texte("TypeTheme", TypeTheme),
        Texte("TitreTheme", TitreTheme),
        Texte("LigneDateHeure", LigneDateHeure),
        Texte("CoordonneesTexte", CoordonneesTexte),
        Octets("CuspidesSecondTheme", CuspidesSecondTheme),
        Fiche("FicheSecondTheme", FicheSecondTheme),
    };
}

TEST(GardeTheme, PutsBackEveryTableOfTheChartByteForByte)
{
    const std::vector<TableTheme> tables = TablesDuTheme();
    for (const TableTheme& t : tables) t.remplir(0x3C);
    {
        // Built while the tables hold 0x3C, which is the state it has to bring back when the block
        // ends.
        TEtatThemeGarde garde;
        for (const TableTheme& t : tables) t.remplir(0xA5);
        // Shows that the second pattern really landed; without this, a fill that did nothing would
        // pass for a restoration.
        for (const TableTheme& t : tables) ASSERT_TRUE(t.tient(0xA5)) << t.nom;
    }
    for (const TableTheme& t : tables) EXPECT_TRUE(t.tient(0x3C)) << t.nom << " n'est pas remis";
    ReinitialiserEtat();
}

TEST(GardeTheme, NamesEveryTableAComputationLeftChanged)
{
    const std::vector<TableTheme> tables = TablesDuTheme();
    for (const TableTheme& t : tables) t.remplir(0x11);
    const TEtatTheme avant = TEtatTheme::Lire();
    for (const TableTheme& t : tables) {
        t.remplir(0x22);
        // Exactly one name is expected: a missing one means the comparison overlooks the table, an
        // extra one that two tables are confused.
        EXPECT_EQ(avant.Ecarts(TEtatTheme::Lire()), std::vector<std::string>{t.nom});
        // Back to the snapshot's pattern, so the next turn again differs by a single table.
        t.remplir(0x11);
    }
    ReinitialiserEtat();
}

// An action cut short by any failure, not only an ephemeris file the library cannot read, leaves
// the chart's tables and the library's flags as it found them, at both doors of a user's action:
// the failure's own box is shown once, and an unexpected one still leaves the handler.
TEST(GardeTheme, AnActionStoppedByAnyFailurePutsBackTheChartAndTheFlags)
{
    struct Echec {
        const char* nom;
        std::function<void()> lancer;
    };
    // The int derives from no exception class, so only a catch-all handler can stop it.
    const std::vector<Echec> echecs = {
        {"ephemeris", [] { throw EEphemerideEnEchec("fichier illisible"); }},
        {"std::exception", [] { throw std::runtime_error("panne"); }},
        {"anything else", [] { throw 42; }},
    };
    const std::vector<TableTheme> tables = TablesDuTheme();
    for (const Echec& e : echecs)
        for (const bool protegee : {false, true}) {
            for (const TableTheme& t : tables) t.remplir(0x3C);
            // Differs from the value the action sets, so finding it again afterwards proves that
            // the flags were put back.
            DrapeauxSwe = 256;
            MessagesEnregistres().clear();
            auto action = [&] {
                for (const TableTheme& t : tables) t.remplir(0xA5);
                DrapeauxSwe = 8;
                e.lancer();
            };
            if (protegee) {
                EXPECT_NO_THROW(ProtegerAction(action)) << e.nom;
            } else {
                // This door may return false or let the failure through; both are accepted, since
                // the checks on the tables and flags below apply either way.
                try {
                    EXPECT_FALSE(ExecuterArreteSurEphemerideAbimee(action)) << e.nom;
                } catch (...) {
                }
            }
            for (const TableTheme& t : tables)
                EXPECT_TRUE(t.tient(0x3C)) << e.nom << (protegee ? " (ProtegerAction): " : ": ") << t.nom
                                           << " n'est pas remis";
            EXPECT_EQ(DrapeauxSwe, 256) << e.nom;
            if (protegee) {
                // The list was emptied before the action, so this counts the boxes of this failure
                // alone.
                EXPECT_EQ(MessagesEnregistres().size(), 1u) << e.nom;
            }
        }
    MessagesEnregistres().clear();
    // The tables still hold the test pattern at this point, and they are globals shared with the
    // other tests.
    ReinitialiserEtat();
}

}  // namespace
