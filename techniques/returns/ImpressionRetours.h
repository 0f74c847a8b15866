// The printed pages of the returns: the solar return page (the bi-wheel around the natal chart,
// the grid of their aspects, the future aspects and the aspect repetitions), the page of the
// hebdomades and annual periods, and the lunar return page. Each prints one portrait page on the
// printer chosen by the caller's print dialog.
#pragma once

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
