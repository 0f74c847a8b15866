/*
 * Turns a Qt text document into RTF bytes, and RTF bytes back into a document. Writing goes block
 * by block and fragment by fragment, gathering colours as it meets them, then puts the colour
 * table ahead of the body. Reading scans the bytes once with a stack of group states: Lire
 * separates text from control words, Mot applies a word to the current state, and Ecrire inserts
 * text in that state's format. A UTF-16 half may wait between two calls of Ecrire, so Terminer
 * must run after Lire.
 */
#include "Rtf.h"

#include "core/Cp1252.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVector>

#include <cctype>
#include <string>

#include <vector>

namespace {

// Appends the text with its RTF escapes, trying the shortest form first: plain ASCII, then a code
// page byte, then a Unicode number. Control characters other than the tab and the line break match
// no branch and are dropped.
void EcrireTexteRtf(QByteArray& sortie, const QString& texte)
{
    for (const char32_t c : texte.toUcs4()) {
        if (c == '\\' || c == '{' || c == '}') {
            sortie += '\\';
            sortie += static_cast<char>(c);
        } else if (c == '\t') {
            sortie += "\\tab ";
        } else if (c == 0x2028 || c == '\n') {
            sortie += "\\line ";
        } else if (c >= 0x20 && c < 0x80) {
            sortie += static_cast<char>(c);
        } else if (const int32_t octet = OctetCp1252(c); octet >= 0x80) {
            // Two hexadecimal digits, as the reader expects: "é" is byte 0xE9 and gives \'e9.
            sortie += "\\'" + QByteArray::number(octet, 16).rightJustified(2, '0');
        } else if (c > 0xFFFF) {
            // Beyond 16 bits: the two halves of its UTF-16 pair, each escaped as below.
            const char32_t v = c - 0x10000;
            for (const char32_t moitie : {0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF)})
                sortie += "\\u" + QByteArray::number(static_cast<int16_t>(moitie)) + "?";
        } else if (c >= 0x20) {
            // Outside the code page: the Unicode escape, '?' for readers that do not know it.
            sortie += "\\u" + QByteArray::number(static_cast<int16_t>(c)) + "?";
        }
    }
}

}  // namespace

QByteArray DocumentVersRtf(const QTextDocument& document)
{
    std::vector<QRgb> couleurs;
    // Gives the colour's number in the table, adding it when new. Numbers start at 1 because the
    // table opens with an empty entry, number 0, for the automatic colour.
    auto indice = [&](const QColor& c) {
        const QRgb rgb = c.rgb() & 0xFFFFFF;
        for (size_t i = 0; i < couleurs.size(); ++i)
            if (couleurs[i] == rgb) return static_cast<int>(i) + 1;
        couleurs.push_back(rgb);
        return static_cast<int>(couleurs.size());
    };
    QByteArray corps;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        corps += "\\pard ";
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid()) continue;
            const QTextCharFormat fmt = f.charFormat();
            // A fragment without a foreground brush is written as explicit black.
            const QColor couleur = fmt.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : fmt.foreground().color();
            corps += "{\\cf" + QByteArray::number(indice(couleur));
            corps += fmt.fontWeight() >= QFont::Bold ? "\\b" : "\\b0";
            corps += fmt.fontItalic() ? "\\i " : "\\i0 ";
            EcrireTexteRtf(corps, f.text());
            corps += "}";
        }
        // \par separates paragraphs and does not end the last one; otherwise reading the file back
        // would add an empty paragraph.
        if (b.next().isValid()) corps += "\\par";
        corps += "\r\n";
    }
    // The header is built after the body, because the colour table must precede the text but is
    // known only once the fragments have been walked.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Tahoma;}}\r\n{\\colortbl ;";
    for (QRgb c : couleurs)
        rtf += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
               QByteArray::number(qBlue(c)) + ";";
    // \fs counts half-points, so 20 is a 10-point text.
    rtf += "}\r\n\\f0\\fs20 " + corps + "}\r\n";
    return rtf;
}

namespace {

// The formatting in force inside one brace group. An opening brace copies it and the closing brace
// drops the copy, so what a group changes ends with that group.
struct TEtatRtf {
    bool gras = false, italique = false;
    int couleur = 0;
    int sautUnicode = 1;   // \ucN: characters standing for each \u
    bool ignorer = false;  // a destination whose text is not the document's
    bool tableCouleurs = false;
};

// Reads one RTF text into one document through a cursor; the caller keeps both alive while it
// works.
class TLecteurRtf {
public:
    TLecteurRtf(const QByteArray& rtf, QTextDocument& doc) : s_(rtf), curseur_(&doc) {}

