// The reduced chart: the current chart drawn as a compact wheel on a square picture that goes to
// the clipboard, for pasting into other documents.
#pragma once

#include <QWidget>

class QCheckBox;
class QFrame;
class QPushButton;
class TCanvas;

class TFormThemeReduit;

class TFormThemeReduit : public QWidget {
    Q_OBJECT

public:
    explicit TFormThemeReduit(QWidget* parent = nullptr);
    ~TFormThemeReduit() override;

    void FormCreate();

    QFrame* Panel1 = nullptr;
    QCheckBox* CheckBoxAvecAspects = nullptr;
    QPushButton* Btn9cm = nullptr;

    // The side of the square picture, in pixels of this screen.
    int Largeur() const;

    // "Ok ": draws, copies and closes.
    void Btn9cmClick();
    // Draws the picture, puts it on the clipboard and closes the form.
    void DessinerTheme();

    // The drawing of the current chart on a square of side W.
    static void Dessiner(TCanvas& canvas, int W, bool avecAspects);
};
