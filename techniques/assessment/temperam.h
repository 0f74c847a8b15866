// The temperament: four base qualities and the four sums of neighbouring pairs of them, added
// from two tables of values, one line per occupied house (by the sign on its cusp), per luminary
// and per planet from Mercury to Saturn (by its sign), and one for the RAMC, interpolated. The
// Sun and the Moon weigh by the sex chosen. The qualities' names are the table's headings, read
// from a file; the program fixes only how the table is built.
#pragma once

#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TCanvas;

// One line of "maistemp.txt": a sign number (1 Aries to 12 Pisces) and the four values.
struct TLigneTemperament {
    int Signe = 0;
    std::array<int, 4> Valeurs{};
};
// One line of "armctemp.txt": a RAMC in degrees and the four values there.
struct TLigneArmc {
    double X = 0;
    std::array<int, 4> Valeurs{};
};

// The numbers of each table's lines, blank lines skipped. False, with a French cause naming
// `nomFichier` and the line in `erreur`, when a line does not hold them (values from -9999 to
// 9999; RAMCs from 0 to 360 in ascending order).
bool LireLignesTemperament(const std::vector<std::string>& lignes, const std::string& nomFichier,
                           std::vector<TLigneTemperament>& sortie, std::string* erreur);
bool LireLignesArmc(const std::vector<std::string>& lignes, const std::string& nomFichier,
                    std::vector<TLigneArmc>& sortie, std::string* erreur);

// Number of the seven planets (longitudes 1 to 7, radians) in each house k (1 to 12): the planet
// lies past cusp k and less than a half-turn past it, and before cusp k + 1 (cusp 13 being
// cusp 1). A planet counts once, in the first house that holds it.
std::array<int, 13> OccupationMaisons(const std::array<double, 8>& planetes, const std::array<double, 13>& cuspides);

// The values at `ramc` (degrees) between the two lines of the table that bracket it, rounded as
// Round does; none when it lies before the first line or beyond the last.
std::optional<std::array<int, 4>> InterpolerArmc(const std::vector<TLigneArmc>& table, double ramc);

// What the temperament reads of the chart: longitudes of the Sun to Saturn and cusps in
// radians, RAMC in degrees.
struct TDonneesTemperament {
    std::array<double, 8> Longitudes{};
    std::array<double, 13> Cuspides{};
    double Ramc = 0;
    bool Feminin = false;
    bool AvecDecalage = false;
};

// The table's data rows, each the ten cells of a row, "Total" last (an empty row before it when
// the RAMC lies beyond the table), and the four totals.
struct TTableTemperament {
    std::vector<std::array<std::string, 10>> Lignes;
    std::array<int, 4> Totaux{};
};

TTableTemperament CalculerTemperament(const TDonneesTemperament& d, const std::vector<TLigneTemperament>& maisons,
                                      const std::vector<TLigneArmc>& armc);

// The chart's numbers from the current chart.
TDonneesTemperament DonneesTemperamentTheme();

class TFormTemperament : public QWidget {
public:
    explicit TFormTemperament(QWidget* parent = nullptr);
    ~TFormTemperament() override;

    QMenuBar* Menu = nullptr;
    QRadioButton* RadioMasculin = nullptr;
    QRadioButton* RadioFeminin = nullptr;
    QRadioButton* RadioSans = nullptr;
    QRadioButton* RadioAvec = nullptr;
    QPushButton* BitBtnCalculer = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    TTableTemperament Table;

    void BitBtnCalculerClick();
    void Imprimer1Click();
    // The page on any surface (the printer's, or a test's).
    void DessinerPage(TCanvas& c);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The chart's numbers as they were when the window opened.
    TDonneesTemperament Donnees;
};

