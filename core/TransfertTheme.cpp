/*
 * Writes the current chart from the globals into text rows and reads such rows back into the same
 * globals. Both functions rely on the same row numbers, so a row moved in one must move in the
 * other.
 */
#include "TransfertTheme.h"

#include "Fonction.h"
#include "Pascal.h"
#include "Varglob.h"

TLignesTransfert LignesTransfertThemeCourant()
{
    TLignesTransfert l;
    l[0] = TypeTheme;
    l[1] = FormaterAngleDMS(Positions[1][1]);
    // The name goes out as stored; the title is not sent, since the read-back derives it from this
    // row.
    l[2] = FicheCourante.Nom;
    l[3] = FicheCourante.Date;
    l[4] = FicheCourante.Heure;
    l[5] = FicheCourante.Ville;
    l[6] = FicheCourante.Lat;
    l[7] = FicheCourante.Long;
    l[8] = FicheCourante.Fuseau;
    l[9] = FicheCourante.Comment;
    l[10] = FloatToStr(JourJulien);
    l[11] = FloatToStr(EqTemps);
    l[12] = FloatToStr(Positions[1][1]);
    if (TypeTheme == "RS") {
        // Whole, as the Julian day above: cut to four decimals of a radian (20″), an Ascendant
        // at 28°45'58" came back as 28°46' on the page of the chart that showed 28°45'.
        l[13] = FloatToStr(AscendantProfecte);
        l[14] = FloatToStr(AscendantDirige);
        // The mask "0" writes plain digits, a form the strict StrToInt accepts on the way back.
        l[15] = FormatFloat("0", MaitreTermeAscDirige);
    }
    return l;
}

void RelireLignesTransfert(const TLignesTransfert& l)
{
    // Taken first, because the kind decides at the end whether rows 13 to 15 are read.
    TypeTheme = Copy(l[0], 1, 25);
    FicheCourante.Nom = Copy(l[2], 1, 36);
    FicheCourante.Date = Copy(l[3], 1, 10);
    FicheCourante.Heure = Copy(l[4], 1, 8);
    FicheCourante.Ville = Copy(l[5], 1, 70);
    FicheCourante.Lat = Copy(l[6], 1, 6);
    FicheCourante.Long = Copy(l[7], 1, 7);
    FicheCourante.Fuseau = Copy(l[8], 1, 9);
    FicheCourante.Comment = Copy(l[9], 1, 80);
    JourJulien = StrToFloat(l[10]);
    EqTemps = static_cast<float>(StrToFloat(l[11]));
    // The Sun comes from row 12 at 15 significant digits; row 1 is for reading only and is ignored
    // here.
    Positions[1][1] = StrToFloat(l[12]);
    TitreTheme = Copy(InverserNomPrenom(FicheCourante.Nom), 1, 36);
    if (TypeTheme == "RS") {
        AscendantProfecte = StrToFloat(l[13]);
        AscendantDirige = StrToFloat(l[14]);
        MaitreTermeAscDirige = static_cast<uint8_t>(StrToInt(l[15]));
    }
}
