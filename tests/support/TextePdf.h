// What a PDF file a test printed holds, read by the poppler tools: its text in the order of the
// page's lines (laid out as on the page with `miseEnPage`, or one page alone), or its information
// (page count, page size). Empty when the tool is missing or fails: the test's expectations then
// name what is not there.
#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string SortieOutilPdf(const QString& outil, const QStringList& arguments)
{
    QProcess p;
    p.start(outil, arguments);
    if (!p.waitForFinished(20000)) return {};
    return p.readAllStandardOutput().toStdString();
}

// How pdftotext reads it: the words in reading order, the columns kept where the page puts them
// (-layout), or each word with its box, as HTML (-bbox).
enum class TLecturePdf { Texte, MiseEnPage, Boites };

// `page` alone when given (counted from 1), else every page.
inline std::string TextePdf(const std::filesystem::path& pdf, TLecturePdf lecture = TLecturePdf::Texte, int page = 0)
{
    QStringList a;
    if (lecture == TLecturePdf::MiseEnPage) a << QStringLiteral("-layout");
    if (lecture == TLecturePdf::Boites) a << QStringLiteral("-bbox");
    if (page) a << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    a << QString::fromStdString(pdf.string()) << QStringLiteral("-");
    return SortieOutilPdf(QStringLiteral("pdftotext"), a);
}

inline QString TextePdfQt(const std::filesystem::path& pdf, TLecturePdf lecture = TLecturePdf::Texte, int page = 0)
{
    return QString::fromStdString(TextePdf(pdf, lecture, page));
}

inline std::string InfoPdf(const std::filesystem::path& pdf)
{
    return SortieOutilPdf(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
}

// Its page count as pdfinfo reads it; -1 when it cannot be read.
inline int PagesPdf(const std::filesystem::path& pdf)
{
    const std::string info = InfoPdf(pdf);
    const size_t p = info.find("Pages:");
    return p == std::string::npos ? -1 : std::atoi(info.c_str() + p + 6);
}

// Its first page as a picture at `resolution` dots per inch, drawn by pdftoppm into a PNG file
// beside it (of the PDF's name); a null picture when the tool is missing or fails.
inline QImage ImagePagePdf(const std::filesystem::path& pdf, int resolution)
{
    const QString racine = QString::fromStdString((pdf.parent_path() / pdf.stem()).string());
    SortieOutilPdf(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(resolution), QStringLiteral("-png"),
                                                QStringLiteral("-singlefile"), QString::fromStdString(pdf.string()), racine});
    return QImage(racine + QStringLiteral(".png"));
}

// Whether its first page is wider than high, as pdfinfo gives its size.
inline bool PaysagePdf(const std::filesystem::path& pdf)
{
    const std::string info = InfoPdf(pdf);
    double l = 0, h = 0;
    const size_t p = info.find("Page size:");
    if (p != std::string::npos) std::sscanf(info.c_str() + p, "Page size: %lf x %lf", &l, &h);
    return l > h;
}
