/*
 * Scales an image by weighted sums of neighbouring source pixels. MakeMappingTable samples one of
 * the kernels around the point each destination index maps back to, and stores the result as
 * integer weights. StretchBitmap builds one such table per axis, then for each destination row
 * fills a one-row buffer from the vertical table and reads it through the horizontal one. Both
 * passes rely on a cluster's weights adding up to 256, since the final division undoes exactly two
 * such factors.
 */
#include "drawing/Transforms.h"

#include <algorithm>
#include <cmath>

#include "core/Pascal.h"

// Reach of each kernel on either side of its centre, indexed by the same numbers as the cases of
// Noyau; a smaller value would cut contributions off.
const float KernelWidths[5] = {1.0f, 1.0f, 2.0f, 3.0f, 2.0f};

float Sinc(float x)
{
    // The limit at 0, where the quotient below would be 0/0.
    if (x == 0) return 1.0f;
    const float px = static_cast<float>(M_PI) * x;
    return std::sin(px) / px;
}

// Half open, so a point midway between two pixels counts for one of them, not both or neither.
float BoxKernel(float x) { return (x > -0.5f && x <= 0.5f) ? 1.0f : 0.0f; }

float TriangleKernel(float x) { return (x >= -1.0f && x < 1.0f) ? 1.0f - std::fabs(x) : 0.0f; }

float BSplineKernel(float x)
{
    const float a = std::fabs(x);
    // The two cubic pieces meet at a = 1, where both give 1/6.
    if (a < 1) return a * a * a / 2 - x * x + 2.0f / 3.0f;
    if (a < 2) return (2 - a) * (2 - a) * (2 - a) / 6;
    return 0;
}

float Lanczos3Kernel(float x)
{
    // Sinc(x / 3) falls to 0 at 3, so the cut-off leaves no step.
    if (std::fabs(x) < 3) return Sinc(x) * Sinc(x / 3);
    return 0;
}

float MitchellKernel(float x)
{
    const float a = std::fabs(x);
    if (a < 1) return (7 * a * a * a - 12 * x * x + 16.0f / 3.0f) / 6;
    if (a < 2) return (-(7.0f / 3.0f) * a * a * a + 12 * x * x - 20 * a + 32.0f / 3.0f) / 6;
    return 0;
}

namespace {

float Noyau(int kernel, float x)
{
    switch (kernel) {
    case 0: return BoxKernel(x);
    case 1: return TriangleKernel(x);
    case 2: return BSplineKernel(x);
    case 3: return Lanczos3Kernel(x);
    default: return MitchellKernel(x);
    }
}

}  // namespace

TMappingTable MakeMappingTable(int DstLo, int DstHi, int SrcLo, int SrcHi, int kernel)
{
    const int SrcW = SrcHi - SrcLo, DstW = DstHi - DstLo;
    TMappingTable table;
    if (SrcW < 2 || DstW < 1) return table;
    table.resize(DstW);
    const float scale = CenteredPixels ? static_cast<float>(DstW) / SrcW
                                       : static_cast<float>(DstW - 1) / (SrcW - 1);
    float width = KernelWidths[kernel];
    if (scale == 0) {
        table.resize(1);
        table[0] = {{(SrcLo + SrcHi) / 2, 256}};
        return table;
    }
    const bool reduction = scale < 1;
    // When shrinking, the kernel is stretched over more source pixels: from 100 to 50, scale is
    // 0.5 and a width of 3 becomes 6.
    if (reduction) width = width / scale;
    for (int i = 0; i < DstW; ++i) {
        // Halving gives index 0 the centre -0.5 + 0.5 / 0.5 = 0.5, midway between source pixels 0
        // and 1.
        const float centre = CenteredPixels ? SrcLo - 0.5f + (i + 0.5f) / scale : SrcLo + i / scale;
        TCluster& cluster = table[i];
        int somme = 0;
        const int debut = static_cast<int>(std::floor(centre - width));
        const int fin = static_cast<int>(std::ceil(centre + width));
        for (int j = debut; j <= fin; ++j) {
            const float x = centre - static_cast<float>(j);
            // The extra factor scale offsets the larger number of samples, keeping the sum near
            // 256.
            const int poids = reduction
                                  ? static_cast<int>(Round(Noyau(kernel, x * scale) * 256.0f * scale))
                                  : static_cast<int>(Round(Noyau(kernel, x) * 256.0f));
            if (poids == 0) continue;
            // Positions beyond an edge fall on the border pixel, which may therefore occur several
            // times in a cluster.
            cluster.push_back({std::clamp(j, SrcLo, SrcHi - 1), poids});
            somme += poids;
        }
        if (cluster.empty()) {
            // In a very strong reduction every weight can round to 0 (at scale 1/1000 the peak is
            // 0.256); one unfiltered pixel then stands in.
            if (reduction) cluster.push_back({static_cast<int>(std::floor(centre)), 256});
        } else if (somme != 256) {
            // The rounding error goes to the middle entry, so each pixel keeps its brightness.
            const size_t K = cluster.size() - 1;
            cluster[K / 2].Weight -= somme - 256;
        }
    }
    return table;
}

