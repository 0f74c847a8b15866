// The printed pages of the returns: the solar return page (the bi-wheel around the natal chart,
// the grid of their aspects, the future aspects and the aspect repetitions), the page of the
// hebdomades and annual periods, and the lunar return page. Each prints one portrait page on the
// printer chosen by the caller's print dialog.
#pragma once

#include <QRect>
#include <QString>

#include <array>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "techniques/returns/RevSolCalculs.h"

class TBiRoue;
class TCanvas;

// The page of a bi-wheel: the frame (`cadre` in from the page's edges), the radii from the usable
// width, the centre, the grid cell measured on a letter of the symbol font at size 10 and the grid
// origin `lignes` cells above the bottom margin; then the wheel itself.
struct PageBiRoue {
    int r0, X, Y, cell, gx, gy;
    float depart;
    PageBiRoue(TCanvas& c, int mx, int my, int PW, int PH, int cadreX, int cadreY, double facteurCase,
               const char* lettre, int lignes, int epaisseurCadre = 3, const QRect& entete = {});
};

// The four header lines of a page in Arial 10 from y0 + one line: the first one given (else the
// title and comment), the date line, the place and the coordinates.
void EnteteQuatreLignes(TCanvas& c, int x, int y0, const QString& premiere = {});
// The box those four lines take: what the wheel drawn before them leaves free.
QRect BoiteEnteteQuatreLignes(TCanvas& c, int x, int y0, const QString& premiere = {});

// One portrait document on the printer, begun at construction and ended at destruction; left by
// an exception, it is withdrawn instead.
struct DocumentPortrait {
    DocumentPortrait();
    ~DocumentPortrait();
    DocumentPortrait(const DocumentPortrait&) = delete;
    DocumentPortrait& operator=(const DocumentPortrait&) = delete;

private:
    const int ExceptionsEnCours = std::uncaught_exceptions();
    TTravailImpression Travail;
};

void ImprimerPageRS(const TBiRoue& roue, const std::vector<std::array<std::string, 3>>& repetitions,
                    const std::vector<TAspectFutur>& futurs);
// `signeAscendant`: the return's Ascendant sign (1..12) the hebdomades start from.
void ImprimerPageHebdomades(const std::vector<THebdomade>& hebdomades,
                            const std::array<TPeriodeAnnuelle, 7>& periodes, uint8_t signeAscendant);
void ImprimerPageRL(const TBiRoue& roue);
// The page of a bi-wheel whose outer chart is read from column 1: the wheel, the aspect grid with
// its two labels, the positions of points 1 to 16 under their heading (none when it is empty) and
// the header lines, the first one given or the title and comment. `complement` then draws what a
// window adds beside the grid (its top-left corner and cell given).
struct TGrillePage {
    int gx, gy, cell, largeurPage;
};
void ImprimerPageBiRoue(const TBiRoue& roue, const QString& etiquetteExterieur, const QString& etiquetteInterieur,
                        const QString& titreListe, const QString& premiereLigne = {},
                        const std::function<void(TCanvas&, const TGrillePage&)>& complement = {});
