// The interpretation window: a small word processor around a rich-text document in which the
// readings of the natal chart, of a date and of a solar return compose their texts; the user then
// edits, saves, reopens (RTF) and prints the result. The readings themselves live in
// InterpreLectures; this window only gathers their inputs from its controls and shows their
// paragraphs.
#pragma once

#include "InterpreLectures.h"
#include "core/FicheClient.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolButton;

class TFormInterpret : public QWidget {
public:
    explicit TFormInterpret(QWidget* parent = nullptr);
    ~TFormInterpret() override;

    QWidget* BarreOutils = nullptr;
    QToolButton *ButtonOuvrir = nullptr, *ButtonEnregistrer = nullptr, *ButtonImprimer = nullptr,
                *BtnToutSelectionner = nullptr, *ButtonCouper = nullptr, *ButtonCopier = nullptr,
                *ButtonColler = nullptr, *ButtonQuitter = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr,
                *SpeedButton3 = nullptr, *BtnOuvrirAtlasLocal = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QSpinBox* SpinEditOrbe = nullptr;
    QCheckBox *CheckBoxShiftMaison = nullptr, *CheckBoxAllHouses = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
                *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr;
    QLabel *Modifie = nullptr, *Police = nullptr;
    QTextEdit* Edition = nullptr;

    TFicheClient FicheRadixInterpretation;
    // The record of the solar return ("RS"): the natal one at the place last picked in the atlas.
    TFicheClient FicheInterpretation;
    double JourJulienNatal = 0;
    float EquationTempsNatale = 0;

    // InsertText: the paragraph appended at the end of the document in its colour and style.
    void InsertText(const std::string& texte, TStyleLigne style);

    void BtnAfficherClick();         // "Natal"
    void BtnTransitsClick();         // "Transits"
    void BtnRSClick();               // "RS"
    void BtnNL_PLClick();            // "NL et PL du mois"
    void BtnLuneProgresseeClick();   // "Lune progressée"
    void Btn_Transit_LuneNoireClick();  // "Transits Lune Noire"
    void Button7Click();             // "Phase lunaire"
    void Button8Click();             // "Asp. maj. ds Radix"

    // Files: the dialogs start in the program folder; a name given here skips them.
    bool Ouvrir(const QString& chemin);
    bool Enregistrer(const QString& chemin);
    void ButtonOuvrirClick();
    void ButtonEnregistrerClick();
    void ButtonImprimerClick();
    void BtnOuvrirAtlasLocalClick();

    // Where the texts come from (the program folder unless a test gives its own).
    TSourceTextes* SourceTextes = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Empties the document and runs a reading into it; an error box names a file that failed.
    void Composer(const std::function<void(TComposition&)>& lecture);
    // The date box at 0 h UT; false after a French box naming the field.
    bool LireDate(TOptionsLecture& o);
    TOptionsLecture Options() const;
    bool premierParagraphe_ = true;
    bool composition_ = false;
};

