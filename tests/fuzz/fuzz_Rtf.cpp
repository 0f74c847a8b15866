// Rich-text documents as they come, read into a document as the interpretation windows read them:
// bytes that are not RTF leave the document empty; whatever was read, written back and read
// again gives the same text.
#include "FuzzCommun.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include "platform/Rtf.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    if (!RtfVersDocument(rtf, document)) {
        FUZZ_VERIFIER(document.isEmpty());
        return 0;
    }
    const QByteArray ecrit = DocumentVersRtf(document);
    QTextDocument relu;
    FUZZ_VERIFIER(RtfVersDocument(ecrit, relu));
    FUZZ_VERIFIER(relu.toPlainText() == document.toPlainText());
    return 0;
}
