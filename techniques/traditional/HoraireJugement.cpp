/*
 * Works out the tables and text lists behind a horary judgement from longitudes, cusps and speeds,
 * and draws nothing. CalculDignitesEssentielles comes first: it fills the rulers and the essential
 * columns the other routines build on. LignesReceptions turns those rulers into text lines,
 * LireReceptions reads them back, and ForcesPlanetaires completes the strengths and adds them up,
 * so the star column has to be filled before it runs. The aspect lists share one sorting idea, in
 * which separating aspects get the lower keys. Tables indexed by planet, sign or house start at 1,
 * with slot 0 as a filler.
 */
#include "techniques/traditional/HoraireJugement.h"

#include <algorithm>
#include <cmath>

#include "core/Dignites.h"
#include "core/FonctionFormats.h"
#include "core/Angles.h"

namespace {
// The library's star file (sefstars.txt): right ascension and declination of J2000 on the ICRS
// (radians), proper motion in seconds of time and arc seconds a year, parallax in arc seconds,
// radial velocity in km/s. Kept here so that the judgement needs no star file of the user's.
constexpr double HeureEtoileHoraire = M_PI / 12, DegreEtoileHoraire = DegVersRad;
// Twenty-four hours make the full circle, hence pi/12 an hour: 10h 8m 22.31s is 10.1395 h, or
// 2.6545 radians.
constexpr double AlphaEtoileHoraire(double h, double m, double s) { return (h + m / 60 + s / 3600) * HeureEtoileHoraire; }
// The sign is read from the degrees alone, and minutes and seconds are given as magnitudes: (-11,
// 9, 40.75) becomes -(11 + 0.15 + 0.0113), about -11.161°. A southern star therefore needs degrees
// other than 0.
constexpr double DeltaEtoileHoraire(double d, double m, double s)
{
    return (d < 0 ? -1 : 1) * ((d < 0 ? -d : d) + m / 60 + s / 3600) * DegreEtoileHoraire;
}
// A motion in right ascension given on the great circle (milliarcseconds a year), in seconds of
// time a year at that declination.
double MvtAlphaEtoileHoraire(double masGrandCercle, double delta)
{
    // A second of time is 15 arc seconds, and dividing by the cosine undoes the narrowing of the
    // hour circles away from the equator. Regulus: -248.73 mas gives -0.01658 s on the great
    // circle and -0.01695 s at declination 11.97°.
    return masGrandCercle / 1000 / 15 / std::cos(delta);
}
TDonneesEtoile DonneesEtoileHoraire(double alpha, double delta, double pmAlphaMas, double pmDeltaMas,
                                    double parallaxeMas, double vitesse)
{
    return {alpha, delta, MvtAlphaEtoileHoraire(pmAlphaMas, delta), pmDeltaMas / 1000, parallaxeMas / 1000, vitesse};
}
}  // namespace

// Slot 0 is blank so that an index is the star's number and 0 stays free to mean no star.
const TEtoileHoraire EtoilesHoraires[4] = {
    {"", {}, 0},
    {"Regulus",
     DonneesEtoileHoraire(AlphaEtoileHoraire(10, 8, 22.31099), DeltaEtoileHoraire(11, 58, 1.9516), -248.73, 5.59, 41.13,
                          5.9),
     6},
    {"Spica",
     DonneesEtoileHoraire(AlphaEtoileHoraire(13, 25, 11.57937), DeltaEtoileHoraire(-11, 9, 40.7501), -42.35, -30.67,
                          13.06, 1),
     5},
    {"Algol",
     DonneesEtoileHoraire(AlphaEtoileHoraire(3, 8, 10.13245), DeltaEtoileHoraire(40, 57, 20.3280), 2.99, -1.66, 36.27,
                          4),
     -5},
};

std::optional<double> LongitudeEtoileHoraire(int etoile, double jdUT)
{
    TPlaceEtoile place;
    // The range test stands first, so an index outside 1..3 stops the condition before the array
    // is read.
    if (etoile < 1 || etoile > 3 || !PositionApparenteEtoile(EtoilesHoraires[etoile].donnees, jdUT, place))
        return std::nullopt;
    return place.Lambda;
}

