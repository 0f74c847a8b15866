#include "data/Fuseaux.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Cp1252.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Pascal.h"

namespace {

// The fields of a database line: a field counts only when a TAB follows it.
std::vector<std::string> Champs(const std::string& ligne)
{
    std::vector<std::string> champs;
    size_t debut = 0;
    for (size_t tab = ligne.find('\t'); tab != std::string::npos; tab = ligne.find('\t', debut)) {
        champs.push_back(Copy(ligne.substr(debut, tab - debut), 1, 40));
        debut = tab + 1;
    }
    return champs;
}

}  // namespace

bool CleDeZone(const std::string& nom, std::string& cle, std::string* erreur)
{
    cle.clear();
    if (nom.empty()) return true;
    const std::string fichier = "Zones_Numbers.tzn";
    std::vector<std::string> lignes;
    if (!LireFichierTexte(CheminFichier(fichier), lignes, erreur)) return false;
    auto echec = [&](const std::string& texte) {
        if (erreur) *erreur = texte;
        return false;
    };
    bool vide = true;
    for (size_t n = 0; n < lignes.size(); ++n) {
        const std::string& ligne = lignes[n];
        if (Trim(ligne).empty()) continue;
        vide = false;
        // A line that cannot give a key is damage, not a zone the index lacks.
        const size_t tab = ligne.find('\t');
        if (tab == std::string::npos)
            return echec(ErreurLigneFichier(fichier, n + 1, "« " + ligne + " » n'a pas de tabulation avant la clé du fuseau"));
        if (ligne.compare(0, tab, nom) == 0 && tab == nom.size()) {
            cle = ligne.substr(tab + 1);
            if (Trim(cle).empty())
                return echec(ErreurLigneFichier(fichier, n + 1, "le fuseau « " + nom + " » n'a pas de clé"));
            return true;
        }
    }
    if (vide) return echec("Le fichier " + fichier + " ne contient aucun fuseau");
    return true;
}

namespace {

// Calls `periode(debut, decalage)` for each period of the zone's key in order (its start in
// seconds since 1970 UT, its offset east in seconds) until it returns false. False, with `r` in
// error, when the database cannot be read or a line of the zone is no period; a key the database
// lacks calls nothing.
template <typename F>
bool ParcourirPeriodesZone(const std::string& cle, TRegime& r, F periode)
{
    // Keys and numbers are plain ASCII: the lines are read as bytes, without decoding the
    // whole database at every lookup.
    std::string octets;
    if (!LireFichierOctets(CheminFichier("TZDBVsp.tzb"), octets, &r.erreur)) {
        r.etat = EtatRegime::Erreur;
        return false;
    }
    // The zone's lines are consecutive: go straight to its first one rather than cut every line
    // of the zones before it.
    size_t debutLigne = 0;
    if (octets.compare(0, cle.size() + 1, cle + "\t") != 0) {
        const size_t trouve = octets.find("\n" + cle + "\t");
        if (trouve == std::string::npos) return true;
        debutLigne = trouve + 1;
    }
    size_t numero = size_t(std::count(octets.begin(), octets.begin() + debutLigne, '\n'));
    int i = 0;
    for (; debutLigne < octets.size();) {
        size_t fin = octets.find('\n', debutLigne);
        if (fin == std::string::npos) fin = octets.size();
        std::string ligne = octets.substr(debutLigne, fin - debutLigne);
        debutLigne = fin + 1;
        ++numero;
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        if (i == 0 && ligne.compare(0, cle.size(), cle) != 0) continue;
        const std::vector<std::string> champs = Champs(DecoderTexte(ligne));
        if (champs.empty() || champs[0] != cle) {
            if (i > 0) break;  // the zone's lines are consecutive: it has ended
            continue;
        }
        // A missing field reads as empty, which is no number either.
        double debut = 0, decalage = 0;
        try {
            debut = StrToFloat(champs.size() > 2 ? champs[2] : "");
            decalage = StrToFloat(champs.size() > 3 ? champs[3] : "");
        } catch (const EConvertError& e) {
            r.etat = EtatRegime::Erreur;
            r.erreur = ErreurLigneFichier("TZDBVsp.tzb", numero, e.what());
            return false;
        }
        ++i;
        if (!periode(debut, decalage)) break;
    }
    return true;
}

// The period of the zone in force at a local clock time, given as a Julian day (the clock time
// taken as if it were Universal Time).
TRegime RegimeALaDate(const std::string& cle, double jourJulienLocal)
{
    TRegime r;
    if (jourJulienLocal >= JourJulienLimiteZones) {
        r.etat = EtatRegime::AuDelaLimite;
        return r;
    }
    // Clock times are typed to the second, and so are the changes: a Julian day carries 2h00 as
    // 7199.99999 s, which must not fall before a change at 2h00.
    const double s = std::round((jourJulienLocal - 2440587.5) * 86400.0);
    int i = 0;
    double precedent = 0;
    bool trouve = false;
    const bool lu = ParcourirPeriodesZone(cle, r, [&](double debut, double decalage) {
        if (s < debut + decalage) {
            if (i == 0) {
                r.etat = EtatRegime::HeureLocale;
                r.fuseau = "L";
            } else if (s >= debut + precedent) {
                // Past the change on the old clock, before it on the new one: the clocks
                // jumped over this time, no one read it that day.
                r.etat = EtatRegime::HeureInexistante;
                r.debutSaut = debut + precedent;
                r.finSaut = debut + decalage;
            } else {
                r.etat = EtatRegime::Fuseau;
                r.fuseau = FormaterSecondesEnFuseau(precedent);
            }
            trouve = true;
            return false;
        }
        precedent = decalage;
        ++i;
        return true;
    });
    if (lu && !trouve && i > 0) {
        r.etat = EtatRegime::Fuseau;
        r.fuseau = FormaterSecondesEnFuseau(precedent);
    }
    return r;
}

}  // namespace

