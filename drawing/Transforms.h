// Bitmap resampler: separable filtered scaling with integer weights (1/256) computed once per axis.
// A vertical pass sums source rows into a buffer of columns, a horizontal pass sums that buffer
// into destination pixels; the four bytes of each 32-bit pixel are treated alike, so the order of
// colours in memory does not matter.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

struct TPointRec {
    int32_t Pos;     // source pixel index
    int32_t Weight;  // in 1/256, negative for the kernels' negative lobes
};
using TCluster = std::vector<TPointRec>;      // contributions to one destination pixel
using TMappingTable = std::vector<TCluster>;  // one cluster per destination index

struct TBufferEntry {
    int32_t A, R, G, B;  // sums of the fourth, first, second and third byte of a pixel
};

float Sinc(float x);
float BoxKernel(float x);
float TriangleKernel(float x);
float BSplineKernel(float x);
float Lanczos3Kernel(float x);
float MitchellKernel(float x);

extern const float KernelWidths[5];
constexpr int StretchKernel = 3;        // Lanczos-3
constexpr bool CenteredPixels = true;   // pixel centres map onto pixel centres

// Contribution lists for destination indexes DstLo..DstHi - 1 from source indexes SrcLo..SrcHi - 1;
// empty when the source has fewer than 2 pixels or the destination none.
TMappingTable MakeMappingTable(int DstLo, int DstHi, int SrcLo, int SrcHi, int kernel);

// Resamples the whole source onto the whole destination, whose size the caller has set. When
// either table is empty the destination is left untouched.
void StretchBitmap(const QImage& source, QImage& destination);
