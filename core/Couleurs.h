// Colour values and their text forms.
//
// A colour is a TColor, $00BBGGRR (red in the low byte). The settings files write a colour as the
// name of a standard colour ("clWhite", "clRed", ...) or as "$" and eight hexadecimal digits
// ("$00E8FFD0"); a colour with a name is always written by its name.
//
// Values of the form $FF0000nn are not RGB: they stand for the desktop's colour nn (button face,
// highlight...), which the window layer looks up in the palette of the moment.
#pragma once

#include <string>

#include "Varglob.h"

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

// "No colour" (use the owner's) and "the default colour" of a control.
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// Desktop colours: the flag byte and the index of the colour.
constexpr TColor clSystemColor = 0xFF000000;
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;

constexpr bool EstCouleurSysteme(TColor c) { return (c & 0xFF000000u) == clSystemColor; }

// Red, green and blue of a plain colour, and back.
constexpr uint8_t RougeCouleur(TColor c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t VertCouleur(TColor c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t BleuCouleur(TColor c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }
constexpr TColor CouleurRVB(uint8_t rouge, uint8_t vert, uint8_t bleu)
{
    return static_cast<TColor>(rouge) | (static_cast<TColor>(vert) << 8) |
           (static_cast<TColor>(bleu) << 16);
}

// Reads a colour text: a colour name (letter case ignored), "$" and hexadecimal digits, "0x" and
// hexadecimal digits, or a decimal integer (negative values wrap, as a 32-bit integer would);
// blanks around it are ignored. False, with `couleur` unchanged, when the text is none of these.
bool TexteVersCouleur(const std::string& texte, TColor& couleur);

// Writes a colour: its name when it has one, else "$" and eight upper-case hexadecimal digits.
std::string CouleurVersTexte(TColor couleur);

// The name of a colour, empty when it has none.
std::string NomCouleur(TColor couleur);