TRegime RegimeALInstant(const std::string& cle, double jdUT, double* decalageSecondes)
{
    TRegime r;
    if (jdUT >= JourJulienLimiteZones) {
        r.etat = EtatRegime::AuDelaLimite;
        return r;
    }
    const double s = std::floor((jdUT - 2440587.5) * 86400.0);
    int i = 0;
    double precedent = 0;
    bool trouve = false;
    const bool lu = ParcourirPeriodesZone(cle, r, [&](double debut, double decalage) {
        if (s < debut) {
            trouve = true;
            return false;
        }
        precedent = decalage;
        ++i;
        return true;
    });
    if (!lu) return r;
    if (i == 0) {
        // Before the zone's first period (or no period at all): local mean time, or an unknown key.
        if (trouve) {
            r.etat = EtatRegime::HeureLocale;
            r.fuseau = "L";
        }
        return r;
    }
    r.etat = EtatRegime::Fuseau;
    r.fuseau = FormaterSecondesEnFuseau(precedent);
    if (decalageSecondes) *decalageSecondes = precedent;
    return r;
}

TRegime RegimeDesChamps(const std::string& cle, const std::string& date, const std::string& heure,
                        const std::string& secondes)
{
    const int32_t jour = StrToInt(Copy(date, 1, 2));
    const int32_t mois = StrToInt(Copy(date, 4, 2));
    const int32_t annee = StrToInt(Copy(date, 7, 4));
    const double h = TexteVersReel(Copy(heure, 1, 2)) + TexteVersReel(Copy(heure, 4, 2)) / 60.0 +
                     TexteVersReel(Copy(secondes, 1, 2)) / 3600.0;
    return RegimeALaDate(cle, DateVersJd(jour, mois, annee, h / 24.0));
}

std::string MessageHeureInexistante(const TRegime& regime, const std::string& date,
                                    const std::string& heure)
{
    auto horloge = [](double secondes) {
        const double jour = 2440587.5 + secondes / 86400.0;
        return EcrireHeureInstant(jour, THeureInstant::HM);
    };
    return "Heure : " + Trim(heure) + " n'existe pas le " + Trim(date) +
           " à ce fuseau horaire : les horloges ont avancé de " + horloge(regime.debutSaut) +
           " à " + horloge(regime.finSaut) + ".\r\nCorrigez l'heure ; le thème n'est pas calculé.";
}

std::string VerifierTexteFuseau(const std::string& texte, const std::string& longitude, bool* refuse)
{
    if (refuse) *refuse = false;
    const std::string t = Trim(texte);
    if (t.empty()) return t;
    if (t[0] == 'L' || t[0] == 'l') return FormaterLongitudeEnFuseau(longitude);
    for (char c : t) {
        const bool permis = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ' ' ||
                            c == 'L' || c == 'l';
        if (!permis) {
            AfficherMessage(TypeMessage::Avertissement,
                            "N'entrez que des chiffres et des \".\"  ");
            if (refuse) *refuse = true;
            return "";
        }
    }
    if (t[0] == '.') {
        AfficherMessage(TypeMessage::Avertissement,
                        "N'entrez que la lettre L ou des chiffres, séparés par des points");
        if (refuse) *refuse = true;
        return "";
    }
    return t;
}
