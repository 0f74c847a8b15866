/*
 * Converts between the program's UTF-8 text and the Windows-1252 bytes of its files. The string
 * conversions rest on two per-character lookups sharing one table for 0x80 to 0x9F; the
 * short-string and file routines rest on those conversions. A text file is read as bytes, decoded,
 * then cut into lines; writing encodes the lines and hands the bytes to TEcritureFichier. Nothing
 * is kept between calls.
 */
#include "Cp1252.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Fichiers.h"
#include "Pascal.h"

namespace {

// Bytes 0x80 to 0x9F; the undefined ones keep their own number.
constexpr char32_t Zone80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // € . ‚ ƒ „ … † ‡
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // ˆ ‰ Š ‹ Œ . Ž .
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // . ‘ ’ “ ” • – —
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // ˜ ™ š › œ . ž Ÿ
};

}  // namespace

char32_t CaractereCp1252(uint8_t octet)
{
    // Outside this range the byte and the character have the same number. Byte 0x9C takes entry
    // 28, U+0153 (œ).
    if (octet >= 0x80 && octet <= 0x9F) return Zone80[octet - 0x80];
    return octet;
}

int32_t OctetCp1252(char32_t c)
{
    // U+0080 to U+009F must go through the table: U+0081 is found there and gives 0x81, while
    // U+0080 is absent and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int32_t>(c);
    for (int k = 0; k < 32; ++k)
        if (Zone80[k] == c) return 0x80 + k;
    return -1;
}

std::string Cp1252VersUtf8(std::string_view octets)
{
    std::string r;
    r.reserve(octets.size() + octets.size() / 8);
    for (char o : octets) AjouterCaractereUtf8(r, CaractereCp1252(static_cast<uint8_t>(o)));
    return r;
}

std::string Utf8VersCp1252(std::string_view texte)
{
    std::string r;
    r.reserve(texte.size());
    for (size_t i = 0; i < texte.size();) {
        const size_t debut = i;
        const char32_t c = LireCaractereUtf8(texte, i);
        // A real U+FFFD takes three bytes in UTF-8, so one byte consumed means a malformed byte,
        // copied as it stands. The real one falls through and becomes '?'.
        if (c == 0xFFFD && i - debut == 1) {
            r += texte[debut];
            continue;
        }
        const int32_t o = OctetCp1252(c);
        r += o >= 0 ? static_cast<char>(o) : '?';
    }
    return r;
}

// A lost character comes back as '?', and a stray byte comes back as a longer sequence; either
// makes the comparison fail.
bool TexteTenuEnCp1252(std::string_view texte) { return Cp1252VersUtf8(Utf8VersCp1252(texte)) == texte; }

void EcrireChaineCourte(uint8_t* destination, size_t capacite, std::string_view texte)
{
    // One byte per character, so cutting the bytes cuts the characters.
    std::string octets = Utf8VersCp1252(texte);
    // The length must fit in one byte. The destination needs room for the capped capacity plus
    // one.
    if (capacite > 255) capacite = 255;
    if (octets.size() > capacite) octets.resize(capacite);
    std::memset(destination, 0, capacite + 1);
    destination[0] = static_cast<uint8_t>(octets.size());
    std::memcpy(destination + 1, octets.data(), octets.size());
}

std::string LireChaineCourte(const uint8_t* source, size_t capacite)
{
    size_t longueur = source[0];
    if (longueur > capacite) longueur = capacite;
    return Cp1252VersUtf8(std::string_view(reinterpret_cast<const char*>(source + 1), longueur));
}

std::string DecoderTexte(std::string_view octets)
{
    // One malformed byte anywhere makes the whole content read as Windows-1252. Plain ASCII gives
    // the same text either way.
    if (EstUtf8Valide(octets)) {
        if (octets.starts_with("\xEF\xBB\xBF")) octets.remove_prefix(3);
        return std::string(octets);
    }
    return Cp1252VersUtf8(octets);
}

std::vector<std::string> DecouperLignes(std::string_view texte)
{
    std::vector<std::string> lignes;
    size_t debut = 0;
    for (size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] != '\r' && texte[i] != '\n') continue;
        lignes.emplace_back(texte.substr(debut, i - debut));
        // Skipping the LF of a CR LF pair avoids an empty line between "a" and "b" in "a", CR, LF,
        // "b".
        if (texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
        debut = i + 1;
    }
    if (debut < texte.size()) lignes.emplace_back(texte.substr(debut));
    return lignes;
}

namespace {
// Windows-1252, every line followed by CR LF (as Writeln does).
std::string EncoderLignes(const std::vector<std::string>& lignes)
{
    std::string r;
    for (const std::string& ligne : lignes) {
        r += Utf8VersCp1252(ligne);
        r += "\r\n";
    }
    return r;
}

void Signaler(std::string* erreur, const std::string& action, const std::string& chemin, int numero)
{
    if (erreur) *erreur = MessageErreurFichier(action, chemin, std::error_code(numero, std::generic_category()));
}

}  // namespace

bool LireFichierOctets(const std::string& chemin, std::string& octets, std::string* erreur)
{
    std::error_code ec;
    // On some systems a directory opens as a stream and fails at the first read, so it is refused
    // here. The error code form does not throw on a missing path.
    if (std::filesystem::is_directory(chemin, ec)) {
        Signaler(erreur, "de lire", chemin, EISDIR);
        return false;
    }
    // Cleared so that an older failure is not reported as the cause of this one.
    errno = 0;
    std::ifstream f(chemin, std::ios::binary);
    if (!f) {
        Signaler(erreur, "d'ouvrir", chemin, errno ? errno : ENOENT);
        return false;
    }
    // By blocks: a character at a time cost the zone lookup 20 ms on its 1.3 MB table.
    std::string contenu;
    // The last, partial block sets the failure state but still has a count above zero, so it is
    // appended; the next read counts zero and ends the loop.
    char bloc[1 << 16];
    while (f.read(bloc, sizeof bloc) || f.gcount() > 0) contenu.append(bloc, size_t(f.gcount()));
    if (f.bad()) {
        Signaler(erreur, "de lire", chemin, errno ? errno : EIO);
        return false;
    }
    // Assigned after a complete read, so a failure leaves the caller's bytes unchanged.
    octets = std::move(contenu);
    return true;
}

bool EcrireFichierOctets(const std::string& chemin, std::string_view octets, std::string* erreur)
{
    TEcritureFichier ecriture(chemin);
    return ecriture.Verrouiller(erreur) && ecriture.Remplacer(ecriture.Cible(), octets, erreur);
}

bool LireFichierTexte(const std::string& chemin, std::vector<std::string>& lignes, std::string* erreur)
{
    std::string octets;
    if (!LireFichierOctets(chemin, octets, erreur)) return false;
    lignes = DecouperLignes(DecoderTexte(octets));
    return true;
}

bool EcrireFichierTexte(const std::string& chemin, const std::vector<std::string>& lignes,
                        std::string* erreur)
{
    // Characters without a byte are written as '?'; TexteTenuEnCp1252 tells beforehand whether a
    // text would be kept.
    return EcrireFichierOctets(chemin, EncoderLignes(lignes), erreur);
}
