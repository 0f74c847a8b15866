// The slide show: the records of one chart file of the program folder, one full-screen chart at
// a time, each drawn as a wheel with its complete aspect table (aspects, parallels and
// contra-parallels) and a declination scale beside it.
//
// Every step replaces FicheCourante and the computed chart: after the slide show the current
// record is the last one shown. A file that cannot be read, or holds no record, is refused with
// an error box naming it, and what was shown stays.
#pragma once

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

#include "core/GardeTheme.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TBtnClr;
class TCanvas;
class TImage;

class TFormDiaporama;
// The window created last (null once it has closed).

// The complete aspect table of the current chart: a 16 x 16 grid whose lower-left triangle holds
// the first aspect found between each pair, with its chord on the wheel, and whose upper-right
// triangle holds the parallels ("Õ") and contra-parallels ("Ö") within 1.5 degrees; and the
// chords of the South Node's aspects to the planets.
void AspectsComplets(TCanvas& canvas, int X, int Y, float depart, int taillePolice, uint8_t colonne1,
                     uint8_t colonne2, int gauche, int bas, int R);

class TFormDiaporama : public QWidget {
    Q_OBJECT
public:
    explicit TFormDiaporama(QWidget* parent = nullptr);
    ~TFormDiaporama() override;

    // Handlers, public so that tests can drive them as the events would.
    void BtnOuvrirClick();
    // Opens a chart file of the program folder by name, as a double click in the list does.
    void ChoisirFichier(const QString& nom);
    void BtnSuivantClick();
    void BtnPrecedentClick();

    void RaFraichir();
    void Dessinedeclinaisons();

    QWidget* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    TImage* ImageDeclin = nullptr;
    QPushButton* BtnOuvrir = nullptr;
    QListWidget* FileListBox1 = nullptr;
    QLineEdit* LabEditFichier = nullptr;
    QLineEdit* LabEditTaille = nullptr;
    QLineEdit* LabEditNum = nullptr;
    TBtnClr* BtnPrecedent = nullptr;
    TBtnClr* BtnSuivant = nullptr;

    // Tests draw on recording surfaces instead of the pictures.
    TCanvas* CanvasRemplace = nullptr;
    TCanvas* CanvasDeclinRemplace = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Loads record n (1-based) of the file into FicheCourante and computes it; false, with an
    // error box naming the file, when the file cannot give that record (nothing changes then).
    bool LireFiche(const std::string& chemin, int n, int* nombre = nullptr);
    // Record n read and its chart computed into the tables. False, with one box saying why, when
    // the record cannot be read or the library cannot compute its chart (a damaged ephemeris
    // file): the tables are then as they were and nothing is drawn from it.
    bool LireEtCalculerFiche(const std::string& chemin, int n, int* nombre = nullptr);
    // The file's record `numero` read, computed and shown, the number with it; false, after its
    // box, when it cannot be.
    bool OuvrirFichier(int numero);
    void Calculer();
    // The picture drawn again for its new size from the chart shown.
    void RedessinerDiaporama();

    // The chart shown, as its step computed it: the shared tables hold it only until another
    // window computes, and the picture is drawn again from it at each new size.
    std::optional<TEtatTheme> ThemeMontre;
    std::string Chemin;
    int Nombre = 0;
    int Numero = 0;
    int CX = 0, CY = 0, RayonCopie = 0;
};