uint8_t EtoileConjointe(double longitude, double jdUT)
{
    for (uint8_t s = 1; s <= 3; ++s) {
        const std::optional<double> lambda = LongitudeEtoileHoraire(s, jdUT);
        // One star that cannot be placed ends the search with 0, the same answer as when no star
        // is near.
        if (!lambda) return 0;
        double d = NormaliserAngle(longitude - *lambda);
        // Folds the difference to the shorter way round: 359.5° against 0.2° gives 359.3°, then
        // 0.7°, which is within the orb.
        if (d > M_PI) d = 2 * M_PI - d;
        if (d < DegVersRad) return s;
    }
    return 0;
}

const char* const LibellesReceptions[6] = {"", "Dom", "Exa", "Tri", "Trm", "Déc"};

// For each planet p and each dignity k it stands in, takes the ruler r of that place and looks for
// a dignity l of r's own place that p rules. Two planets can give several lines, one for each pair
// of dignities that answers.
std::vector<std::string> LignesReceptions(const uint8_t maitres[8][8])
{
    std::vector<int> codes;
    std::vector<std::string> lignes;
    for (int p = 1; p <= 7; ++p)
        for (int k = 1; k <= 5; ++k) {
            const int r = maitres[p][k];
            // 0 means that the place has no such ruler. The range test also keeps r usable as an
            // index into maitres just below.
            if (r < 1 || r > 7 || r == p) continue;
            for (int l = 1; l <= 5; ++l) {
                if (maitres[r][l] != p) continue;
                // One decimal digit per item: planet 2 with ruler 5 through dignities 1 and 4 is
                // 2514. Recording the mirror 5241 as well keeps the same reception from being
                // written again when the loop reaches planet 5.
                const int code = 1000 * p + 100 * r + 10 * k + l;
                if (std::find(codes.begin(), codes.end(), code) != codes.end()) continue;
                codes.push_back(code);
                codes.push_back(1000 * r + 100 * p + 10 * l + k);
                lignes.push_back(std::to_string(p) + " " + std::to_string(r) + " " + LibellesReceptions[k] + " " +
                                 LibellesReceptions[l]);
            }
        }
    return lignes;
}

const float SeuilVitesseLente[8] = {0, 0.016872f, static_cast<float>(12.5 * DegVersRad), 0.014554f, 0.010472f, 0.0058178f, 0.0014544f, 0.00087266f};
const float SeuilVitesseRapide[8] = {0, 0.017453f, static_cast<float>(14 * DegVersRad), 0.029089f, 0.017453f, 0.010763f, 0.0029088f, 0.0015999f};
const uint8_t SigneExaltationPlanete[8] = {0, 1, 2, 6, 12, 10, 4, 7};

namespace {


// The shorter arc between two longitudes, from 0 to pi whichever comes first: 350° and 10° give
// 340°, then 20°.
double SeparationHoraire(double a, double b)
{
    double d = NormaliserAngle(a - b);
    return d > M_PI ? 2 * M_PI - d : d;
}

}  // namespace

