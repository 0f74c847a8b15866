#include "OutilsThemeEtoiles.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "Ephemeride.h"
#include "FonctionFormats.h"
#include "Varglob.h"
#include "OutilsThemeRecherches.h"
#include "Pascal.h"
#include "core/Angles.h"

namespace {
constexpr double SecondeArcVersRad = DegVersRad / 3600.0;
constexpr double J2000 = 2451545.0;
constexpr double UaParJourParKmS = 86400 / 149597870.7;       // km/s in AU a day
constexpr double VitesseLumiere = 173.1446326846693;           // AU a day
constexpr double DeflexionSoleil = 1.97412574336e-8;           // 2GM/c² of the Sun, AU
constexpr double UaParParsec = 206264.80624709636;
// A star without a parallax stands far enough for its parallax to be nothing.
constexpr double DistanceSansParallaxe = 1e9;                   // AU

double Scalaire(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void Normer(double v[3])
{
    const double n = std::sqrt(Scalaire(v, v));
    for (int i = 0; i < 3; ++i) v[i] /= n;
}

// The last instant's frame: a window reads a whole list at one instant.
struct TRepereMemorise {
    double jdTT = NAN;
    std::string dossiers;
    bool valide = false;
    TRepereEtoiles repere;
};
TRepereMemorise repereEtoiles;

// One line of the ephemeris' star file, as far as the star places need it.
struct TEtoileFichier {
    double alpha, delta;        // radians, J2000
    double mvtAlpha, mvtDelta;  // arc seconds a year, the first on the great circle
    double vitesse, parallaxe;  // km/s, arc seconds
};

struct TFichierEtoiles {
    std::string dossiers;
    bool lu = false;
    std::vector<TEtoileFichier> etoiles;  // by declination
};
TFichierEtoiles fichierEtoiles;

// The library takes the first folder of its path that holds the file: so do we.
std::string CheminFichierEtoiles(const std::string& dossiers)
{
    size_t debut = 0;
    while (debut <= dossiers.size()) {
        size_t fin = dossiers.find_first_of(":;", debut);
        if (fin == std::string::npos) fin = dossiers.size();
        const std::string dossier = dossiers.substr(debut, fin - debut);
        if (!dossier.empty()) {
            const std::string chemin = dossier + "/sefstars.txt";
            if (std::ifstream(chemin)) return chemin;
        }
        debut = fin + 1;
    }
    return {};
}

const std::vector<TEtoileFichier>& EtoilesDuFichier()
{
    if (fichierEtoiles.lu && fichierEtoiles.dossiers == DossiersEphemerides()) return fichierEtoiles.etoiles;
    fichierEtoiles = TFichierEtoiles{DossiersEphemerides(), true, {}};
    std::ifstream f(CheminFichierEtoiles(fichierEtoiles.dossiers));
    std::string ligne;
    while (std::getline(f, ligne)) {
        if (ligne.empty() || ligne[0] == '#') continue;
        std::vector<std::string> c;
        std::stringstream ss(ligne);
        for (std::string champ; std::getline(ss, champ, ',');) c.push_back(Trim(champ));
        // Places of 1950 are on other axes: no list line comes from them.
        if (c.size() < 13 || (c[2] != "ICRS" && c[2] != "2000")) continue;
        const auto nombre = [](const std::string& t) { return std::strtod(t.c_str(), nullptr); };
        const double dd = std::fabs(nombre(c[6])) + nombre(c[7]) / 60 + nombre(c[8]) / 3600;
        TEtoileFichier e;
        e.alpha = (nombre(c[3]) + nombre(c[4]) / 60 + nombre(c[5]) / 3600) * 15 * DegVersRad;
        e.delta = (c[6].rfind('-', 0) == 0 ? -dd : dd) * DegVersRad;
        e.mvtAlpha = nombre(c[9]) / 1000;
        e.mvtDelta = nombre(c[10]) / 1000;
        e.vitesse = nombre(c[11]);
        e.parallaxe = nombre(c[12]) / 1000;
        if (std::isfinite(e.alpha) && std::isfinite(e.delta)) fichierEtoiles.etoiles.push_back(e);
    }
    std::sort(fichierEtoiles.etoiles.begin(), fichierEtoiles.etoiles.end(),
              [](const TEtoileFichier& a, const TEtoileFichier& b) { return a.delta < b.delta; });
    return fichierEtoiles.etoiles;
}

}  // namespace

bool CompleterDonneesEtoile(TDonneesEtoile& etoile, bool avecMouvement)
{
    const double tolerancePlace = 0.01 * SecondeArcVersRad, toleranceMouvement = 0.0005;
    const double cosDelta = std::cos(etoile.Delta);
    const auto& etoiles = EtoilesDuFichier();
    auto it = std::lower_bound(etoiles.begin(), etoiles.end(), etoile.Delta - tolerancePlace,
                               [](const TEtoileFichier& e, double d) { return e.delta < d; });
    for (; it != etoiles.end() && it->delta <= etoile.Delta + tolerancePlace; ++it) {
        if (std::fabs(std::remainder(it->alpha - etoile.Alpha, 2 * M_PI)) * cosDelta > tolerancePlace) continue;
        if (avecMouvement && (std::fabs(etoile.MvtAlpha * 15 * cosDelta - it->mvtAlpha) > toleranceMouvement ||
                              std::fabs(etoile.MvtDelta - it->mvtDelta) > toleranceMouvement))
            continue;
        if (!avecMouvement) {
            etoile.MvtAlpha = cosDelta > 1e-12 ? it->mvtAlpha / 15 / cosDelta : 0;
            etoile.MvtDelta = it->mvtDelta;
        }
        etoile.Parallaxe = it->parallaxe;
        etoile.VitesseRadiale = it->vitesse;
        return true;
    }
    return false;
}

TDonneesEtoile DonneesEtoileListe(double alpha, double delta, double mvtAlpha, double mvtDelta)
{
    TDonneesEtoile e{alpha, delta, mvtAlpha, mvtDelta};
    CompleterDonneesEtoile(e, true);
    return e;
}

TDonneesEtoile DonneesObjetListe(double alpha, double variationAlpha, double delta, double variationDelta)
{
    TDonneesEtoile e{alpha, delta};
    if (CompleterDonneesEtoile(e, false)) return e;
    // The general precession of 2000 (seconds of time and arc seconds a year) that the lists
    // added to the object's own motion.
    const double m = 3.07496, n = 1.33621, nArc = 20.0431;
    e.MvtAlpha = variationAlpha - (m + n * std::sin(alpha) * std::tan(delta));
    e.MvtDelta = variationDelta - nArc * std::cos(alpha);
    return e;
}

bool PositionApparenteEtoile(const TDonneesEtoile& e, double jdUT, TPlaceEtoile& place)
{
    place = TPlaceEtoile{};
    const double jdTT = JdUTVersJdTT(jdUT);
    if (!(repereEtoiles.jdTT == jdTT) || repereEtoiles.dossiers != DossiersEphemerides()) {
        repereEtoiles.jdTT = jdTT;
        repereEtoiles.dossiers = DossiersEphemerides();
        repereEtoiles.valide = CalculerRepereEtoiles(jdTT, repereEtoiles.repere);
    }
    if (!repereEtoiles.valide) return false;
    const TRepereEtoiles& r = repereEtoiles.repere;

    // The star in space: its catalogue place at its distance, moved along its motion through space
    // (across the sky and along the line of sight) for the time since 2000.
    const double ca = std::cos(e.Alpha), sa = std::sin(e.Alpha), cd = std::cos(e.Delta), sd = std::sin(e.Delta);
    const double u0[3] = {cd * ca, cd * sa, sd};
    const double versEst[3] = {-sa, ca, 0}, versNord[3] = {-sd * ca, -sd * sa, cd};
    const double distance = e.Parallaxe > 0 ? UaParParsec / e.Parallaxe : DistanceSansParallaxe;
    const double parJour = SecondeArcVersRad / 365.25;
    const double mvtEst = e.MvtAlpha * 15 * cd * parJour * distance, mvtNord = e.MvtDelta * parJour * distance;
    const double fuite = e.VitesseRadiale * UaParJourParKmS;
    const double jours = jdTT - J2000;
    double u[3];
    for (int i = 0; i < 3; ++i)
        u[i] = distance * u0[i] + jours * (mvtEst * versEst[i] + mvtNord * versNord[i] + fuite * u0[i]) - r.Terre[i];
    Normer(u);

    // The Sun bends the light on its way past it.
    double soleilTerre[3];
    for (int i = 0; i < 3; ++i) soleilTerre[i] = r.Terre[i] - r.Soleil[i];
    const double ds = std::sqrt(Scalaire(soleilTerre, soleilTerre));
    for (double& x : soleilTerre) x /= ds;
    const double eu = Scalaire(soleilTerre, u);
    const double k = DeflexionSoleil / ds / (1 + eu);
    for (int i = 0; i < 3; ++i) u[i] += k * (soleilTerre[i] - eu * u[i]);
    Normer(u);

    // Aberration of the Earth's motion, in full.
    double v[3];
    for (int i = 0; i < 3; ++i) v[i] = r.VitesseTerre[i] / VitesseLumiere;
    const double inverseGamma = std::sqrt(1 - Scalaire(v, v)), uv = Scalaire(u, v);
    for (int i = 0; i < 3; ++i) u[i] = (inverseGamma * u[i] + (1 + uv / (1 + inverseGamma)) * v[i]) / (1 + uv);
    Normer(u);

    // On the true equator and equinox of the date, then on its ecliptic.
    double w[3];
    for (int i = 0; i < 3; ++i) w[i] = Scalaire(r.Rotation[i], u);
    place.Alpha = NormaliserAngle(std::atan2(w[1], w[0]));
    place.Delta = std::asin(std::max(-1.0, std::min(1.0, w[2])));
    const double ce = std::cos(r.Obliquite), se = std::sin(r.Obliquite);
    const double y = ce * w[1] + se * w[2], z = -se * w[1] + ce * w[2];
    place.Lambda = NormaliserAngle(std::atan2(y, w[0]));
    place.Beta = std::asin(std::max(-1.0, std::min(1.0, z)));
    return true;
}

std::optional<double> ChercherPassageLongitude(uint8_t point, double jdUT, double longitude)
{
    const auto arc = [point, longitude](double t) {
        ColonneCalcul = 1;
        CalculerAstre(point, t);
        const double d = NormaliserAngle(longitude - Positions[point][1]);
        return d > M_PI ? -(2 * M_PI - d) : d;
    };
    // A body standing still (or one the ephemeris cannot give) has no step on its speed.
    const auto pas = [&arc, point](double t) {
        const double d = arc(t);
        return Positions[point][3] == 0 ? 0.0 : d / Positions[point][3];
    };
    // The Moon reaches any longitude within a month of the estimate; a slower body is stepped to
    // it from nearby. Nothing found (a body without data): nothing, never the estimate.
    const auto t = AffinerInstant(jdUT, jdUT - 30, jdUT + 30, arc, pas);
    ColonneCalcul = 1;
    return t;
}

TChampsEtoile DecouperLigneEtoile(const std::string& ligne)
{
    TChampsEtoile c;
    std::string reste = ligne;
    size_t tab = reste.find('\t');
    c[1] = tab == std::string::npos ? std::string() : reste.substr(0, tab);
    for (int k = 2; k <= 15; ++k) {
        // Once no TAB is left nothing more is deleted: the fields read empty and the rest of the
        // line stays for the magnitude.
        if (tab != std::string::npos) reste.erase(0, tab + 1);
        tab = reste.find('\t');
        c[k] = tab == std::string::npos ? std::string() : reste.substr(0, tab);
    }
    c[15] = reste;
    return c;
}
