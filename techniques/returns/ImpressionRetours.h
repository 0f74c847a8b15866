// The printed pages of the returns: the solar return page (the bi-wheel around the natal chart,
// the grid of their aspects, the future aspects and the aspect repetitions), the page of the
// hebdomades and annual periods, and the lunar return page. Each prints one portrait page on the
// printer chosen by the caller's print dialog.
#pragma once

#include <QString>

#include <array>
#include <string>
#include <vector>

#include "techniques/returns/RevSolCalculs.h"

class TBiRoue;

void ImprimerPageRS(const TBiRoue& roue, const std::vector<std::array<std::string, 3>>& repetitions,
                    const std::vector<TAspectFutur>& futurs);
void ImprimerPageHebdomades(const std::vector<THebdomade>& hebdomades,
                            const std::array<TPeriodeAnnuelle, 7>& periodes);
void ImprimerPageRL(const TBiRoue& roue);
// The page of a bi-wheel whose outer chart is read from column 1: the wheel, the aspect grid with
// its two labels, the positions of points 1 to 16 under their heading (none when it is empty) and
// the header lines, the first one given or the title and comment.
void ImprimerPageBiRoue(const TBiRoue& roue, const QString& etiquetteExterieur, const QString& etiquetteInterieur,
                        const QString& titreListe, const QString& premiereLigne = {});