// Works in stages on one table, and their order counts: peregrine reads the reception just found,
// and the total reads everything. Columns 3, 9, 10, 15 and 17 are written only where their rule
// applies and column 14 is added to, so these must arrive at zero.
void ForcesPlanetaires(const TPlanetesHoraires& t, TTableauForces forces, bool traditionnel)
{
    // 1. Reception by the ruler of one's sign standing in one's exaltation or domicile.
    for (int p = 1; p <= 7; ++p) {
        const int r = DomicileSigne[SigneDeLongitude(t.longitude[p])];
        const int s = SigneDeLongitude(t.longitude[r]);
        // When the ruler of p's sign stands in p's exaltation, both planets gain. The domicile
        // case below credits p alone, because the other planet gets its own 5 when the loop comes
        // to it.
        if (s == SigneExaltationPlanete[p]) forces[p][3] = forces[r][3] = 5;
        if (DomicileSigne[s] == p) forces[p][3] = 5;
        // A planet in its own domicile is its own ruler, so the test above has just given it 5;
        // this takes it back.
        if (forces[p][1] == 5) forces[p][3] = 0;
    }
    // 2. Peregrine.
    for (int p = 1; p <= 7; ++p) {
        int somme = 0;
        for (int c = 1; c <= 8; ++c) somme += forces[p][c];
        // The separate test on column 3 matters when values cancel: a reception of 5 with a
        // detriment of -5 sums to 0, yet that planet is not peregrine.
        if (somme == 0 && forces[p][3] == 0) forces[p][9] = -5;
    }
    // 3. House.
    static constexpr int8_t maisons[13] = {0, 5, 3, 1, 4, 3, -2, 4, -2, 2, 5, 4, -5};
    for (int p = 1; p <= 7; ++p)
        if (t.maison[p] >= 1 && t.maison[p] <= 12) forces[p][10] = maisons[t.maison[p]];
    // 4. Speed.
    for (int p = 1; p <= 7; ++p) {
        const double v = t.vitesse[p];
        const float lente = SeuilVitesseLente[p], rapide = SeuilVitesseRapide[p];
        int8_t f = 0;
        // Sun and Moon are graded on forward speed only. The others have a retrograde scale with
        // its own fractions of the thresholds: Mars at -0.004 is not below -0.00538 (half of
        // swift) but is below -0.00291 (half of slow), so it gets -3. A speed of exactly 0 keeps
        // 0.
        if (p <= 2) f = v < lente ? 1 : v < rapide ? 3 : 5;
        else if (v < 0) f = v < -rapide / 2 ? -5 : v < -lente / 2 ? -3 : v < -lente / 10 ? -1 : 0;
        else if (v > 0) f = v < lente / 10 ? 0 : v < lente ? 1 : v < rapide ? 3 : 5;
        forces[p][11] = f;
    }
    // 5 and 6. Oriental or occidental, combustion: the Sun has neither.
    for (int p = 2; p <= 7; ++p) {
        const float e = static_cast<float>(NormaliserAngle(2 * M_PI + t.longitude[p] - t.longitude[1]));
        const bool devant = e < static_cast<float>(M_PI);
        // Planets 2 to 4 gain when they are less than half a circle ahead of the Sun, planets 5 to
        // 7 when they are behind it. Mars 30° ahead of the Sun therefore gets -2, and Venus in the
        // same place 2.
        forces[p][12] = static_cast<int8_t>((p <= 4) == devant ? 2 : -2);
        const float d = static_cast<float>(SeparationHoraire(t.longitude[p], t.longitude[1]));
        // The bands run outward from the Sun: under about 0.28° gives 5, then up to 8.5° gives -5,
        // up to 17° gives -4, and beyond that 5. The order of the tests makes the bands, so they
        // cannot be rearranged.
        forces[p][13] = d < 0.004945f ? 5 : d < static_cast<float>(8.5 * DegVersRad) ? -5 : d < 0.296705f ? -4 : 5;
    }
    // 7. Aspects of the benefics and of the malefics, within 1°.
    auto angle = [&](double degres) {
        return traditionnel ? static_cast<double>(static_cast<float>(degres * DegVersRad)) : degres * DegVersRad;
    };
    // One source planet, its three aspect angles with the points at the same index, and the
    // planets it acts on. The targets leave out the source itself and the other planet of its
    // kind.
    struct Influence {
        int source;
        double angles[3];
        int8_t points[3];
        int cibles[5];
    };
    const Influence influences[4] = {
        {4, {angle(0), angle(60), angle(120)}, {5, 3, 4}, {1, 2, 3, 5, 7}},
        {6, {angle(0), angle(60), angle(120)}, {5, 3, 4}, {1, 2, 3, 5, 7}},
        {5, {angle(0), angle(90), angle(180)}, {-5, -3, -4}, {1, 2, 3, 4, 6}},
        {7, {angle(0), angle(90), angle(180)}, {-5, -3, -4}, {1, 2, 3, 4, 6}},
    };
    for (const Influence& i : influences)
        for (int p : i.cibles) {
            const double d = SeparationHoraire(t.longitude[p], t.longitude[i.source]);
            // Points are added, not set, because two sources may reach one planet: a conjunction
            // with Venus and a sextile to Jupiter make 5 + 3 = 8.
            for (int k = 0; k < 3; ++k)
                if (std::fabs(d - i.angles[k]) < DegVersRad) forces[p][14] = static_cast<int8_t>(forces[p][14] + i.points[k]);
        }
    // 8. Nodes.
    for (int p = 1; p <= 7; ++p) {
        if (SeparationHoraire(t.longitude[p], t.noeud) < DegVersRad) forces[p][15] = 4;
        if (SeparationHoraire(t.longitude[p], t.noeud + M_PI) < DegVersRad) forces[p][15] = -4;
    }
    // 9. Besieged between Mars and Saturn in one sign: the rank 5 stands for Jupiter in the
    // count, so Jupiter counts twice and Mars never.
    double distance[8] = {};
    // Arcs are counted forward from Mars, so comparing one with Saturn's arc tells on which side
    // of the pair a planet lies.
    for (int q : {1, 2, 3, 4, 6, 7}) distance[q] = NormaliserAngle(2 * M_PI + t.longitude[q] - t.longitude[5]);
    int entre = 0, dehors = 0, dernierEntre = 0, dernierDehors = 0;
    for (int e = 1; e <= 6; ++e) {
        const int q = e == 5 ? 6 : e;
        if (distance[q] < distance[7]) {
            ++entre;
            dernierEntre = e;
        } else {
            ++dehors;
            dernierDehors = e;
        }
    }
    const int signe = SigneDeLongitude(t.longitude[5]);
    if (signe == SigneDeLongitude(t.longitude[7])) {
        // A count of one means that the last rank noted is the only planet on that side. Both
        // sides are tested because Saturn may come before Mars: with Mars at 20° and Saturn at 10°
        // of a sign, Saturn's arc is 350°, and a planet at 15° has 355°, so it falls in dehors
        // although it stands between them.
        if (entre == 1 && SigneDeLongitude(t.longitude[dernierEntre]) == signe) forces[dernierEntre][17] = -5;
        if (dehors == 1 && SigneDeLongitude(t.longitude[dernierDehors]) == signe) forces[dernierDehors][17] = -5;
    }
    // 11. Total.
    for (int p = 1; p <= 7; ++p) {
        int total = 0;
        // Adds columns 1 to 17, stars included, in an int before narrowing to the table's eight
        // bits.
        for (int c = 1; c <= 17; ++c) total += forces[p][c];
        forces[p][18] = static_cast<int8_t>(total);
    }
}

