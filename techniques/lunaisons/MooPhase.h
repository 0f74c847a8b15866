// The New and Full Moons of a year on the natal wheel: 25 successive syzygies from the first one
// of the year as numbered discs at the Moon's longitude, the table of the phases and of the year's
// eclipses, and a portrait page with the wheel, the two lists and the eclipses.
//
// The phases are kept in the process's working files under a name of this window alone, so that
// the four-line phase file of the chart computations never overwrites what the page reads back.
#pragma once

#include <QWidget>

#include <array>
#include <string>
#include <vector>

#include "techniques/commun/RadixReglages.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class TCanvas;
class TImage;

// One syzygy: the instant found (UT) and the Moon's longitude (radians) at that instant.
struct TPhaseLune {
    bool Nouvelle = true;
    double JourUT = 0;
    double Longitude = 0;
};

// The half-lunation number (from the New Moon of January 1900) of the first syzygy whose series
// date falls on or after 1 January of the year, 0 h.
double PremiereDemiLunaison(int annee);
// The 25 syzygies from that one, each at the instant where the Sun-Moon angle is exact.
std::vector<TPhaseLune> PhasesLunairesAnnee(int annee);

// The year's eclipses as the window lists them: at most four of each kind, the maximum as
// "dd.mm.yyyy à HHhMM" (UT) and, for the solar ones, "Saros n"; empty texts beyond the last.
struct TEclipsesAnnee {
    std::array<std::string, 4> Solaires, Saros, Lunaires;
};
TEclipsesAnnee EclipsesAnnee(int annee);

// The phase lines the page prints: three lines a phase ("dd/mm", 68 for a New Moon or 65 for a
// Full Moon, the longitude in radians as a 23-character real).
std::vector<std::string> LignesFichierPhases(const std::vector<TPhaseLune>& phases);

class TFormMoonPhases : public QWidget {
    Q_OBJECT
public:
    explicit TFormMoonPhases(QWidget* parent = nullptr);
    ~TFormMoonPhases() override;

    TImage* Image1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* SpinEditAnnee = nullptr;
    QPushButton *ButtonCalculer = nullptr, *ButtonImprimer = nullptr, *BitBtnFermer = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QTableWidget* StringGridEclipse = nullptr;

    // The wheel, with the year's Moons when given: their pointers and discs drawn before the
    // chart's glyphs and their labels after, so that each label finds its place clear of the rest.
    void DessinerTheme(const std::vector<TPhaseLune>& phases = {});
    void ButtonCalculerClick();
    void DessinerLune(bool nouvelle, float Posit);
    void EcrireLune(int Numero, float Posit);
    void BitBtn1Click();
    void ButtonImprimerClick();

    // Drawing state of the last wheel, read by the discs, the copy key and the page.
    int R1 = 0, R2 = 0, H = 0, xc = 0, yc = 0, S = 0;
    float Start = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The chart the window opened on, computed again under the settings of each action: the wheel
    // under the phases is the one a window opened now would draw.
    TRadixSelonReglages Natal;
    // The chart under the settings of the moment; true when it was computed again.
    bool ThemeSelonReglages();
    // The phases of the last computation, drawn again on a chart computed again.
    std::vector<TPhaseLune> phases_;
    void Disposer();
    // What the last computation found, which the page prints: the lines of the phase file and
    // the year, this window's own whatever another window computes in between.
    std::vector<std::string> lignesPhases;
    std::string anneePhases;
};


// The page of the window on a printer surface of PW × PH pixels, the phases read from the lines of
// the phase file; false (nothing drawn past the wheel) when a line is not of that file.
bool DessinerPagePhases(TCanvas& c, int PW, int PH, const std::vector<std::string>& lignesPhases,
                        const QTableWidget& phases, const QTableWidget& eclipses, const std::string& annee);
