// Distances and angular separations of 21 chart points in one square table: below the diagonal
// the distance in ecliptic longitude (red and underlined within 1° of an aspect), above it the
// separation on the sphere from right ascension and declination.
#pragma once

#include <QWidget>

class QMenuBar;
class TCanvas;
class TImage;

class TFormParallele : public QWidget {
public:
    explicit TFormParallele(QWidget* parent = nullptr);
    ~TFormParallele() override;

    TImage* Image1 = nullptr;
    QMenuBar* Menu = nullptr;

    // Draws the table on a surface whose table starts at x0 and is `largeur` pixels wide.
    void Afficher(TCanvas& c, int x0, int largeur, bool papier);
    void Imprimer1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