// ---- The rest of the judgement -----------------------------------------------------------------

#include "core/Cp1252.h"
#include "core/Datatp.h"
#include "core/Fichiers.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"

const char* const LibellesForces[19] = {"",    "Dom", "Exa", "Réc", "Tri", "Trm", "Déc", "Dtr", "Chu", "Pér",
                                        "Mai", "Vit", "Ori", "Com", "Asp", "Noe", "Eto", "Ass", "TOT"};
const char* const LibellesDignites[8] = {"", "Dom", "Exa", "Tri", "Trm", "Déc", "Dtr", "Chu"};
const uint8_t TriplicitesHoraire[2][4] = {{1, 4, 7, 4}, {6, 2, 3, 5}};
const float OrbesPlanetaires[8] = {0, 7.5f, 6, 3.5f, 3.5f, 4, 4.5f, 4.5f};
const float AnglesAspectsTrad[5] = {0.0f, static_cast<float>(Pi / 3), static_cast<float>(Pi / 2),
                                    static_cast<float>(2 * Pi / 3), static_cast<float>(Pi)};
const char GlyphesAspectsTrad[6] = "mpqru";

namespace {

// The remainder brings a longitude of a full circle back to 0. It keeps a minus sign, so the
// longitude must not be negative, or the sign and table indexes made from it would go below range.
int DegreEntierHoraire(double longitude) { return static_cast<int>(Trunc(longitude / DegVersRad)) % 360; }

// The Moon's aspect to a body is applying or separating by the Moon's own motion alone.
bool LuneAppliqueHoraire(double lune, double corps, double angle)
{
    // u is how far the Moon is ahead of the body. Ahead, its motion widens the separation, so it
    // applies until the angle is reached; behind, the separation shrinks and it applies while
    // still wider. At 50° from a body, the sextile is applying with the Moon ahead and separating
    // with it behind.
    const double u = NormaliserAngle(lune - corps);
    const double d = u > Pi ? 2 * Pi - u : u;
    return u < Pi ? !(d > angle) : d > angle;
}

QString GlypheHoraire(int code) { return CarAnsi(static_cast<unsigned char>(code)); }

}  // namespace

