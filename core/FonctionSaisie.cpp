#include "FonctionSaisie.h"

#include <cmath>

#include "FonctionCalendrier.h"
#include "FonctionFormats.h"
#include "Messages.h"
#include "Pascal.h"

namespace {

constexpr const char* MessageFuseau = "Erreur dans l'écriture du fuseau";

void Avertir(const std::string& texte) { AfficherMessage(TypeMessage::Avertissement, texte); }

// Length of a month in the calendar in force at that date: Julian before 15 October 1582 (every
// fourth year leap, counted astronomically so that 1 BC, -1 here, is leap), Gregorian after.
int32_t JoursDansMois(int32_t mois, int32_t annee)
{
    static const int32_t jours[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mois != 2) return jours[mois];
    const bool bissextile =
        annee < 1582 ? (annee < 0 ? annee + 1 : annee) % 4 == 0 : EstBissextile(annee);
    return bissextile ? 29 : 28;
}

// The part after the point holds minutes of arc: 60 or more is refused with a warning.
bool MinutesValides(const char* nom, const std::string& texte, float a)
{
    if (Round(Frac(double(a)) * 100) >= 60) {
        Avertir(std::string(nom) + " : " + texte +
                " :  valeur incorrecte, nombre de minutes doit être inférieur à 60 !");
        return false;
    }
    return true;
}

}  // namespace

double TexteVersReel(const std::string& texte)
{
    double valeur = 0;
    int32_t code = 0;
    Val(texte, valeur, code);
    if (code != 0) {
        Val(Copy(texte, 1, code - 1), valeur, code);
        if (code != 0) valeur = 0;
    }
    return valeur;
}

double SexaVersDecimal(double x) { return Int(x) + Frac(x) * 10 / 6; }

double DecimalVersSexa(double x) { return Int(x) + Frac(x) * 0.6; }

