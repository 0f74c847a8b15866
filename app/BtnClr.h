// A push button whose face is painted in a colour of the program's choosing, the caption centred
// on it: colour swatches of the colour dialog, and coloured buttons of many windows.
#pragma once

#include <QPushButton>

#include "core/Couleurs.h"

class TBtnClr : public QPushButton {
    Q_OBJECT
public:
    explicit TBtnClr(QWidget* parent = nullptr);
    explicit TBtnClr(const QString& caption, QWidget* parent = nullptr);

    TColor Color() const { return FColor; }
    // A new colour repaints the face; the same colour does nothing.
    void SetColor(TColor couleur);

    // Whether the button shows as the default button (a frame around it). The window's focus
    // moves set it; a change repaints.
    void SetButtonStyle(bool defaut);

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TColor FColor = clBtnFace;
    bool FIsFocused = false;
};
