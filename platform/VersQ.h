// The program's strings are UTF-8; Qt's are UTF-16. One conversion each way for every window.
#pragma once
#include <QString>
#include <string>

inline QString VersQ(const std::string& s) { return QString::fromStdString(s); }
inline std::string VersStd(const QString& s) { return s.toStdString(); }
