// The shipped fonts: every letter the program writes in a symbol font must come out of that
// font as a real glyph, centred like the others, never as a fallback from another face.
#include "VespraChemins.h"
#include "platform/Polices.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

const QString Ressources = QStringLiteral(VESPRA_RESOURCES_DIR);

// The letters the program writes in its symbol fonts (Windows-1252 codes shown as the
// characters Qt receives). Symbols are centred in a box of one fixed advance; the plain
// characters are those of degree and minute texts written in the same font.
const QString LettresPoints = QStringLiteral("ABCDEFGHIJKLMNOQRSTUVW{|}.<][_");
const QString LettresAutres = QStringLiteral("XYZ[\\:;^`@$%>");
const QString LettresSignes = QStringLiteral("abcdefghijkl");
const QString LettresAspectsTraits = QStringLiteral("mnopqrstuvwxyz");
const QString LettresAspectsGrilles = QStringLiteral(
    "\u00BA\u00BB\u00BC\u00BD\u00BE\u00BF\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00C6\u00C7"
    "\u00C8\u00C9\u00CA\u00CB\u00CC\u00CD\u00CE\u00CF\u00D0\u00D1\u00D2\u00D3\u00D4");
const QString LettresDeclinaisons = QStringLiteral("\u00D5\u00D6\u00D7");
const QString LettresAsteroides = QStringLiteral(
    "\u00D8\u00DA\u00DB\u00DC\u00DD\u00DE\u00DF\u00E0\u00E1\u00E2\u00E3\u00E4\u00E5\u00E6"
    "\u00E7\u00E8\u00E9\u00EA\u00EB\u00EC\u00ED\u00EE\u00F0\u00F1\u00F2");
const QString LettresTexte = QStringLiteral("0123456789+-/\u00B0");

const QString LettresStarLight = QStringLiteral("safghjSFGJ5xcvbnmXCVBNM");

struct Police {
    const char* famille;
    const char* fichier;
    QString lettres;       // every letter the program writes in it
    QString nonCentrees;   // of those, the ones not drawn as a centred symbol
};

std::vector<Police> PolicesSymboles()
{
    const QString symboles = LettresPoints + LettresAutres + LettresSignes + LettresAspectsTraits +
                             LettresAspectsGrilles + LettresDeclinaisons + LettresAsteroides;
    const QString horsCentre = LettresTexte + QStringLiteral("@");
    return {
        {"Vespra S", "Vespra S.ttf", symboles + LettresTexte, horsCentre},
        {"Vespra F", "Vespra F.ttf", symboles + LettresTexte, horsCentre},
        {"Vespra", "Vespra.ttf", symboles + LettresTexte, horsCentre},
        {"StarLight Sans", "Strltsan.ttf", LettresStarLight, QString()},
    };
}

QString Nom(QChar c)
{
    return QStringLiteral("'%1' (U+%2)").arg(c).arg(c.unicode(), 4, 16, QLatin1Char('0'));
}

class Polices : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QStringList echecs = EnregistrerPolices(Ressources);
        ASSERT_TRUE(echecs.isEmpty()) << echecs.join(", ").toStdString();
        InstallerSubstitutionsPolices();
    }
};

TEST_F(Polices, FamiliesRegisterUnderTheNamesTheProgramAsksFor)
{
    for (const Police& p : PolicesSymboles()) {
        QFont f(QString::fromLatin1(p.famille));
        EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(p.famille)) << p.famille;
    }
    // A second registration of the same folder changes nothing and fails nothing.
    EXPECT_TRUE(EnregistrerPolices(Ressources).isEmpty());
    EXPECT_EQ(EnregistrerPolices(QStringLiteral("/nonexistent")).size(), FichiersPolices.size());
}

TEST_F(Polices, FilesAreFoundWhateverTheirLetterCase)
{
    // Registered fonts are read while the process lives: keep the copy as long.
    static QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    ASSERT_TRUE(QFile::copy(Ressources + QStringLiteral("/Vespra S.ttf"),
                            dossier.filePath(QStringLiteral("VESPRA s.TTF"))));
    QStringList manquants = FichiersPolices;
    manquants.removeAll(QStringLiteral("Vespra S.ttf"));
    EXPECT_EQ(EnregistrerPolices(dossier.path()), manquants);
}

TEST_F(Polices, StartUpFindsEveryFont)
{
    EXPECT_TRUE(EnregistrerPolices().isEmpty());
}

