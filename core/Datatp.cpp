#include "core/Datatp.h"

#include <cstring>

#include "core/Varglob.h"

const TTerme TermesEgyptiensTable[61] = {
    {0, 0},
    {6, 6},     {12, 4},  {20, 3},  {25, 5},  {30, 7},   // Aries
    {38, 4},    {44, 3},  {52, 6},  {57, 7},  {60, 5},   // Taurus
    {66, 3},    {72, 6},  {77, 4},  {84, 5},  {90, 7},   // Gemini
    {97, 5},    {103, 4}, {109, 3}, {116, 6}, {120, 7},  // Cancer
    {126, 6},   {131, 4}, {138, 7}, {144, 3}, {150, 5},  // Leo
    {157, 3},   {167, 4}, {171, 6}, {178, 5}, {180, 7},  // Virgo
    {186, 7},   {194, 3}, {201, 6}, {208, 4}, {210, 5},  // Libra
    {217, 5},   {221, 4}, {229, 3}, {234, 6}, {240, 7},  // Scorpio
    {252, 6},   {257, 4}, {261, 3}, {266, 7}, {270, 5},  // Sagittarius
    {277, 3},   {284, 6}, {292, 4}, {296, 7}, {300, 5},  // Capricorn
    {307, 3},   {313, 4}, {320, 6}, {325, 5}, {330, 7},  // Aquarius
    {342, 4},   {346, 6}, {349, 3}, {358, 5}, {360, 7},  // Pisces
};

const TTerme TermesPtolemeeTable[61] = {
    {0, 0},
    {6, 6},     {14, 4},  {21, 3},  {26, 5},  {30, 7},   // Aries
    {38, 4},    {45, 3},  {52, 6},  {56, 7},  {60, 5},   // Taurus
    {67, 3},    {74, 6},  {81, 4},  {85, 7},  {90, 5},   // Gemini
    {96, 5},    {103, 6}, {110, 3}, {117, 4}, {120, 7},  // Cancer
    {126, 7},   {133, 3}, {139, 4}, {145, 6}, {150, 5},  // Leo
    {157, 3},   {163, 4}, {168, 6}, {174, 7}, {180, 5},  // Virgo
    {186, 7},   {191, 4}, {199, 6}, {204, 3}, {210, 5},  // Libra
    {216, 5},   {224, 6}, {231, 4}, {237, 3}, {240, 7},  // Scorpio
    {248, 6},   {254, 4}, {259, 3}, {265, 7}, {270, 5},  // Sagittarius
    {276, 4},   {282, 3}, {289, 6}, {295, 5}, {300, 7},  // Capricorn
    {306, 7},   {312, 3}, {320, 4}, {325, 6}, {330, 5},  // Aquarius
    {338, 4},   {344, 6}, {350, 3}, {356, 5}, {360, 7},  // Pisces
};

TTerme TermesCourants[61];

const uint8_t OrdreChaldeen[7] = {5, 1, 4, 3, 2, 7, 6};

namespace {

// The record of TermesCourants that holds the whole degree of `longitude`, 0 when none does.
// The search starts at record 24 for the degrees at or past its end: with a properly filled
// table that is the plain search from record 1, since record 24 cannot qualify there.
int TermeDe(double longitude)
{
    const int32_t a = static_cast<int32_t>(longitude);  // toward zero
    const int premier = a < static_cast<int32_t>(TermesCourants[24].Fin) ? 1 : 24;
    const int dernier = premier == 1 ? 24 : 60;
    for (int i = premier; i <= dernier; ++i)
        if (static_cast<int32_t>(TermesCourants[i].Fin) > a) return i;
    return 0;
}

}  // namespace

uint8_t MaitreDuTerme(double longitude)
{
    const int i = TermeDe(longitude);
    return i == 0 ? 1 : static_cast<uint8_t>(TermesCourants[i].Maitre & 0xFF);
}

uint8_t NumeroDuTerme(double longitude)
{
    const int i = TermeDe(longitude);
    return i == 0 ? 1 : static_cast<uint8_t>(i);
}

void RemplirTermesCourants()
{
    std::memcpy(TermesCourants, TermesEgyptiens ? TermesEgyptiensTable : TermesPtolemeeTable,
                sizeof TermesCourants);
}
