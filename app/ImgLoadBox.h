// The start-up picture: shown over the main window until a click or a key.
#pragma once

#include <QDialog>

class QLabel;

class TImgLoadBox : public QDialog {
    Q_OBJECT

public:
    explicit TImgLoadBox(QWidget* parent = nullptr);

    // Loads "Vespra.jpg"; a missing picture gives its warning and asks the program to end, an
    // unreadable one an error box. False then: the box is not to be shown.
    bool FormCreate();

    QLabel* Image1 = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