TEST_F(Polices, EveryLetterIsARealGlyphOfItsOwnFont)
{
    for (const Police& p : PolicesSymboles()) {
        const QString famille = QString::fromLatin1(p.famille);
        QRawFont brute(Ressources + QLatin1Char('/') + QString::fromLatin1(p.fichier), 100);
        ASSERT_TRUE(brute.isValid()) << p.fichier;
        EXPECT_EQ(brute.familyName(), famille);
        for (QChar c : p.lettres) {
            SCOPED_TRACE(famille.toStdString() + " " + Nom(c).toStdString());
            EXPECT_TRUE(brute.supportsCharacter(c));
            const QList<quint32> index = brute.glyphIndexesForString(QString(c));
            ASSERT_EQ(index.size(), 1);
            EXPECT_NE(index[0], 0u);
            const QRectF boite = brute.pathForGlyph(index[0]).boundingRect();
            EXPECT_GT(boite.width() * boite.height(), 0.0);
        }
        // Laid out through the registered family, the letters never fall back to another face.
        QFont f(famille);
        f.setPixelSize(40);
        QTextLayout mise(p.lettres, f);
        mise.beginLayout();
        mise.createLine();
        mise.endLayout();
        const QList<QGlyphRun> runs = mise.glyphRuns();
        ASSERT_FALSE(runs.isEmpty());
        int glyphes = 0;
        for (const QGlyphRun& r : runs) {
            EXPECT_EQ(r.rawFont().familyName(), famille);
            glyphes += r.glyphIndexes().size();
        }
        EXPECT_EQ(glyphes, p.lettres.size()) << p.famille;
    }
}

// Windows centre a glyph on its point by half the width and height of "a" or "A": each symbol
// must fill one same advance and sit on the middle of the line box, at a common size.
TEST_F(Polices, SymbolsShareOneAdvanceAndSitCentredInTheLineBox)
{
    for (const Police& p : PolicesSymboles()) {
        const QString famille = QString::fromLatin1(p.famille);
        QRawFont brute(Ressources + QLatin1Char('/') + QString::fromLatin1(p.fichier), 100);
        const qreal em = 100;
        const qreal centreY = -(brute.ascent() - brute.descent()) / 2; // y grows downwards
        const QList<quint32> a = brute.glyphIndexesForString(QStringLiteral("a"));
        const qreal avance = brute.advancesForGlyphIndexes(a)[0].x();
        for (QChar c : p.lettres) {
            if (p.nonCentrees.contains(c))
                continue;
            SCOPED_TRACE(famille.toStdString() + " " + Nom(c).toStdString());
            const QList<quint32> i = brute.glyphIndexesForString(QString(c));
            EXPECT_NEAR(brute.advancesForGlyphIndexes(i)[0].x(), avance, 0.01);
            const QRectF b = brute.pathForGlyph(i[0]).boundingRect();
            EXPECT_NEAR(b.center().x(), avance / 2, 0.03 * em);
            EXPECT_NEAR(b.center().y(), centreY, 0.03 * em);
            EXPECT_LE(qMax(b.width(), b.height()), 0.82 * em);
            if (c != QLatin1Char('>')) {
                EXPECT_GE(qMax(b.width(), b.height()), 0.4 * em);
            }
        }
    }
}

// "Glyphe de Pluton" chooses between "Vespra S" and "Vespra F": their "J" must differ.
TEST_F(Polices, PlutoDiffersBetweenTheTwoSymbolFonts)
{
    QRawFont s(Ressources + QStringLiteral("/Vespra S.ttf"), 100);
    QRawFont f(Ressources + QStringLiteral("/Vespra F.ttf"), 100);
    const auto chemin = [](const QRawFont& r, QChar c) {
        return r.pathForGlyph(r.glyphIndexesForString(QString(c))[0]);
    };
    EXPECT_NE(chemin(s, QLatin1Char('J')), chemin(f, QLatin1Char('J')));
    EXPECT_EQ(chemin(s, QLatin1Char('I')), chemin(f, QLatin1Char('I')));
}

TEST_F(Polices, WindowsFamiliesMapToTheFreeFaces)
{
    const struct {
        const char* demandee;
        const char* obtenue;
    } cas[] = {
        {"Arial", "Liberation Sans"},
        {"ARIAL", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
        {"Consolas", "Vespra Mono"},
    };
    for (const auto& c : cas) {
        QFont f(QString::fromLatin1(c.demandee));
        EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(c.obtenue)) << c.demandee;
    }
    QFont mono(QStringLiteral("Consolas"));
    QFontMetricsF m(mono);
    EXPECT_DOUBLE_EQ(m.horizontalAdvance(QLatin1Char('i')), m.horizontalAdvance(QLatin1Char('W')));
    EXPECT_TRUE(QFontInfo(mono).fixedPitch());
}