void CalculDignitesEssentielles(const double longitudes[11], const double cuspides[13], bool termesEgyptiens,
                                TJugementHoraire& j)
{
    const TTerme* table = termesEgyptiens ? TermesEgyptiensTable : TermesPtolemeeTable;
    // The copy goes into a table shared with the rest of the program, so whatever reads
    // TermesCourants afterwards sees the terms of the last call.
    for (int i = 1; i <= 60; ++i) TermesCourants[i] = table[i];
    j.titreTermes = termesEgyptiens ? QStringLiteral("Termes : Egyptiens") : QString::fromUtf8("Termes : Ptolémée");

    const double asc = cuspides[1];
    for (int p = 1; p <= 10; ++p) {
        // Measured from the Ascendant, the cusps rise without a break at 0° Aries: with the
        // Ascendant at 350° and cusp 2 at 20°, a point at 5° is at 15° against 30°, in house 1. A
        // point exactly on a cusp belongs to the house it opens, and one past the last cusp keeps
        // 12.
        const double x = NormaliserAngle(longitudes[p] - asc);
        int maison = 12;
        for (int h = 1; h <= 11; ++h)
            if (NormaliserAngle(cuspides[h + 1] - asc) > x) {
                maison = h;
                break;
            }
        j.maison[p] = static_cast<uint8_t>(maison);
    }
    // The Sun in houses 7 to 12 is above the horizon, which selects the day row 0. The houses must
    // be known before the triplicities for this reason.
    const int nuit = j.maison[1] >= 7 ? 0 : 1;

    for (int p = 1; p <= 7; ++p) {
        const int g = DegreEntierHoraire(longitudes[p]);
        // Records who rules the place, but gives points only when that ruler is the planet itself.
        // Points are added to the column, so j must come in with its strengths at zero.
        auto marquer = [&](int genre, int regent, int colonne, int points) {
            j.maitres[p][genre] = static_cast<uint8_t>(regent);
            if (regent == p && regent != 0) j.forces[p][colonne] = static_cast<int8_t>(j.forces[p][colonne] + points);
        };
        // Seven rulers of 10° each repeat every 70°: degree 95 leaves 25, which is entry 2 of the
        // order.
        marquer(5, OrdreChaldeen[(g % 70) / 10], 6, 1);
        const bool debut = g < TermesCourants[24].Fin;
        // Takes the first term that ends beyond the degree, which relies on the ends rising
        // through the table. Entry 24 only decides which part to scan.
        for (int t = debut ? 1 : 24; t <= (debut ? 24 : 60); ++t)
            if (TermesCourants[t].Fin > g) {
                marquer(4, TermesCourants[t].Maitre, 5, 2);
                break;
            }
        marquer(3, TriplicitesHoraire[nuit][(g / 30) % 4], 4, 3);
        const int s = g / 30 + 1;
        j.signe[p] = static_cast<uint8_t>(s);
        // Kinds and columns part company after 2, because column 3 of the strengths is kept for
        // reception.
        marquer(1, DomicileSigne[s], 1, 5);
        marquer(2, ExaltationSigne[s], 2, 4);
        marquer(6, ExilSigne[s], 7, -5);
        marquer(7, ChuteSigne[s], 8, -4);
    }
}

TReceptionLue LireLigneReception(const QString& ligne)
{
    TReceptionLue r;
    int i = 0;
    auto entier = [&]() {
        while (i < ligne.size() && ligne[i] == QLatin1Char(' ')) ++i;
        int n = 0;
        // A damaged file's run of digits must not overflow: past three digits it is no planet.
        while (i < ligne.size() && ligne[i].isDigit()) {
            if (n < 1000) n = 10 * n + ligne[i].digitValue();
            ++i;
        }
        return n;
    };
    r.p = entier();
    r.r = entier();
    // After the second number i rests on the blank before the label, so "2 5 Dom Tri" gives " Dom"
    // and " Tri". A line that is too short leaves empty fields.
    r.champ1 = ligne.mid(i, 4);
    r.champ2 = ligne.mid(i + 4, 4);
    return r;
}

std::vector<TReceptionLue> LireReceptions(const std::vector<std::string>& lignes)
{
    std::vector<TReceptionLue> receptions;
    for (const std::string& l : lignes) receptions.push_back(LireLigneReception(QString::fromStdString(l)));
    return receptions;
}

void TrierAspectsHoraires(std::vector<TLigneAspectHoraire>& lignes)
{
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const TLigneAspectHoraire& a, const TLigneAspectHoraire& b) { return a.cle < b.cle; });
}

