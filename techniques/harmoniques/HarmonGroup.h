// The harmonic groups printouts of a natal chart: the longitudes of 15 points in twelve fixed
// harmonics, six chosen harmonic charts as small bi-wheels on one page, and the anamorphoses (the
// aspect of each pair of bodies in the harmonics 1 to 12 and 16). Only the choices are shown.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TCanvas;

// The harmonics of the table, in column order.
extern const int HarmoniquesTableau[12];

// The six harmonics of the wheels page from the ticked harmonics (in the boxes' order) and the
// extra one when "Autre" is ticked; empty unless exactly six.
std::vector<int> HarmoniquesDesRoues(const std::vector<int>& coches, bool autre, int supplementaire);

class TFormGroupHarmon : public QWidget {
public:
    explicit TFormGroupHarmon(QWidget* parent = nullptr);
    ~TFormGroupHarmon() override;

    QRadioButton* Choix[3] = {};
    QCheckBox* CheckBoxes[12] = {};  // CheckBox1 .. CheckBox12 ("Autre" last)
    QSpinBox* SpinEdit1 = nullptr;
    QPushButton* Button1 = nullptr;
    int HarmoniquesChoisis[7] = {};

    void Button1Click();
    void Tableau();
    void Anamorphoses();
    void RouesHarmoniques();
    // The pages on any surface of PW x PH pixels.
    void DessinerTableau(TCanvas& c, int PW, int PH);
    void DessinerAnamorphoses(TCanvas& c, int PW, int PH);
    void DessinerRoues(TCanvas& c, int PW, int PH);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

