// Whether a picture holds anything but white: a window's picture compared with a fresh one's is
// first shown not to be blank, or two blank pictures would pass for the same drawing.
#pragma once

#include <QImage>

inline bool ImageEncree(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
    return false;
}
