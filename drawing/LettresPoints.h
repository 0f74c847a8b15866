// The letters by which lists, grids and pages name points: 'A' for point 1, 'B' for point 2, and
// on, in the order of the chart's tables.
#pragma once

#include <QChar>
#include <QString>
#include <string>

inline std::string LettreDePoint(int point) { return std::string(1, static_cast<char>(64 + point)); }
inline QString LettreDePointQ(int point) { return QString(QChar(static_cast<char16_t>(64 + point))); }
