// The options dialog: edits an options file (aspects and orbs for natal and juxtaposed charts,
// house system, orientation, the points between which aspect lines are drawn, the Part of Fortune
// formula) and the decans. Saving makes the saved file the active options file, reloads the
// settings, recomputes the chart and redraws the chart window.
#pragma once

#include <QWidget>

#include <array>
#include <optional>
#include <string>

#include "core/ChargerOptions.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QFrame;
class TBtnClr;

class TFormOptions;

class TFormOptions : public QWidget {
    Q_OBJECT

public:
    explicit TFormOptions(QWidget* parent = nullptr);
    ~TFormOptions() override;

    // Loads the settings, fills the controls from them and shows the dialog.
    void FormCreate();

    // --- Controls ---------------------------------------------------------------------------
    QTabWidget* TabbedNotebook1 = nullptr;
    // Check box and orb field of aspect k (1..27), natal and juxtaposed sets.
    std::array<QCheckBox*, 28> CasesNatal{};
    std::array<QLineEdit*, 28> OrbesNatal{};
    std::array<QCheckBox*, 28> CasesJuxt{};
    std::array<QLineEdit*, 28> OrbesJuxt{};
    QButtonGroup* RadiogroupDomif = nullptr;
    QGroupBox* GroupeDomif = nullptr;
    QButtonGroup* RadioGroupOrientation = nullptr;
    QListWidget* CheckListPartic = nullptr;
    QButtonGroup* RadioGroupPF = nullptr;
    QButtonGroup* RadioGroupDecans = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;
    QListWidget* FileListBoxIN = nullptr;
    QPushButton* BitBtnAnnuler = nullptr;
    QPushButton* BitBtnSauver = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QFrame* Panel6 = nullptr;
    QListWidget* FileListBoxOut = nullptr;
    QLineEdit* EditFileOUT = nullptr;
    TBtnClr* BtnSauver = nullptr;

    // --- Handlers ---------------------------------------------------------------------------
    void FileListBoxINClick(const QString& fichier);
    void BitBtnSauverClick();
    void FileListBoxOUTDblClick(const QString& fichier);
    void BtnSauverClick();
    void BitBtn3Click();
    void BitBtn2Click();
    void BitBtnAnnulerClick();
    void BitBtn1Click();
    void RadiogroupDomifExit();
    // Checks the orb fields and writes the options file under the target name; false when a
    // check refused it (nothing is written then) or a file could not be written.
    bool SauverFichier();


protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void RemplirAspects();
    void RemplirReglages();
    void ListerFichiers(QListWidget* liste);

    std::string nomCible_;
    bool enregistre_ = false;
    // The settings before the first model loaded and after the last one: what leaving without a
    // save undoes.
    struct TModeleCharge {
        TReglagesCharges avant, apres;
    };
    std::optional<TModeleCharge> modele_;
    // The application's focus signal reaches the window until its QWidget part is gone: ended
    // with the window's own part, before its children are deleted and the focus moves.
    QMetaObject::Connection suiviFocus_;
};
