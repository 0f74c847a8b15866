// Damaged files of the program folder are named, never read past in silence: a text file cut
// short, filled with bytes that are no text, or holding a stray line gives one French box naming
// the file and the line, and the reading or window that needed it stops there. The causes the
// system gives (a file's errno, a picture the reader refuses) reach the boxes in French.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "app/Fenetres.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/TextesInterpretation.h"
#include "points/FixtureT1.h"
#include "techniques/assessment/InterpreLectures.h"
#include "techniques/assessment/Phase_Lune.h"
#include "techniques/assessment/janduz.h"
#include "techniques/traditional/Medieval.h"
#include "tests/support/FenetrePretee.h"

namespace fs = std::filesystem;

namespace {

class FichiersEndommages : public FixtureT1 {
protected:
    void Ecrire(const std::string& nom, const std::string& octets)
    {
        ASSERT_TRUE(EcrireFichierOctets((dossier / nom).string(), octets));
    }
    std::string Lire(const std::string& nom)
    {
        std::string octets;
        EXPECT_TRUE(LireFichierOctets((dossier / nom).string(), octets));
        return octets;
    }
    static std::string Hasard(size_t n)
    {
        std::mt19937 g(76);
        std::string s(n, '\0');
        for (char& c : s) c = static_cast<char>(g() & 0xFF);
        return s;
    }
    // The text of the error the reader gave: from its box, or its own cause.
    static std::string SeulMessage()
    {
        EXPECT_EQ(MessagesEnregistres().size(), 1u);
        return MessagesEnregistres().empty() ? std::string() : MessagesEnregistres()[0].texte;
    }
};

// The line (from 1) of the last key of a file's lines: the entry a cut leaves open.
size_t DerniereCle(const std::string& octets)
{
    const std::vector<std::string> lignes = DecouperLignes(DecoderTexte(octets));
    size_t k = 0;
    for (size_t i = 0; i < lignes.size(); ++i)
        if (!lignes[i].empty() && lignes[i][0] == '_') k = i + 1;
    return k;
}

TEST_F(FichiersEndommages, ATextFileCutShortOrNoTextIsNamedWithItsLine)
{
    const std::string planetes = Lire("PLinSign.int");
    const std::string moitie = planetes.substr(0, planetes.size() / 2);
    // Through the readings' own source: the reading stops with the file's box, never showing a
    // part of it as if it were whole.
    const auto lecture = [](const std::string& fichier) {
        return [fichier]() {
            TSourceFichiers source;
            TComposition c(source);
            c.Texte(fichier, "_SOL 001", TModeEntrees::Toutes, TPlanEntree{});
            return c.Erreur();
        };
    };
    struct Cas {
        const char* fichier;
        std::string octets;
        std::string attendu;  // the text the box begins with
        std::function<std::string()> lire;
    };
    const std::vector<Cas> cas = {
        {"PLinSign.int", moitie,
         "Le fichier PLinSign.int est mal formé à la ligne " + std::to_string(DerniereCle(moitie)) + " : l'entrée « ",
         lecture("PLinSign.int")},
        {"PLinSign.int", Hasard(3000), "Le fichier PLinSign.int est mal formé à la ligne ", lecture("PLinSign.int")},
        {"PLinSign.int", "_SOL 001\r\nSoleil\r\n*end\r\n\r\nperdu\r\n_SOL 002\r\nx\r\n*end\r\n",
         "Le fichier PLinSign.int est mal formé à la ligne 5 : une clé", lecture("PLinSign.int")},
        {"PLinSign.int", "", "Le fichier PLinSign.int est mal formé à la ligne 1 : le fichier ne contient aucune entrée",
         lecture("PLinSign.int")},
        // One "*end" lost in the middle: the next entry would be read as this one's text.
        {"PLinSign.int", "_SOL 001\r\nSoleil\r\n\r\n_SOL 002\r\nx\r\n*end\r\n",
         "Le fichier PLinSign.int est mal formé à la ligne 4 : l'entrée « _SOL 001 »", lecture("PLinSign.int")},
        {"MPBase.int", "_A\r\nun\r\n*e\x01nd\r\n", "Le fichier MPBase.int est mal formé à la ligne 3 : caractère de contrôle",
         [] {
             TFichierTextes f;
             std::string erreur;
             EXPECT_FALSE(f.Ouvrir("MPBase.int", &erreur));
             return erreur;
         }},
        {"parts2.dat", "Part de Fortune\r\nPart de l'Esprit\r\nPa\x01\x02rt\r\n",
         "Le fichier parts2.dat est mal formé à la ligne 3 : caractère de contrôle",
         [] {
             EXPECT_EQ(CreerFenetreEnregistree("TFormArabes", nullptr), nullptr);
             return SeulMessage();
         }},
        {"parts2.dat", Hasard(2000), "Le fichier parts2.dat est mal formé à la ligne ",
         [] {
             EXPECT_EQ(CreerFenetreEnregistree("TFormArabes", nullptr), nullptr);
             return SeulMessage();
         }},
        {"names.txt", "Domicile\r\nExaltation\r\nTri\x7Fplicit\xE9\r\n",
         "Le fichier names.txt est mal formé à la ligne 3 : caractère de contrôle",
         [] {
             std::vector<std::string> noms;
             std::string erreur;
             EXPECT_FALSE(LireNomsMedievaux(noms, &erreur));
             return erreur;
         }},
        // The degree texts said so already: the same words everywhere.
        {"janduz.txt", "1 a\r\ntexte sans degré\r\n1 c\r\n",
         "Le fichier janduz.txt est mal formé à la ligne 2 : un degré",
         [] {
             std::vector<std::string> lignes;
             EXPECT_FALSE(LignesDegresTheme("janduz.txt", 3, lignes));
             return SeulMessage();
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.fichier) + " / " + c.attendu);
        const std::string avant = Lire(c.fichier);
        Ecrire(c.fichier, c.octets);
        EffacerMessagesEnregistres();
        const std::string texte = c.lire();
        EXPECT_EQ(texte.rfind(c.attendu, 0), 0u) << texte;
        Ecrire(c.fichier, avant);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The words a box shows after "Impossible de ... :" are the program's own, whatever the system
// reported: none of its English texts comes through.
TEST_F(FichiersEndommages, SystemCausesReachTheBoxesInFrench)
{
    for (const int code : {EIO, EBUSY, ENOTEMPTY, EXDEV, ELOOP, EFBIG, EINVAL, ENODEV, ENXIO, ETXTBSY, EROFS, ENOENT,
                           EACCES, ENOSPC, EPIPE, EDQUOT}) {
        const std::string cause = TexteErreurFichier(std::error_code(code, std::generic_category()));
        const std::string systeme = std::strerror(code);
        EXPECT_FALSE(cause.empty()) << systeme;
        EXPECT_EQ(cause.find(systeme), std::string::npos) << cause;
    }

    // A picture the window needs: missing, not a picture at all, cut short.
    const std::string photo = Lire("Lune.jpg");
    const std::string anglais[] = {"File not found", "Unsupported image format", "Unable to read image data",
                                   "Unknown error", "Device", "No such file"};
    struct Cas {
        const char* quoi;
        std::function<void()> abimer;
    } cas[] = {
        {"absente", [this] { fs::remove(dossier / "Lune.jpg"); }},
        {"texte", [this] { Ecrire("Lune.jpg", "ceci n'est pas une image\r\n"); }},
        {"coupée", [&, this] { Ecrire("Lune.jpg", photo.substr(0, 300)); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        c.abimer();
        EffacerMessagesEnregistres();
        const QPointer<TFormPhaseLune> ouverte = CreerFenetrePretee<TFormPhaseLune>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ouverte.isNull());
        const std::string texte = SeulMessage();
        EXPECT_EQ(texte.rfind("Impossible de lire l'image ", 0), 0u) << texte;
        EXPECT_NE(texte.find("Lune.jpg : "), std::string::npos) << texte;
        for (const std::string& a : anglais) EXPECT_EQ(texte.find(a), std::string::npos) << texte;
    }
    Ecrire("Lune.jpg", photo);
}

}  // namespace