void StretchBitmap(const QImage& sourceOriginale, QImage& destination)
{
    // Both accepted formats hold four bytes per pixel, as the 4 * x offsets need. This copy also
    // keeps the source pixels intact if destination shares them, because scanLine detaches.
    const QImage source = sourceOriginale.format() == QImage::Format_RGB32 ||
                                  sourceOriginale.format() == QImage::Format_ARGB32
                              ? sourceOriginale
                              : sourceOriginale.convertToFormat(QImage::Format_RGB32);
    if (destination.format() != QImage::Format_RGB32 && destination.format() != QImage::Format_ARGB32)
        destination = destination.convertToFormat(QImage::Format_RGB32);

    const TMappingTable MapX = MakeMappingTable(0, destination.width(), 0, source.width(), StretchKernel);
    const TMappingTable MapY = MakeMappingTable(0, destination.height(), 0, source.height(), StretchKernel);
    if (MapX.empty() || MapY.empty()) return;

    int lo = MapX.front().front().Pos, hi = MapX.back().back().Pos;
    for (const TCluster& c : MapX)
        for (const TPointRec& p : c) {
            lo = std::min(lo, p.Pos);
            hi = std::max(hi, p.Pos);
        }
    // Holds only the columns some cluster uses, so column Pos sits at index Pos - lo.
    std::vector<TBufferEntry> tampon(hi - lo + 1);

    for (int y = 0; y < destination.height(); ++y) {
        const TCluster& cy = MapY[y];
        for (int x = lo; x <= hi; ++x) {
            TBufferEntry e{0, 0, 0, 0};
            for (const TPointRec& p : cy) {
                const uint8_t* px = source.constScanLine(std::clamp(p.Pos, 0, source.height() - 1)) + 4 * x;
                e.R += px[0] * p.Weight;
                e.G += px[1] * p.Weight;
                e.B += px[2] * p.Weight;
                e.A += px[3] * p.Weight;
            }
            tampon[x - lo] = e;
        }
        uint8_t* ligne = destination.scanLine(y);
        for (int x = 0; x < destination.width(); ++x) {
            int64_t r = 0, g = 0, b = 0, a = 0;
            for (const TPointRec& p : MapX[x]) {
                const TBufferEntry& e = tampon[p.Pos - lo];
                r += static_cast<int64_t>(e.R) * p.Weight;
                g += static_cast<int64_t>(e.G) * p.Weight;
                b += static_cast<int64_t>(e.B) * p.Weight;
                a += static_cast<int64_t>(e.A) * p.Weight;
            }
            auto octet = [](int64_t total) -> uint8_t {
                // Negative lobes can push a sum below 0 or above 255, hence the clamping. A flat
                // area of 200 gives 200 x 256 x 256 / 65536 = 200 again.
                if (total > 16711679) total = 16711680;  // 255 x 65536
                if (total < 1) total = 0;
                return static_cast<uint8_t>(total / 65536);
            };
            ligne[4 * x] = octet(r);
            ligne[4 * x + 1] = octet(g);
            ligne[4 * x + 2] = octet(b);
            ligne[4 * x + 3] = octet(a);
        }
    }
}