bool LireFuseauHeures(const std::string& texte, double& heures)
{
    std::string s = texte;
    const int32_t p = Pos("-", s);
    // A minus sign anywhere but in front would be read as a negative minute or second field;
    // such a text is a typing error, not a zone.
    if (p > 1 || (p == 1 && Pos("-", s, 2) != 0)) return false;
    try {
        if (p != 0 && s.size() >= 2 && s[1] == ' ') s = "-0" + Copy(s, 4, 6);
        const int32_t q = Pos(".", s);
        double h = 0, m = 0, sec = 0;
        if (s.empty())
            h = 0;
        else if (q == 0)
            h = StrToFloat(s);
        else
            h = StrToFloat(Copy(s, 1, q - 1));
        if (q != 0) {
            s = Copy(s, q + 1, 5);
            const int32_t r = Pos(".", s);
            if (s.empty())
                m = 0;
            else if (r == 0)
                m = StrToFloat(s);
            else {
                m = StrToFloat(Copy(s, 1, r - 1));
                const std::string secondes = Copy(s, r + 1, 2);
                sec = secondes.empty() ? 0 : StrToFloat(secondes);
            }
        }
        const double lu = p == 0 ? h + m / 60 + sec / 3600 : h - m / 60 - sec / 3600;
        // No zone lies further than FuseauMaximum hours from Greenwich; a bigger number (such
        // as 1e300 in a damaged record) would carry every date computed from it out of the
        // calendar.
        if (!(std::fabs(lu) <= FuseauMaximum)) return false;
        heures = lu;
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

double FuseauVersHeures(const std::string& texte)
{
    double heures = 0;
    if (LireFuseauHeures(texte, heures)) return heures;
    Avertir(MessageFuseau);
    return 0;
}

void AvertirFuseauIllisible() { Avertir(MessageFuseau); }

bool LireFuseauLieu(const std::string& zone, const std::string& longitude, double& heures)
{
    const std::string z = Trim(zone);
    if (z == "L" || z == "l") {
        heures = SexaVersDecimal(TexteVersReel(longitude)) / 15;
        return true;
    }
    return LireFuseauHeures(zone, heures);
}

double FuseauLieuVersHeures(const std::string& zone, const std::string& longitude)
{
    double heures = 0;
    if (LireFuseauLieu(zone, longitude, heures)) return heures;
    AvertirFuseauIllisible();
    return 0;
}

std::string FormaterLongitudeEnFuseau(const std::string& texte)
{
    const double x = SexaVersDecimal(TexteVersReel(texte)) / 15;
    const double a = std::fabs(x);
    int64_t heures = Trunc(a);
    int64_t minutes = Trunc(Frac(a) * 60);
    int64_t secondes = Round(Frac(Frac(a) * 60) * 60);
    if (secondes == 60) {
        secondes = 0;
        ++minutes;
    }
    if (minutes == 60) {
        minutes = 0;
        ++heures;
    }
    // A longitude within half a second of time of the prime meridian is not west of it.
    const bool zero = heures == 0 && minutes == 0 && secondes == 0;
    return (x < 0 && !zero ? "-" : "") + FormaterEntierZeros(heures, 2) + "." +
           FormaterEntierZeros(minutes, 2) + "." + FormaterEntierZeros(secondes, 2);
}

bool VerifierLatitude(const std::string& texte)
{
    // Single precision on purpose: 45.60 held as a float is 45.5999985 and its minutes round to
    // 60, so the check refuses it as the user expects.
    const float a = std::fabs(float(TexteVersReel(texte)));
    if (a > 89.9) {
        Avertir("Erreur : latitude supérieure à 90° !");
        return false;
    }
    return MinutesValides("Latitude", texte, a);
}

bool LireLatitudeFiche(const std::string& texte, double& degres)
{
    const std::string t = Trim(texte);
    double valeur = 0;
    try {
        valeur = StrToFloat(t);
    } catch (const EConvertError&) {
        Avertir("Latitude illisible dans les données du thème : « " + texte + " »");
        return false;
    }
    if (!VerifierLatitude(t)) return false;
    degres = SexaVersDecimal(valeur);
    return true;
}

bool VerifierLongitude(const std::string& texte)
{
    const float a = std::fabs(float(TexteVersReel(texte)));
    if (a > 180) {
        Avertir("Longitude : " + texte + " :  valeur incorrecte !");
        return false;
    }
    return MinutesValides("Longitude", texte, a);
}

void LireDateTexte(const std::string& texte, int32_t& jour, int32_t& mois, int32_t& annee)
{
    // Blanks around a part are the unfilled places of a masked field ("1 .05.999 ").
    jour = StrToInt(Trim(Copy(texte, 1, 2)));
    mois = StrToInt(Trim(Copy(texte, 4, 2)));
    const int32_t p = Pos("-", texte);
    if (p == 7)
        annee = -StrToInt(Trim(Copy(texte, 8, 3)));
    else if (p == 8)
        annee = -StrToInt(Trim(Copy(texte, 9, 2)));
    else
        annee = StrToInt(Trim(Copy(texte, 7, 4)));
}

namespace {
bool DateExiste(int32_t jour, int32_t mois, int32_t annee)
{
    // Only dates that exist are accepted: the Julian-day conversion would silently turn
    // 31/04 into 1 May, 15/00/2000 into 15 December 1999, and year 0 into year 1.
    if (jour < 1 || mois < 1 || mois > 12 || annee == 0) return false;
    return jour <= JoursDansMois(mois, annee);
}

const std::string PorteeEphemeride = "du 01/01/-5400 au 31/12/5399";
}  // namespace

bool JourDansEphemeride(double jd)
{
    // The last day ends where the files end; NaN lies nowhere.
    return jd >= JdMinimumEphemeride && jd < JdMaximumEphemeride;
}

bool DateDansEphemeride(int32_t jour, int32_t mois, int32_t annee)
{
    // Years far beyond the span would overflow the conversion's arithmetic long before.
    if (annee < -5400 || annee > 5400) return false;
    return JourDansEphemeride(DateVersJd(jour, mois, annee, 0));
}

namespace {
// What is wrong with a day read from a text, in French ("date incorrecte", "date hors des
// éphémérides (…)"), or an empty text when it exists and lies inside the ephemeris.
std::string DefautDate(int32_t jour, int32_t mois, int32_t annee)
{
    if (!DateExiste(jour, mois, annee)) return "date incorrecte";
    if (!DateDansEphemeride(jour, mois, annee))
        return "date hors des éphémérides (" + PorteeEphemeride + ")";
    return {};
}
}  // namespace

bool ControlerDateSaisie(const std::string& champ, const std::string& texte, int32_t& jour,
                         int32_t& mois, int32_t& annee)
{
    std::string defaut;
    try {
        LireDateTexte(texte, jour, mois, annee);
        defaut = DefautDate(jour, mois, annee);
    } catch (const EConvertError&) {
        defaut = "date incorrecte";
    }
    if (defaut.empty()) return true;
    Avertir((champ.empty() ? "" : champ + " : ") + Trim(texte) + " : " + defaut);
    return false;
}

bool ControlerJourEphemeride(const std::string& champ, double jd)
{
    if (JourDansEphemeride(jd)) return true;
    Avertir(champ + " : date hors des éphémérides (" + PorteeEphemeride + ")");
    return false;
}

std::string DefautMomentFiche(const TFicheClient& fiche, TMomentFiche& moment)
{
    TMomentFiche m;
    try {
        m.jour = StrToInt(Copy(fiche.Date, 1, 2));
        m.mois = StrToInt(Copy(fiche.Date, 4, 2));
        m.annee = StrToInt(Copy(fiche.Date, 7, 4));
    } catch (const EConvertError&) {
        return Trim(fiche.Date) + " : date incorrecte";
    }
    const std::string defaut = DefautDate(m.jour, m.mois, m.annee);
    if (!defaut.empty()) return Trim(fiche.Date) + " : " + defaut;
    int32_t h = 0, mn = 0, sec = 0;
    try {
        h = StrToIntOrZero(Copy(fiche.Heure, 1, 2));
        mn = StrToIntOrZero(Copy(fiche.Heure, 4, 2));
        sec = StrToIntOrZero(Copy(fiche.Heure, 7, 2));
    } catch (const EConvertError&) {
        h = -1;
    }
    // 99h99m99 would carry the birth into another day without a word.
    if (h < 0 || h > 23 || mn < 0 || mn > 59 || sec < 0 || sec > 59)
        return Trim(fiche.Heure) + " : heure incorrecte";
    m.heure = h + mn / 60.0 + sec / 3600.0;
    if (!LireFuseauLieu(fiche.Fuseau, fiche.Long, m.fuseau)) return Trim(fiche.Fuseau) + " : fuseau incorrect";
    m.jdUT = DateVersJd(m.jour, m.mois, m.annee, (m.heure - m.fuseau) / 24);
    // The zone can carry the last day of the span past its end.
    if (!JourDansEphemeride(m.jdUT)) return Trim(fiche.Date) + " : date hors des éphémérides (" + PorteeEphemeride + ")";
    moment = m;
    return {};
}

bool ControlerAnneeNonNulle(int32_t annee)
{
    if (annee != 0) return true;
    Avertir("Pas d'année zéro ! ");
    return false;
}

bool VerifierHeure(const std::string& texte)
{
    // Read as bytes, as the fields are held: a negative value wraps above the limit.
    const uint8_t heures = uint8_t(StrToInt(Copy(texte, 1, 2)));
    const uint8_t minutes = uint8_t(StrToInt(Copy(texte, 4, 2)));
    return heures < 24 && minutes < 60;
}
