/*
 * Converts colours to and from the text form used in settings. Reading trims the text, looks it up
 * in a constant table of names, and falls back on a signed decimal or a hexadecimal integer.
 * Writing goes the other way: the name when the table has the value, otherwise eight hexadecimal
 * digits that the reader accepts. No state changes between calls, so they may come in any order.
 */
#include "Couleurs.h"

#include <cstdio>
#include <iterator>

namespace {

struct NomEtCouleur {
    const char* nom;
    TColor couleur;
};

// The standard colours, then the desktop colours and the two special values. Each value has one
// name, so that writing and reading a colour give it back.
constexpr NomEtCouleur Noms[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clActiveBorder", clActiveBorder},
    {"clActiveCaption", clActiveCaption},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clBackground", clBackground},
    {"clBtnFace", clBtnFace},
    {"clBtnHighlight", clBtnHighlight},
    {"clBtnShadow", clBtnShadow},
    {"clBtnText", clBtnText},
    {"clCaptionText", clCaptionText},
    {"clGrayText", clGrayText},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clInactiveBorder", clInactiveBorder},
    {"clInactiveCaption", clInactiveCaption},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clInfoBk", clInfoBk},
    {"clInfoText", clInfoText},
    {"clMenu", clMenu},
    {"clMenuText", clMenuText},
    {"clScrollBar", clScrollBar},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clWindowText", clWindowText},
    {"clNone", clNone},
    {"clDefault", clDefault},
};

char Minuscule(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Compares without regard to ASCII case. The loop stops at the end of the shorter text, so the
// final test must find both ended: "clBlackX" does not match "clBlack".
bool MemeNom(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (Minuscule(a[i]) != Minuscule(b[i])) return false;
    return i == a.size() && !b[i];
}

// Gives -1 for a character that is no digit in this base: 'a' yields 10, which is refused in base
// 10 and kept in base 16.
int ValeurChiffre(char c, int base)
{
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    return v < base ? v : -1;
}

// An integer as the settings files write it; false when the text is not one or does not fit
// 32 bits.
bool LireEntier(const std::string& t, TColor& valeur)
{
    size_t i = 0;
    bool negatif = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negatif = t[i++] == '-';
    int base = 10;
    if (i < t.size() && t[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or a prefix with no digit after it, such as "-" or "$", is refused here.
    if (i >= t.size()) return false;
    unsigned long long v = 0;
    for (; i < t.size(); ++i) {
        int c = ValeurChiffre(t[i], base);
        if (c < 0) return false;
        v = v * base + c;
        // Testing after each digit keeps v within 32 bits, so the next multiplication cannot
        // overflow 64 bits however long the text is.
        if (v > 0xFFFFFFFFull) return false;
    }
    // A decimal text is a signed 32-bit integer; a hexadecimal one may use all 32 bits.
    if (base == 10 && v > (negatif ? 0x80000000ull : 0x7FFFFFFFull)) return false;
    uint32_t u = static_cast<uint32_t>(v);
    // Negation is done modulo 2^32 on the unsigned value: "-1" gives 0xFFFFFFFF, with no signed
    // overflow for "-2147483648".
    valeur = negatif ? static_cast<TColor>(0u - u) : u;
    return true;
}

}  // namespace

// Returns false for blank or unreadable text and then leaves couleur as it was, so a caller can
// preset a default.
bool TexteVersCouleur(const std::string& texte, TColor& couleur)
{
    size_t debut = texte.find_first_not_of(" \t\r\n");
    if (debut == std::string::npos) return false;
    size_t fin = texte.find_last_not_of(" \t\r\n");
    std::string t = texte.substr(debut, fin - debut + 1);
    for (const auto& n : Noms) {
        if (MemeNom(t, n.nom)) {
            couleur = n.couleur;
            return true;
        }
    }
    return LireEntier(t, couleur);
}

// An empty result means that the table has no name for this value.
std::string NomCouleur(TColor couleur)
{
    for (const auto& n : Noms)
        if (n.couleur == couleur) return n.nom;
    return {};
}

std::string CouleurVersTexte(TColor couleur)
{
    std::string nom = NomCouleur(couleur);
    if (!nom.empty()) return nom;
    char texte[16];
    // The "$" makes the reader take base 16, where all 32 bits are allowed; the same value in
    // decimal would be refused above 0x7FFFFFFF. The text takes nine characters and a terminator,
    // within the 16 reserved.
    std::snprintf(texte, sizeof texte, "$%.8X", static_cast<unsigned>(couleur));
    return texte;
}
