// The resampler: contribution lists and scaling of whole pictures.
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "drawing/Transforms.h"

TEST(Transforms, KernelsAtTheirKnots)
{
    EXPECT_FLOAT_EQ(Lanczos3Kernel(0), 1.0f);
    EXPECT_NEAR(Lanczos3Kernel(1), 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(Lanczos3Kernel(3), 0.0f);
    EXPECT_LT(Lanczos3Kernel(1.5f), 0.0f);  // the negative lobe
    EXPECT_FLOAT_EQ(BoxKernel(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(BoxKernel(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(TriangleKernel(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(TriangleKernel(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(BSplineKernel(0), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(MitchellKernel(0), 16.0f / 18.0f);
    EXPECT_NEAR(MitchellKernel(1), 1.0f / 18.0f, 1e-6);
}

TEST(Transforms, MappingTables)
{
    // Equal sizes: each destination pixel takes its own source pixel, whole.
    TMappingTable t = MakeMappingTable(0, 5, 0, 5, StretchKernel);
    ASSERT_EQ(t.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(t[i].size(), 1u);
        EXPECT_EQ(t[i][0].Pos, i);
        EXPECT_EQ(t[i][0].Weight, 256);
    }

    // Enlarging 2 pixels to 4: weights sum to 256, positions clamped to the source.
    t = MakeMappingTable(0, 4, 0, 2, 3);
    ASSERT_EQ(t.size(), 4u);
    for (const TCluster& c : t) {
        int somme = 0;
        for (const TPointRec& p : c) {
            somme += p.Weight;
            EXPECT_GE(p.Pos, 0);
            EXPECT_LE(p.Pos, 1);
        }
        EXPECT_EQ(somme, 256);
    }

    // Too small a source or no destination: no table.
    EXPECT_TRUE(MakeMappingTable(0, 4, 0, 1, 3).empty());
    EXPECT_TRUE(MakeMappingTable(0, 0, 0, 10, 3).empty());

    // Shrinking 1000 pixels to 1: every weight rounds to 0, so the nearest pixel is taken.
    t = MakeMappingTable(0, 1, 0, 1000, 3);
    ASSERT_EQ(t.size(), 1u);
    ASSERT_EQ(t[0].size(), 1u);
    EXPECT_EQ(t[0][0].Pos, 499);
    EXPECT_EQ(t[0][0].Weight, 256);
}

TEST(Transforms, ScaleOneLeavesThePictureUnchanged)
{
    QImage source(37, 23, QImage::Format_RGB32);
    QRandomGenerator gen(42);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) source.setPixel(x, y, 0xFF000000u | gen.bounded(0x1000000u));
    QImage cible(37, 23, QImage::Format_RGB32);
    cible.fill(Qt::black);
    StretchBitmap(source, cible);
    EXPECT_EQ(cible, source);
}

TEST(Transforms, WhiteStaysWhiteAndTinySourcesAreLeftAlone)
{
    QImage blanc(40, 30, QImage::Format_RGB32);
    blanc.fill(Qt::white);
    for (QSize taille : {QSize(20, 15), QSize(100, 70)}) {
        QImage cible(taille, QImage::Format_RGB32);
        cible.fill(Qt::black);
        StretchBitmap(blanc, cible);
        for (int y = 0; y < cible.height(); ++y)
            for (int x = 0; x < cible.width(); ++x) ASSERT_EQ(cible.pixel(x, y), 0xFFFFFFFFu);
    }

    // A sharp edge overshoots with the negative lobes but stays within 0..255.
    QImage bord(10, 10, QImage::Format_RGB32);
    bord.fill(Qt::black);
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x) bord.setPixel(x, y, 0xFFFFFFFFu);
    QImage grand(25, 25, QImage::Format_RGB32);
    StretchBitmap(bord, grand);
    EXPECT_EQ(grand.pixel(0, 12), 0xFF000000u);
    EXPECT_EQ(grand.pixel(24, 12), 0xFFFFFFFFu);

    QImage ligne(1, 10, QImage::Format_RGB32);
    ligne.fill(Qt::white);
    QImage cible(4, 4, QImage::Format_RGB32);
    cible.fill(Qt::red);
    StretchBitmap(ligne, cible);
    EXPECT_EQ(cible.pixel(2, 2), QColor(Qt::red).rgb());
}
