// Graphic ephemerides over 10 to 400 years: the longitudes or declinations of up to six slow
// bodies, or a cyclic index computed from them (Barbault: the sum of the pairs' distances;
// Ganeau: the sum of their signed longitude differences; Delta: the mean absolute declination of
// chosen planets), and the planetary concentration of Jupiter to Pluto over 50 years.
//
// The samples and the index stay in the window that computed them, never in a file of the
// program folder, where a second copy of the program computing its own graph would give this
// one's page its curves; every drawing, on screen or on the page, is made again from them as
// they stand.
#pragma once

#include <QWidget>

#include <array>
#include <string>
#include <vector>

#include "core/Varglob.h"

class QAction;
class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TCanvas;
class TImage;

// The items of the index group, in its order.
enum class TIndiceCyclique { Barbault, Ganeau, Delta, Aucun };

constexpr int NbEntreesGraphe = 25;
// The list's glyph texts ("-" marks the bodies to keep under 200 years without an index).
extern const char* const TextesEntreesGraphe[NbEntreesGraphe];
// The ephemeris body of a list entry: Jupiter to Pluto are the program's points 6 to 10 (given
// as 6 to 10), the others library bodies (Chiron and Pholus as the library's own).
int32_t CorpsEntreeGraphe(int entree);
bool EntreeMarquee(int entree);
// Whether the ephemeris files hold the entry's body (the planets always; a minor planet only when
// its file is there).
bool EntreeDisponible(int entree);

struct TReglagesGraphe {
    int Annee = 2000;
    int Duree = 10;                 // years: 10, 20, 50, 100, 200 or 400
    bool Declinaisons = false;
    TIndiceCyclique Indice = TIndiceCyclique::Aucun;
    int Echelle = 60;               // the declination graph's height in degrees: 60 or 140
    std::vector<int> Entrees;       // ticked entries, in list order
    std::vector<int> PlanetesDelta; // program points 5 to 10 ticked for the Delta index
};

// The samples: N steps of Pas days from JD0 (1 January of the year, 0 h UT), N + 1 samples.
struct TEchantillonnage {
    int N = 0;
    double Pas = 0;
    double JD0 = 0;
    double Jour(int a) const { return JD0 + a * Pas; }
};
TEchantillonnage Echantillonnage(int annee, int duree);

// The refusal of a choice, in the order the window checks them; empty when it is accepted.
std::string RefusGraphe(const TReglagesGraphe& r);

// The index of one sample: Barbault on longitudes (shorter arcs), on declinations (absolute
// differences), Ganeau (signed differences from -180 to 180); 0 with fewer than two values.
float IndiceBarbaultLongitudes(const std::vector<double>& degres);
float IndiceBarbaultDeclinaisons(const std::vector<double>& degres);
float IndiceGaneau(const std::vector<double>& degres);

// The samples: for each sample, the longitude (0 to 360) or declination in degrees of
// each chosen entry, in list order.
std::vector<std::vector<double>> EchantillonnerEntrees(const std::vector<int>& entrees, bool declinaisons,
                                                       const TEchantillonnage& e);
// The Delta index at each sample: the mean absolute declination (degrees) of the planets.
std::vector<double> IndiceDelta(const std::vector<int>& planetes, const TEchantillonnage& e);

// The concentration of Jupiter to Pluto in the 51 years from 1 January of `premiereAnnee`: for
// each year the share A of the close pairs' motions and the total motion B, both on 0 to 10.
struct TConcentration {
    std::array<double, 51> A{}, B{};
};
TConcentration ConcentrationsPlanetaires(int premiereAnnee);

// --- The drawings ------------------------------------------------------------------------------
// What a drawing needs: the choice, its samples, each chosen body's curve colour and label code,
// and the surface's geometry (the page's when `Imprimante`).
struct TDonneesGraphe {
    TReglagesGraphe Reglages;
    TEchantillonnage E;
    std::vector<TColor> Couleurs;
    std::vector<int> Etiquettes;
    bool Imprimante = false;
};
TColor CouleurCourbe(int entree, int rang);
int EtiquetteEntree(int entree);

struct TCadreGraphe {
    int x0, y0, L, Hh;
};
TCadreGraphe CadreGraphe(int W, int Hp, bool imprimante, bool declinaisonsOuDelta, bool indice);

void DessinerOrdonnees(TCanvas& c, const TDonneesGraphe& d, int x0, int y0, int largeur, int hauteur, float PPMes);
// The graphs from the samples (n values per sample, one after the other) and the index.
void AfficherLongitudes(TCanvas& c, const TDonneesGraphe& d, const TCadreGraphe& g, const std::vector<double>& tt);
void AfficherDeclinaisons(TCanvas& c, const TDonneesGraphe& d, const TCadreGraphe& g, const std::vector<double>& tt);
// False when the number of bodies has no scale (fewer than two or more than six).
bool AfficherIndice(TCanvas& c, const TDonneesGraphe& d, const TCadreGraphe& g, const std::vector<double>& cycle);
void AfficherIndiceDelta(TCanvas& c, const TDonneesGraphe& d, const TCadreGraphe& g, const std::vector<double>& indice);
void DessinerConcentrations(TCanvas& c, int W, int H, int premiereAnnee, const TConcentration& k);

class TFormEphemGraph : public QWidget {
    Q_OBJECT
public:
    explicit TFormEphemGraph(QWidget* parent = nullptr);
    ~TFormEphemGraph() override;

    TImage* Image1 = nullptr;
    QWidget *Panel1 = nullptr, *Panel2 = nullptr;
    QLineEdit* EditAnneeDepart = nullptr;
    QButtonGroup *RadioGroupDonnees = nullptr, *RadioGroupDuree = nullptr, *RadioGroupIC = nullptr,
                 *RadioGroupEchelleDeclin = nullptr;
    QListWidget* CheckListPlanet = nullptr;
    QListWidget* CheckListBoxPL = nullptr;
    QPushButton *ButtonCalculer = nullptr, *Button1 = nullptr, *BitBtnAnneeMoins = nullptr, *SpeedButton1 = nullptr;
    QAction *Fermer1 = nullptr, *Imprimer1 = nullptr, *AutresEphemerides = nullptr, *Copier = nullptr;

    void ButtonCalculerClick();
    void Imprimer1Click();
    void AutresEphemeridesClick();
    void CopierClick();
    void BitBtnAnneeMoinsClick();
    void SpeedButton1Click();

    // The last choice drawn, its samples (n values a sample, in list order) and the last index
    // computed, kept for the page.
    TDonneesGraphe Donnees;
    std::vector<double> Echantillons, Indices;
    bool Trace = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool LireReglages(TReglagesGraphe& r);
    // Draws the recorded mode from the kept samples or index on a surface.
    void DessinerEchantillons(TCanvas& c, int W, int H);
};

