// The "Impressions" commands of the main window's file menu, its two print preferences, and the
// hidden button that writes the table of ascension times.
#pragma once

#include <string>
#include <vector>

#include "app/MenuCommandes.h"

void FilePrintItemClick(THoteCommandes& hote);
void ImprimerA4Rgles1Click(THoteCommandes& hote);
void ImprimerA5Click(THoteCommandes& hote);
void ImprimerThemeDeriveClick(THoteCommandes& hote);
void ImprimerA4Dignits1Click(THoteCommandes& hote);
void ImprimerAlmutenDirections1Click(THoteCommandes& hote);
void MenuImpressionreduiteClick(THoteCommandes& hote);
void ImpressionZodiaqueviergeClick(THoteCommandes& hote);
void FileStyleImpressionClick(THoteCommandes& hote);

// The refusal of the almuten page for a chart that is not a birth chart.
extern const char* const MessageThemeNatalAlmuten;
// The refusal of the derived page while no derived house is chosen.
extern const char* const MessageMaisonDerivee;

// The 66 lines of "Ascensions.txt" (without their line ends): the latitude, then the ascension
// times of Aries to Virgo at that latitude, each after a tab, and a final tab.
std::vector<std::string> LignesAscensions();
// Writes "Ascensions.txt" in the program folder; false after an error box naming the file.
bool Button1Click();
