// Commands of the main menu that build a chart themselves from the active chart: the postnatal
// New Moon, the prenatal Venus-Mars conjunction, the annual New Moon, the live "Chrono" chart,
// and the commands that start a two-chart comparison, which hand the active chart on as its first.
#pragma once

#include "app/MenuCommandes.h"

#include <string>
#include <vector>

void NouvelleLunePostnataleNLP1Click(THoteCommandes& hote);
void ConjonctionVenusMarsprenatale1Click(THoteCommandes& hote);
void NL_AnnuelleClick(THoteCommandes& hote);
void Chrono1Click(THoteCommandes& hote);
void SynastrieClick(THoteCommandes& hote);
void Seule1Click(THoteCommandes& hote);
void Juxtaposeaunatal1Click(THoteCommandes& hote);

// The conjunction taken from the lines of a conjunction table such as "Conj0405.dta" (one Julian
// day per line, the latest first): the first one not later than `jd`, or the last line when none
// is earlier. A line read that is not a number throws EConvertError naming `nomFichier` and the
// line.
double ConjonctionAvant(const std::vector<std::string>& lignes, double jd,
                        const std::string& nomFichier);