    void Lire()
    {
        std::vector<TEtatRtf> pile{TEtatRtf{}};
        size_t i = 0;
        int aSauter = 0;
        bool debutGroupe = false;
        while (i < static_cast<size_t>(s_.size())) {
            const char c = s_[static_cast<qsizetype>(i)];
            if (c == '{') {
                pile.push_back(pile.back());
                debutGroupe = true;
                ++i;
                continue;
            }
            if (c == '}') {
                // The bottom state stays even when there are more closing than opening braces, so
                // pile.back() remains valid.
                if (pile.size() > 1) pile.pop_back();
                debutGroupe = false;
                ++i;
                continue;
            }
            TEtatRtf& e = pile.back();
            // Bare line breaks in the file are layout of the source, not text.
            if (c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            if (c != '\\') {
                if (aSauter > 0) {
                    --aSauter;
                } else if (e.tableCouleurs) {
                    // A semicolon closes a colour entry. In "{\colortbl ;\red255\green0\blue0;}"
                    // the first one stores black as entry 0 and the second stores red as entry 1,
                    // so \cf numbers index the vector directly.
                    if (c == ';') couleurs_.push_back(couleurCourante_), couleurCourante_ = QColor(Qt::black);
                } else if (!e.ignorer) {
                    Ecrire(e, QString::fromUcs4(std::u32string(1, CaractereCp1252(static_cast<uint8_t>(c))).c_str(), 1));
                }
                debutGroupe = false;
                ++i;
                continue;
            }
            // A control word or symbol.
            ++i;
            if (i >= static_cast<size_t>(s_.size())) break;
            const char d = s_[static_cast<qsizetype>(i)];
            if (d == '\'') {
                const int octet = s_.mid(static_cast<qsizetype>(i + 1), 2).toInt(nullptr, 16);
                // Passes the quote and its two digits. On a truncated file this may go beyond the
                // end, where the loop stops.
                i += 3;
                if (aSauter > 0) {
                    --aSauter;
                } else if (!e.ignorer && !e.tableCouleurs) {
                    Ecrire(e, QString::fromUcs4(std::u32string(1, CaractereCp1252(static_cast<uint8_t>(octet))).c_str(), 1));
                }
                debutGroupe = false;
                continue;
            }
            if (!std::isalpha(static_cast<unsigned char>(d))) {
                ++i;
                // \* directly after an opening brace marks an optional destination: its whole
                // group is skipped, whatever word follows.
                if (d == '*' && debutGroupe) e.ignorer = true;
                else if (!e.ignorer && !e.tableCouleurs) {
                    if (d == '\\' || d == '{' || d == '}') Ecrire(e, QString(QChar(d)));
                    else if (d == '~') Ecrire(e, QString(QChar(0xA0)));
                    else if (d == '\r' || d == '\n') NouveauParagraphe();
                }
                debutGroupe = false;
                continue;
            }
            // A control word is letters, then an optional signed number, then at most one space
            // belonging to the word. "\cf2 abc" gives "cf" and 2, and the text resumes at "a"; a
            // second space would be text.
            size_t fin = i;
            while (fin < static_cast<size_t>(s_.size()) && std::isalpha(static_cast<unsigned char>(s_[static_cast<qsizetype>(fin)])))
                ++fin;
            const QByteArray mot = s_.mid(static_cast<qsizetype>(i), static_cast<qsizetype>(fin - i));
            bool avecNombre = false;
            int nombre = 0;
            size_t debutNombre = fin;
            if (fin < static_cast<size_t>(s_.size()) && (s_[static_cast<qsizetype>(fin)] == '-' || std::isdigit(static_cast<unsigned char>(s_[static_cast<qsizetype>(fin)])))) {
                ++fin;
                while (fin < static_cast<size_t>(s_.size()) && std::isdigit(static_cast<unsigned char>(s_[static_cast<qsizetype>(fin)]))) ++fin;
                nombre = s_.mid(static_cast<qsizetype>(debutNombre), static_cast<qsizetype>(fin - debutNombre)).toInt();
                avecNombre = true;
            }
            if (fin < static_cast<size_t>(s_.size()) && s_[static_cast<qsizetype>(fin)] == ' ') ++fin;
            i = fin;
            Mot(pile.back(), mot, avecNombre, nombre, debutGroupe, aSauter);
            debutGroupe = false;
        }
    }

private:
    // Applies one control word to the group's state or to the document. Formatting words are
    // handled even in an ignored group, where they touch just that group's state; the test on
    // e.ignorer must come before the words that insert something.
    void Mot(TEtatRtf& e, const QByteArray& mot, bool avecNombre, int nombre, bool debutGroupe, int& aSauter)
    {
        static const char* const Destinations[] = {"fonttbl", "stylesheet", "info", "pict", "object", "header",
                                                   "footer", "headerl", "headerr", "footerl", "footerr", "listtable",
                                                   "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata",
                                                   "latentstyles", "datastore", "filetbl", "revtbl", "fldinst"};
        if (mot == "colortbl") {
            e.tableCouleurs = true;
            // A new table starts from nothing, so that its entries keep their own numbers.
            couleurs_.clear();
            couleurCourante_ = QColor(Qt::black);
            return;
        }
        for (const char* d : Destinations)
            if (mot == d) {
                // Nested groups copy this flag, so they are skipped as well.
                e.ignorer = true;
                return;
            }
        if (e.tableCouleurs) {
            if (mot == "red") couleurCourante_.setRed(nombre);
            else if (mot == "green") couleurCourante_.setGreen(nombre);
            else if (mot == "blue") couleurCourante_.setBlue(nombre);
            return;
        }
        // The bare word or a nonzero number turns the style on: \b and \b1 set it, \b0 clears it.
        if (mot == "b") e.gras = !avecNombre || nombre != 0;
        else if (mot == "i") e.italique = !avecNombre || nombre != 0;
        else if (mot == "cf") e.couleur = nombre;
        else if (mot == "plain") e.gras = e.italique = false, e.couleur = 0;
        else if (mot == "uc") e.sautUnicode = nombre;
        else if (e.ignorer) return;
        else if (mot == "par" || mot == "line") NouveauParagraphe();
        else if (mot == "tab") Ecrire(e, QStringLiteral("\t"));
        else if (mot == "u") {
            // Brings a negative number back to its code unit: -10179 + 65536 = 55357, which is
            // 0xD83D, a high half that Ecrire then holds until the low one arrives.
            Ecrire(e, QString(QChar(static_cast<char16_t>(nombre < 0 ? nombre + 65536 : nombre))));
            // With the default count of 1, the "?" our writer puts after the number is swallowed.
            aSauter = e.sautUnicode;
        } else if (mot == "emdash") Ecrire(e, QString(QChar(0x2014)));
        else if (mot == "endash") Ecrire(e, QString(QChar(0x2013)));
        else if (mot == "lquote") Ecrire(e, QString(QChar(0x2018)));
        else if (mot == "rquote") Ecrire(e, QString(QChar(0x2019)));
        else if (mot == "ldblquote") Ecrire(e, QString(QChar(0x201C)));
        else if (mot == "rdblquote") Ecrire(e, QString(QChar(0x201D)));
        (void)debutGroupe;
    }

    // Only text reaches the document: no control character but the tab, and a UTF-16 half only
    // with its other half (the two come as two escapes; a lone one becomes U+FFFD).
    void Ecrire(const TEtatRtf& e, const QString& brut)
    {
        QString texte;
        for (const QChar ch : brut) {
            if (ch.isHighSurrogate()) {
                if (!haut_.isNull()) texte += QChar(QChar::ReplacementCharacter);
                haut_ = ch;
                continue;
            }
            if (ch.isLowSurrogate()) {
                if (haut_.isNull()) texte += QChar(QChar::ReplacementCharacter);
                else texte += haut_, texte += ch;
                haut_ = QChar();
                continue;
            }
            if (!haut_.isNull()) texte += QChar(QChar::ReplacementCharacter), haut_ = QChar();
            if (ch.unicode() >= 0x20 || ch == QLatin1Char('\t')) texte += ch;
        }
        if (texte.isEmpty()) return;
        QTextCharFormat fmt;
        fmt.setFontWeight(e.gras ? QFont::Bold : QFont::Normal);
        fmt.setFontItalic(e.italique);
        // Entry 0 of the colour table is the automatic colour (its entry is empty).
        const QColor couleur = e.couleur >= 1 && e.couleur < static_cast<int>(couleurs_.size())
                                   ? couleurs_[static_cast<size_t>(e.couleur)]
                                   : QColor(Qt::black);
        fmt.setForeground(couleur);
        curseur_.insertText(texte, fmt);
    }
    void NouveauParagraphe()
    {
        // Before the new block, so that the replacement for a lone half falls in the paragraph it
        // belongs to.
        Terminer();
        curseur_.insertBlock();
    }

public:
    // A UTF-16 half still waiting for its other half at a paragraph's or the text's end.
    void Terminer()
    {
        if (haut_.isNull()) return;
        // Cleared before the call: Ecrire would otherwise see the waiting half and add a second
        // replacement character.
        haut_ = QChar();
        Ecrire(TEtatRtf{}, QString(QChar(QChar::ReplacementCharacter)));
    }

private:
    // A reference: the bytes must outlive the reader.
    const QByteArray& s_;
    QTextCursor curseur_;
    std::vector<QColor> couleurs_;
    QColor couleurCourante_{Qt::black};
    // Null when no high half is waiting.
    QChar haut_;
};

}  // namespace

bool RtfVersDocument(const QByteArray& rtf, QTextDocument& document)
{
    document.clear();
    // Leading white space is accepted; beyond this opening the format is not checked.
    if (!rtf.trimmed().startsWith("{\\rtf")) return false;
    TLecteurRtf lecteur(rtf, document);
    lecteur.Lire();
    lecteur.Terminer();
    return true;
}