std::vector<TLigneAspectHoraire> AspectsDeLaLune(const double lon[14], const char actifs[], const float orbes[])
{
    std::vector<TLigneAspectHoraire> lignes;
    for (int i : {1, 3, 4, 5, 6, 7, 8, 9, 10, 13}) {
        const double d = SeparationHoraire(lon[2], lon[i]);
        for (int k = 1; k <= 9; ++k) {
            const double orbe = std::fabs(d - AnglesAspects[k]);
            if (actifs[k] != 'o' || orbe > orbes[k]) continue;
            const bool applique = LuneAppliqueHoraire(lon[2], lon[i], AnglesAspects[k]);
            // The key is 20 plus an applying orb or minus a separating one: 3° separating sorts at
            // 17 and 3° applying at 23, so the list runs from the oldest aspect to the most
            // distant one to come.
            lignes.push_back({QStringLiteral("B ") + GlypheHoraire(185 + k) + QLatin1Char(' ') + GlypheHoraire(64 + i),
                              QString::fromStdString(FormaterAngleCaractere(applique ? 'A' : 'S', orbe)),
                              (applique ? orbe : -orbe) / DegVersRad + 20});
            break;
        }
    }
    TrierAspectsHoraires(lignes);
    return lignes;
}

std::vector<TLigneAspectHoraire> AspectsDeLaLuneDansLeSigne(const double lon[8])
{
    std::vector<TLigneAspectHoraire> lignes;
    // What the Moon has covered of its sign and what is left bound the search below: a separating
    // orb must fit in the first, an applying one in the second.
    const double reste = 30 * DegVersRad - Modulo30Rad(lon[2]), parcouru = 30 * DegVersRad - reste;
    const int signe = DegreEntierHoraire(lon[2]) / 30 + 1, suivant = signe % 12 + 1;
    // In the second half of the sign the line announces the next sign, otherwise it recalls the
    // entry into this one. At 22° there are 8° left and the key is 48; at 5° the key is 15.
    if (reste <= 15 * DegVersRad)
        lignes.push_back({QStringLiteral("B m ") + GlypheHoraire(96 + suivant),
                          QString::fromStdString(FormaterAngleCaractere('A', reste)), reste / DegVersRad + 40});
    else
        lignes.push_back({QStringLiteral("B m ") + GlypheHoraire(96 + signe),
                          QString::fromStdString(FormaterAngleCaractere('S', parcouru)), 20 - parcouru / DegVersRad});
    for (int p : {1, 3, 4, 5, 6, 7}) {
        const double d = SeparationHoraire(lon[2], lon[p]);
        for (int k = 0; k < 5; ++k) {
            const double orbe = std::fabs(d - AnglesAspectsTrad[k]);
            const bool applique = LuneAppliqueHoraire(lon[2], lon[p], AnglesAspectsTrad[k]);
            if (applique ? orbe > reste : orbe > parcouru) continue;
            lignes.push_back({QStringLiteral("B ") + QLatin1Char(GlyphesAspectsTrad[k]) + QLatin1Char(' ') + GlypheHoraire(64 + p),
                              QString::fromStdString(FormaterAngleCaractere(applique ? 'A' : 'S', orbe)),
                              applique ? orbe / DegVersRad + 40 : 20 - orbe / DegVersRad});
            break;
        }
    }
    TrierAspectsHoraires(lignes);
    return lignes;
}

