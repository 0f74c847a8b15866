// The colour dialog: the screen and printer colour tables of the charts (points, sign
// backgrounds and glyphs, aspects), a black-and-white screen set, the glyph sizes, the relief of
// the planet glyphs, the house colour and the chart size. Colours are shown on swatches and
// changed through the system colour dialog.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Couleurs.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class TBtnClr;

// Asks the user for a colour, starting from `couleur`; true and the colour chosen on OK. The
// program's default is the system colour dialog; tests put their answers here (nullptr restores
// the dialog).
using TChoixCouleur = std::function<bool(TColor& couleur)>;
void InstallerChoixCouleur(TChoixCouleur choix);

class TFormCouleurs;

class TFormCouleurs : public QWidget {
    Q_OBJECT

public:
    explicit TFormCouleurs(QWidget* parent = nullptr);
    ~TFormCouleurs() override;

    // Loads the colours and sizes in use and shows the dialog.
    void FormCreate();

    // --- Controls ---------------------------------------------------------------------------
    QButtonGroup* RadioGroupEnviro = nullptr;  // "Ecran", "Impression", "Noir/Blanc"
    QSpinBox* SpinEditPlanetSize = nullptr;
    QSpinBox* SpinEditSignsize = nullptr;
    QCheckBox* CheckBoxPlanetesRelief = nullptr;
    QPushButton* Button1 = nullptr;            // "Charger modèle"
    QPushButton* Button3 = nullptr;            // "Charger dernières valeurs"
    QPushButton* ButtonEnregistrer = nullptr;
    QPushButton* BitBtnList = nullptr;         // "Couleur Maisons"
    QPushButton* BitBtnClose = nullptr;
    std::array<TBtnClr*, 63> BtnClr{};         // [1..62]
    QButtonGroup* RadioGroupPlanetes = nullptr;
    QButtonGroup* RadioGroupFondSignes = nullptr;
    QButtonGroup* RadioGroupSignes = nullptr;
    QButtonGroup* RadioGroupAspects = nullptr;
    QPlainTextEdit* MemoInfo = nullptr;
    QSlider* TrackBarZoom = nullptr;
    QLineEdit* Edit1 = nullptr;

    // --- Handlers ---------------------------------------------------------------------------
    bool ChargerCouleursActuelles();
    void RadioGroupPlanetesClick(int item);
    void RadioGroupFondSignesClick(int item);
    void RadioGroupSignesClick(int item);
    void RadioGroupAspectsClick(int item);
    void BitBtnListClick();
    void TrackBarZoomChange(int position);
    void RadioGroupEnviroClick(int item);
    void Button1Click();
    void Button3Click();
    // Writes the chosen environment's files, puts them in force and redraws every chart window;
    // false when that could not be done whole (its box shown).
    bool ButtonEnregistrerClick();
    void BitBtnCloseClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Choisir(int bouton);
    bool ChargerFichierCouleurs(const std::string& nom);
    bool ChargerCouleurMaisons();
    bool LireTailles(const std::string& nom);
    bool EnregistrerReglages(const std::vector<std::pair<std::string, std::vector<std::string>>>& fichiers,
                             bool fondBlanc);
    std::vector<std::string> LignesCouleurs() const;

    bool modifie_ = false;
    std::string fichierCouleurs_;
};
