// The one codec of every file boundary. Files keep the original byte layouts: texts in records
// and in text files are Windows-1252 (not Latin-1: œ, €, ’ live at 0x80-0x9F), binary records
// hold Pascal short strings, text files end their lines with CR LF. In memory everything is UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- Characters --------------------------------------------------------------------------------

// The character of a Windows-1252 byte. The five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of the same number, so that any byte
// string survives a round trip.
char32_t CaractereCp1252(uint8_t octet);
// The byte of a character, -1 when the code page has none.
int32_t OctetCp1252(char32_t c);

// Windows-1252 bytes to UTF-8.
std::string Cp1252VersUtf8(std::string_view octets);
// UTF-8 to Windows-1252 bytes, one byte per character; a character the code page lacks becomes
// '?'. A byte that is not well-formed UTF-8 is taken as already being a Windows-1252 byte.
std::string Utf8VersCp1252(std::string_view texte);

// True when every character of the UTF-8 text has its Windows-1252 byte, so that a file of the
// program holding it gives it back as it was (a name that would come back as "??" does not).
bool TexteTenuEnCp1252(std::string_view texte);

// ---- Pascal short strings ----------------------------------------------------------------------

// A string[capacite] occupies 1 + capacite bytes: the length, then the characters. Writing cuts
// the text to capacite characters and fills the bytes after the length with zeros.
void EcrireChaineCourte(uint8_t* destination, size_t capacite, std::string_view texte);
// Reading ignores the bytes after the length; a length byte above the capacity (a damaged
// record) is taken as the capacity, so that a field never reads into its neighbour.
std::string LireChaineCourte(const uint8_t* source, size_t capacite);

// ---- Text files --------------------------------------------------------------------------------

// The content of a text file as UTF-8: read as UTF-8 when it is valid UTF-8 (a leading byte-order
// mark dropped), otherwise as Windows-1252.
std::string DecoderTexte(std::string_view octets);
// Lines ended by CR LF, LF alone or CR alone; a last line without its end counts, a final line
// end does not start one more line.
std::vector<std::string> DecouperLignes(std::string_view texte);

// Whole files. On failure the functions return false and, when asked, give the cause in French
// naming the file; a file is written through TEcritureFichier (core/Fichiers.h): under the lock
// of its folder, through a temporary file of its own renamed over it, a link followed to its
// target, the permissions kept, a read-only file refused.
bool LireFichierOctets(const std::string& chemin, std::string& octets, std::string* erreur = nullptr);
bool EcrireFichierOctets(const std::string& chemin, std::string_view octets,
                         std::string* erreur = nullptr);
bool LireFichierTexte(const std::string& chemin, std::vector<std::string>& lignes,
                      std::string* erreur = nullptr);
// Written in Windows-1252, every line followed by CR LF (as Writeln does).
bool EcrireFichierTexte(const std::string& chemin, const std::vector<std::string>& lignes,
                        std::string* erreur = nullptr);