// With VESPRA_FONT_SHEET naming a PNG file, draws every letter of each font large, with the
// box the windows centre it in, so that a person can check the drawings.
TEST_F(Polices, SampleSheetOnRequest)
{
    const QString sortie = qEnvironmentVariable("VESPRA_FONT_SHEET");
    if (sortie.isEmpty())
        GTEST_SKIP() << "VESPRA_FONT_SHEET not set";
    QFile liste(Ressources + QStringLiteral("/fonts-letters.txt"));
    ASSERT_TRUE(liste.open(QIODevice::ReadOnly | QIODevice::Text));
    struct Ligne {
        QString famille, lettre, sens;
    };
    QList<Ligne> lignes;
    QTextStream in(&liste);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QStringList champs = in.readLine().split(QLatin1Char('\t'));
        if (champs.size() == 5 && !champs[0].startsWith(QLatin1Char('#')))
            lignes.append({champs[0], champs[3], champs[4]});
    }
    const int cellule = 96, colonnes = 16;
    int rangs = 0;
    QString derniere;
    int n = 0;
    for (const Ligne& l : lignes) {
        if (l.famille != derniere) {
            rangs += (n + colonnes - 1) / colonnes + 1;
            derniere = l.famille;
            n = 0;
        }
        ++n;
    }
    rangs += (n + colonnes - 1) / colonnes;
    QImage image(colonnes * cellule, rangs * cellule, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter peintre(&image);
    QFont etiquette(QStringLiteral("Arial"));
    etiquette.setPixelSize(11);
    int rang = -1, colonne = colonnes;
    derniere.clear();
    for (const Ligne& l : lignes) {
        if (l.famille != derniere) {
            rang += (colonne == 0 ? 1 : 2);
            colonne = 0;
            peintre.setFont(etiquette);
            peintre.setPen(Qt::black);
            peintre.drawText(4, (rang - 1) * cellule + cellule - 8, l.famille);
            derniere = l.famille;
        }
        const int x = colonne * cellule, y = rang * cellule;
        QFont f(l.famille);
        f.setPixelSize(56);
        QFontMetrics m(f);
        const QPoint centre(x + cellule / 2, y + cellule / 2 - 6);
        const int w = m.horizontalAdvance(QLatin1Char('a')), h = m.height();
        peintre.setPen(QColor(200, 200, 255));
        peintre.drawRect(centre.x() - w / 2, centre.y() - h / 2, w, h);
        peintre.drawLine(centre.x() - w / 2, centre.y(), centre.x() + w / 2, centre.y());
        peintre.setPen(Qt::black);
        peintre.setFont(f);
        peintre.drawText(QRect(centre.x() - w / 2, centre.y() - h / 2, 2 * w, h),
                         Qt::AlignLeft | Qt::AlignTop, l.lettre);
        peintre.setFont(etiquette);
        peintre.setPen(Qt::darkGray);
        peintre.drawText(QRect(x + 2, y + cellule - 16, cellule - 4, 14), Qt::AlignLeft,
                         l.lettre + QLatin1Char(' ') + l.sens);
        if (++colonne == colonnes) {
            colonne = 0;
            ++rang;
        }
    }
    peintre.end();
    ASSERT_TRUE(image.save(sortie));

    // The same letters at the sizes of wheels and grids, beside "Arial" degree labels.
    QMap<QString, QString> parFamille;
    QStringList ordre;
    for (const Ligne& l : lignes) {
        if (!parFamille.contains(l.famille))
            ordre << l.famille;
        parFamille[l.famille] += l.lettre;
    }
    const QList<int> tailles = {11, 14, 18, 24};
    QImage petit(1600, ordre.size() * (tailles.size() * 2 + 1) * 30, QImage::Format_RGB32);
    petit.fill(Qt::white);
    QPainter p2(&petit);
    int y = 20;
    for (const QString& famille : ordre) {
        p2.setFont(etiquette);
        p2.setPen(Qt::black);
        p2.drawText(4, y, famille);
        y += 8;
        for (int t : tailles) {
            QFont f(famille);
            f.setPixelSize(t);
            p2.setFont(f);
            const QString texte = parFamille[famille];
            const int moitie = texte.size() / 2;
            for (const QString& morceau : {texte.left(moitie), texte.mid(moitie)}) {
                y += t + 8;
                p2.drawText(10, y, morceau);
            }
        }
        y += 24;
    }
    p2.end();
    ASSERT_TRUE(petit.copy(0, 0, 1600, y).save(QString(sortie).replace(QStringLiteral(".png"),
                                                                        QStringLiteral("-petit.png"))));
}

} // namespace
