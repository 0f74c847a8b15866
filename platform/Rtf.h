// Rich-text files of the program's documents. Qt reads and writes no RTF: this writer keeps what
// the interpretation documents use (paragraphs, text colours, bold and italic) in plain RTF 1 with
// Windows-1252 escapes, and the reader takes any RTF tolerantly, keeping the same and skipping
// what it does not know (fonts, pictures, styles, unknown destinations).
#pragma once

#include <QByteArray>

class QTextDocument;

QByteArray DocumentVersRtf(const QTextDocument& document);
// Replaces the document's content. False, the document left empty, when the bytes are not RTF.
bool RtfVersDocument(const QByteArray& rtf, QTextDocument& document);
