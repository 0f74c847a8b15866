// The start-up picture: shown over the main window, never modal. It closes by itself after a few
// seconds, or at the first click or key anywhere in the program, and lets that click or key
// through, so that the menus answer at once.
#pragma once

#include <QDialog>

class QLabel;
class QTimer;

class TImgLoadBox : public QDialog {
    Q_OBJECT

public:
    explicit TImgLoadBox(QWidget* parent = nullptr);
    ~TImgLoadBox() override;

    // Loads "Vespra.jpg"; a missing picture gives its warning and asks the program to end, an
    // unreadable one an error box. False then: the box is not to be shown.
    bool FormCreate();
    // Creates the box over `parent` and shows it; it frees itself when it closes.
    static void Montrer(QWidget* parent);

    QLabel* Image1 = nullptr;
    // Closes the box when it runs out.
    QTimer* Minuterie = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;
};
