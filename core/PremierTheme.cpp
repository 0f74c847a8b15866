/*
 * Copies three current-chart globals into one value, in TPremierTheme's member order.
 */
#include "core/PremierTheme.h"

#include "core/Varglob.h"

TPremierTheme PremierThemeCourant() { return {TitreTheme, FicheCourante, JourJulien}; }
