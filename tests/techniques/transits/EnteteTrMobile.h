// The header the moving transits write over their wheel, read from what a press paints.
#pragma once

#include <QString>

#include <functional>
#include <string>

#include "platform/Canvas.h"
#include "platform/CanvasEspion.h"

// The last header ("<chart> - <what the wheel shows>", written along the picture's top edge)
// painted while `presse` runs; empty when the press painted none.
inline std::string EntetePeinteTrMobile(const std::function<void()>& presse)
{
    std::string entete;
    InstallerEspionCanvas([&](const TCanvas&, const TTrace& t) {
        if (t.Type == TTypeTrace::Texte && t.Points[0].y() == 1 && t.Texte.contains(QStringLiteral(" - ")))
            entete = t.Texte.toStdString();
    });
    presse();
    InstallerEspionCanvas(nullptr);
    return entete;
}
