/*
 * Translates between TColor numbers and Qt colours, reading desktop colours from the application's
 * palette. CouleurVersQColor settles clNone and clDefault first, hands desktop colours to
 * CouleurBureau and splits the rest into channels; CouleurEffective runs that result back through
 * QColorVersCouleur to get a plain number. The palette is read again at each call, so a stored
 * result goes stale when the palette changes.
 */
#include "platform/Couleurs.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QColor CouleurBureau(TColor couleur)
{
    const QPalette palette = QGuiApplication::palette();
    switch (couleur) {
    case clWindow: return palette.color(QPalette::Base);
    case clWindowText: return palette.color(QPalette::Text);
    case clWindowFrame: return palette.color(QPalette::WindowText);
    case clBtnFace:
    case clMenu:
    case clScrollBar:
    case clActiveBorder:
    case clInactiveBorder: return palette.color(QPalette::Button);
    case clBtnText:
    case clMenuText: return palette.color(QPalette::ButtonText);
    case clBtnShadow: return palette.color(QPalette::Dark);
    case cl3DDkShadow: return palette.color(QPalette::Shadow);
    case clBtnHighlight: return palette.color(QPalette::Light);
    case cl3DLight: return palette.color(QPalette::Midlight);
    case clHighlight: return palette.color(QPalette::Highlight);
    case clHighlightText: return palette.color(QPalette::HighlightedText);
    // Greyed text names the Disabled group explicitly; the other cases read the palette's current
    // group.
    case clGrayText: return palette.color(QPalette::Disabled, QPalette::Text);
    case clInfoBk: return palette.color(QPalette::ToolTipBase);
    case clInfoText: return palette.color(QPalette::ToolTipText);
    case clAppWorkSpace:
    case clBackground: return palette.color(QPalette::Window);
    case clActiveCaption:
    case clInactiveCaption: return palette.color(QPalette::Highlight);
    case clCaptionText:
    case clInactiveCaptionText: return palette.color(QPalette::HighlightedText);
    // A desktop colour without a case above is drawn as the window background, with no error.
    default: return palette.color(QPalette::Window);
    }
}

}  // namespace

QColor CouleurVersQColor(TColor couleur)
{
    // Tested before EstCouleurSysteme, so the result for clNone and clDefault doesn't depend on
    // how that function classes them.
    if (couleur == clNone) return QColor(Qt::transparent);
    if (couleur == clDefault) return QGuiApplication::palette().color(QPalette::Window);
    if (EstCouleurSysteme(couleur)) return CouleurBureau(couleur);
    return QColor(RougeCouleur(couleur), VertCouleur(couleur), BleuCouleur(couleur));
}

TColor QColorVersCouleur(const QColor& couleur)
{
    QColor rvb = couleur.toRgb();
    return CouleurRVB(static_cast<uint8_t>(rvb.red()), static_cast<uint8_t>(rvb.green()),
                      static_cast<uint8_t>(rvb.blue()));
}

TColor CouleurEffective(TColor couleur)
{
    if (!EstCouleurSysteme(couleur) && couleur != clNone && couleur != clDefault) return couleur;
    // clNone becomes transparent black here and loses its alpha on the way back, so it ends as
    // opaque black.
    return QColorVersCouleur(CouleurVersQColor(couleur));
}