std::vector<TLigneAspectHoraire> AspectsSeparantsEtAppliquants(const double lon[8], const double vit[8])
{
    std::vector<TLigneAspectHoraire> lignes;
    for (int i = 1; i <= 6; ++i)
        for (int j = i + 1; j <= 7; ++j) {
            const double d = SeparationHoraire(lon[i], lon[j]);
            // The orb is the sum of both moieties: Sun 7.5 and Moon 6 allow 13.5°. That is the
            // widest pair, so separating keys stay under 20 and the two groups cannot mix.
            const double orbe = (OrbesPlanetaires[i] + OrbesPlanetaires[j]) * DegVersRad;
            int k = 0;
            while (k < 5 && std::fabs(d - AnglesAspectsTrad[k]) > orbe) ++k;
            if (k == 5) continue;
            const double A = AnglesAspectsTrad[k];
            const bool jDevant = NormaliserAngle(lon[j] - lon[i]) < Pi;
            bool applique;
            if (i == 1 && j == 2) {
                // The Moon ahead of the Sun is waxing: past the aspect it separates.
                applique = jDevant ? !(d > A) : d > A;
            } else if (i == 1 && (j == 3 || j == 4)) {
                // Mercury and Venus move about the Sun: they are the moving body.
                const bool direct = vit[j] > 0;
                if (jDevant) applique = d < A ? direct : !direct;
                else {
                    applique = d < A ? !direct : direct;
                    // Behind the Sun, a direct planet slower than the Sun drops further back and
                    // the separation grows, so the answer just found is reversed.
                    if (vit[j] > 0 && vit[j] < vit[1]) applique = !applique;
                }
            } else {
                // For the remaining pairs only the lower-numbered planet is taken as moving, and
                // only the direction of its motion counts, not its speed.
                const bool direct = vit[i] > 0;
                if (jDevant) applique = d > A ? direct : !direct;
                else applique = d < A ? direct : !direct;
            }
            const double ecart = std::fabs(d - A);
            lignes.push_back({GlypheHoraire(64 + i) + QLatin1Char(' ') + QLatin1Char(GlyphesAspectsTrad[k]) + QLatin1Char(' ') +
                                  GlypheHoraire(64 + j),
                              QString::fromStdString(FormaterAngleDM(1, ecart)), ecart / DegVersRad + (applique ? 20 : 0)});
        }
    TrierAspectsHoraires(lignes);
    return lignes;
}

double OrbePaireTraditionnelle(int i, int j)
{
    auto moitie = [](int p) { return p >= 1 && p <= 7 ? OrbesPlanetaires[p] : 0.0f; };
    return (moitie(i) + moitie(j)) * DegVersRad;
}

int SigneDodecatemorie(double ascendantDegres)
{
    int s = static_cast<int>(Trunc(ascendantDegres)) / 30 + 1;
    const double d = ascendantDegres - 30 * (s - 1);
    // Each sign is cut into twelve parts of 2.5°, counted from the sign itself: 47° is 17° of sign
    // 2, six whole parts on, so sign 8. The result is at most 23 for a degree below 360, and one
    // subtraction of 12 is enough.
    s += static_cast<int>(Trunc(d / 2.5));
    return s > 12 ? s - 12 : s;
}

TRegle30 ReduireA30degre(const double lon[], int n, int pixelsParDegre)
{
    TRegle30 r;
    r.n = n;
    for (int p = 1; p <= n; ++p) {
        // Both arrays start alike; positions keeps the true offsets while TrierPositions moves
        // etalees. At 10 pixels a degree, 5.5° of a sign is 55. The arrays hold at most 13 points.
        r.positions[p] = r.etalees[p] = static_cast<int>(Round(Modulo30Rad(lon[p]) / DegVersRad * pixelsParDegre));
        r.ordre[p] = static_cast<uint8_t>(p);
    }
    return r;
}

void TrierPositions(TRegle30& r, int ecart, int pixelsParDegre)
{
    const int n = r.n;
    // Sorts with a gap that halves down to 1, cutting each pass at the last exchange. ordre is
    // exchanged together with etalees so that each place still knows its point.
    for (int pas = n / 2; pas >= 1; pas /= 2) {
        int limite = n - pas;
        while (limite > 0) {
            int dernier = 0;
            for (int i = 1; i <= limite; ++i)
                if (r.etalees[i + pas] < r.etalees[i]) {
                    std::swap(r.etalees[i], r.etalees[i + pas]);
                    std::swap(r.ordre[i], r.ordre[i + pas]);
                    dernier = i;
                }
            limite = dernier;
        }
    }
    const int longueur = 30 * pixelsParDegre;
    for (int j = n; j >= 2; --j)
        for (int i = 1; i < j; ++i) {
            const int besoin = (j - i) * ecart;
            if (r.etalees[j] - r.etalees[i] >= besoin) continue;
            // Of two points too close, the one with more room on its outer side moves. On a ruler
            // of 300 with a spacing of 12, neighbours at 280 and 285 have 280 free before and 15
            // after, so the first goes back to 273.
            if (r.etalees[i] > longueur - r.etalees[j]) r.etalees[i] = r.etalees[j] - besoin;
            else r.etalees[j] = r.etalees[i] + besoin;
        }
}
