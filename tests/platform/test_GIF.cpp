// The GIF writer, checked by reading its files back with Qt's own GIF reader (and identify).
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

#include "core/Messages.h"
#include "platform/GIF.h"

namespace {

QImage Relue(const QString& chemin)
{
    QImageReader lecteur(chemin, "gif");
    // QImage equality also compares the pixel format, so the picture is brought to the RGB888 that
    // callers use. A failed read stays a null image, which their size checks catch.
    return lecteur.read().convertToFormat(QImage::Format_RGB888);
}

// `image` written as a GIF file and read back by Qt's reader (a null picture when the writer fails).
QImage AllerRetourGif(const QImage& image)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("essai.gif"));
    TGIFImage gif;
    gif.Assign(image);
    // EXPECT and not ASSERT, since ASSERT needs a function returning void. After a failure the
    // read below still runs and yields a null picture.
    EXPECT_TRUE(gif.SaveToFile(chemin.toStdString()));
    // The pixels are in memory before `dossier` goes out of scope and deletes the file.
    return Relue(chemin);
}

// A picture of `n` flat colours in vertical bands.
QImage Bandes(int W, int H, int n)
{
    QImage image(W, H, QImage::Format_RGB32);
    QPainter p(&image);
    // Taking each edge as k * W / n leaves no gap: 17 pixels in 5 bands give edges 0, 3, 6, 10,
    // 13, 17. As 97 is odd, k * 97 modulo 256 differs for each k below 256, so no two bands share
    // a colour.
    for (int k = 0; k < n; ++k)
        p.fillRect(k * W / n, 0, (k + 1) * W / n - k * W / n, H, QColor::fromRgb((k * 97) % 256, (k * 57) % 256, (k * 31) % 256));
    return image;
}

}  // namespace

TEST(GIF, PicturesOfAtMost256ColoursReadBackExactly)
{
    QTemporaryDir dossier;
    struct Cas { int W, H, couleurs; };
    // A GIF colour table holds a power of two entries, 256 at most: 1 and 5 colours leave it
    // partly unused, 2 and 256 can fill it exactly.
    for (const Cas& c : {Cas{1, 1, 1}, Cas{3, 2, 2}, Cas{17, 5, 5}, Cas{900, 700, 256}}) {
        const QImage image = Bandes(c.W, c.H, c.couleurs).convertToFormat(QImage::Format_RGB888);
        TGIFImage gif;
        gif.Assign(image);
        const QString chemin = dossier.filePath(QStringLiteral("Horizon %1.GIF").arg(c.couleurs));
        ASSERT_TRUE(gif.SaveToFile(chemin.toStdString())) << c.couleurs;
        const QImage lue = Relue(chemin);
        ASSERT_EQ(lue.size(), image.size()) << c.couleurs;
        EXPECT_TRUE(lue == image) << c.couleurs << " colours";
    }
    // The library's own tool agrees on the size.
    if (std::system("command -v identify >/dev/null 2>&1") == 0) {
        // Reads the file left by the last case of the loop; the quotes keep the space in its name
        // from splitting the argument.
        const std::string commande =
            "identify -format %wx%h '" + dossier.filePath("Horizon 256.GIF").toStdString() + "'";
        FILE* f = popen(commande.c_str(), "r");
        char tampon[64] = {};
        ASSERT_NE(fgets(tampon, sizeof tampon, f), nullptr);
        pclose(f);
        EXPECT_STREQ(tampon, "900x700");
    }
}

TEST(GIF, RicherPicturesAreReducedTo256CloseColours)
{
    QImage image(256, 128, QImage::Format_RGB888);
    // Red follows x and green follows y, so all 32768 pixels differ in colour and the writer has
    // to reduce them.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) image.setPixelColor(x, y, QColor(x, 2 * y, (x + y) % 256));
    const QImage lue = AllerRetourGif(image);
    ASSERT_EQ(lue.size(), image.size());
    QSet<QRgb> couleurs;
    double ecart = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) {
            const QColor a = image.pixelColor(x, y), b = lue.pixelColor(x, y);
            couleurs.insert(b.rgb());
            ecart += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        }
    EXPECT_LE(couleurs.size(), 256);
    // A floor as well as a ceiling: a reduction to a handful of colours must not pass.
    EXPECT_GT(couleurs.size(), 64);
    // `ecart` adds up three channels per pixel, hence the division by 256 * 128 * 3.
    EXPECT_LT(ecart / (256 * 128 * 3), 12) << "mean error per channel";
}

// A drawing on white with a few hundred shades of smoothed text: the paper and the black ink
// come back as they were, not as the quantiser's five-bit boxes (248, 248, 248).
TEST(GIF, FlatAreasOfARichPictureKeepTheirExactColour)
{
    QImage image(400, 300, QImage::Format_RGB888);
    image.fill(Qt::white);
    // The bottom band alone has 25600 distinct colours (256 columns by 100 rows before they
    // repeat), which rules out an exact palette for the whole picture.
    for (int x = 0; x < 400; ++x)
        for (int y = 200; y < 300; ++y) image.setPixelColor(x, y, QColor((x * 7) % 256, (y * 3 + x) % 256, x % 256));
    for (int x = 50; x < 150; ++x)
        for (int y = 20; y < 60; ++y) image.setPixelColor(x, y, Qt::black);
    const QImage lue = AllerRetourGif(image);
    ASSERT_EQ(lue.size(), image.size());
    // All three points lie above the band and outside the black rectangle, which spans x 50 to 149
    // and y 20 to 59.
    for (const QPoint p : {QPoint(0, 0), QPoint(399, 150), QPoint(200, 100)})
        EXPECT_EQ(lue.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
    EXPECT_EQ(lue.pixelColor(100, 40), QColor(Qt::black));
}

TEST(GIF, AFileThatCannotBeWrittenIsNamedAndNothingIsLeft)
{
    QTemporaryDir dossier;
    // The message record outlives a single test, so it is emptied first for the count of one below
    // to belong to this save alone.
    EffacerMessagesEnregistres();
    TGIFImage gif;
    gif.Assign(QImage(4, 4, QImage::Format_RGB32));
    // Nothing creates the folder "absent", so the file cannot be opened for writing.
    const std::string chemin = dossier.filePath("absent/Horizon 1.GIF").toStdString();
    EXPECT_FALSE(gif.SaveToFile(chemin));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("Horizon 1.GIF"), std::string::npos) << MessagesEnregistres()[0].texte;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(chemin)));
    EffacerMessagesEnregistres();
}
