// The printer's page as the printed-page tests set it: 576 x 816 points without margins, 4800 x
// 6800 pixels at 600 per inch, drawn on a recording surface the test reads; once the surface is
// taken away, printed to a PDF file of the test's own, which `ImprimerPdf` reads back. The
// printer's layout and surface given back after the test.
#pragma once

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include "platform/Canvas.h"
#include "support/TextePdf.h"

class TPageImprimeeEssai {
public:
    TCanvasEnregistreur papier{4800, 6800};

    TPageImprimeeEssai()
    {
        papier.Imprimante = true;
        papier.Resolution = 600;
        EXPECT_TRUE(sortie_.isValid());
        qputenv("VESPRA_PRINT_PDF", Pdf().toUtf8());
        QPrinter& q = Printer().PrinterQt();
        miseEnPage_ = q.pageLayout();
        q.setOutputFormat(QPrinter::PdfFormat);
        q.setPageLayout(QPageLayout(QPageSize(QSizeF(576, 816), QPageSize::Point), QPageLayout::Portrait,
                                    QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        EXPECT_EQ(Printer().PageWidth(), 4800);
        EXPECT_EQ(Printer().PageHeight(), 6800);
        Printer().RemplacerCanvas(&papier);
    }
    ~TPageImprimeeEssai()
    {
        Printer().RemplacerCanvas(nullptr);
        Printer().PrinterQt().setPageLayout(miseEnPage_);
        qunsetenv("VESPRA_PRINT_PDF");
    }
    TPageImprimeeEssai(const TPageImprimeeEssai&) = delete;
    TPageImprimeeEssai& operator=(const TPageImprimeeEssai&) = delete;

    QString Pdf() const { return sortie_.filePath(QStringLiteral("page.pdf")); }

    // What `imprimer` prints, on paper this time, as pdftotext lays it out.
    QString ImprimerPdf(const std::function<void()>& imprimer)
    {
        Printer().RemplacerCanvas(nullptr);
        imprimer();
        EXPECT_TRUE(QFile::exists(Pdf()));
        return TextePdfQt(Pdf().toStdString(), TLecturePdf::MiseEnPage);
    }

private:
    QTemporaryDir sortie_;
    QPageLayout miseEnPage_;
};
