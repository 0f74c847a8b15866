// "Thème Azimutal": the sky of the chart moment unrolled into a rectangle, azimuth across the
// whole width and altitude up and down from a horizon line through the middle (sine scale): the
// ten bodies, the Ascendant-Descendant directions, the east and west points, the meridian, the
// signs along the top, and on request the ecliptic, the celestial equator and a body's daily
// course. North of the tropic the azimuth runs from the north through the east; in the tropics
// and the south from the south, so that the middle line is always the meridian's culmination side.
#pragma once

#include <QWidget>

#include <QRect>
#include <cstdint>
#include <vector>

class QAction;
class QButtonGroup;
class QFrame;
class QLineEdit;
class QMenuBar;
class QPushButton;
class TCanvas;
class TImage;

// Azimuth (radians, convention chosen by the latitude against the obliquity) and altitude of a
// point of hour angle H and declination delta.
void AzimutHauteurThemeAzimutal(double H, double delta, double latitude, double obliquite, double& azimut,
                                double& hauteur);

struct TCadreAzimut {
    int Gauche = 0, Droite = 0, Haut = 0, Bas = 0, Largeur = 0, Hauteur = 0, Y0 = 0, A = 0;
    double P = 1;  // pixels per degree of azimuth
};

class TFormAzimut : public QWidget {
public:
    explicit TFormAzimut(QWidget* parent = nullptr);
    ~TFormAzimut() override;

    TImage* Image1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button4 = nullptr, *Button5 = nullptr, *BitBtn1 = nullptr;
    QButtonGroup* RadioGroupPLanete = nullptr;
    QLineEdit* Edit1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction *Fermer1 = nullptr, *Imprimer1 = nullptr;

    double LatitudeAzimut = 0;
    TCadreAzimut Cadre;

    void Afficher(TCanvas& c, int largeurSurface, int hauteurSurface, bool imprimante);
    void DessinerEcliptique(TCanvas& c);
    void DessinerEquateur(TCanvas& c);
    void DessinerCourseplanete(int n);
    void Imprimer1Click();
    void Button1Click();
    void BitBtn1Click();
    void Button2Click();
    void Button4Click();
    void Button5Click();
    void Image1MouseDown(int x);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QPoint Point(double azimut, double hauteur) const;
    void TraitCoupe(TCanvas& c, QPoint a, QPoint b) const;
    // The bodies' dots and glyphs, drawn last, each glyph at the nearest place above its dot
    // where no line runs. A curve the user adds later is drawn under the glyphs' boxes, which
    // keep their places (`memesPlaces`).
    void DessinerCorps(TCanvas& c, bool imprimante, bool memesPlaces = false);
    void AzimutEtHauteurEcliptique(double lambda, double& z, double& h) const;
    void AzimutEtHauteurPointEquateur(double alpha, double& z, double& h) const;
    void AfficherEcran();
    double ramc = 0, sinEps = 0, cosEps = 1;
    float adSoleil = 0, declSoleil = 0;
    std::vector<QRect> PlacesGlyphesEcran;
};

