// The degree texts: a table of the 360 degrees of the ecliptic gives each degree a few lines of
// text, and two windows list, for seventeen points of the active chart, the texts of the degrees
// they occupy. "janduz.txt" holds records of three lines, "degsymb.txt" of four; the Janduz
// window shows them in a memo, the symbolic one (symbol.h) in a list.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QMenuBar;
class QPlainTextEdit;

// One record of a degree file: its degree (1 to 360, the number on its last line) and its texts,
// each the rest of its line after the number, separating blank included. The last text is " *"
// when the record has one text fewer.
struct TFicheDegre {
    int Degre = 0;
    std::vector<std::string> Textes;
};

// A point of the chart as the degree windows list it: its name and its longitude in radians,
// in [0, 2 pi), as the chart holds it, so that the degree and the longitude shown agree.
struct TPointDegre {
    std::string Nom;
    double Longitude = 0;
};

// The records of a degree file's lines, `lignesParFiche` lines each. Blank lines are skipped
// as blanks before a number are. False, with a French cause naming `nomFichier` and the line in
// `erreur`, when a line does not start with a degree from 1 to 360 or the last record is cut
// short.
bool LireFichesDegres(const std::vector<std::string>& lignes, int lignesParFiche,
                      const std::string& nomFichier, std::vector<TFicheDegre>& fiches,
                      std::string* erreur);

// The lines shown: for each record in file order, each point of that degree not yet shown, in
// point order: "<name> à <longitude> : Degré <n>", then every text indented by three blanks
// except a last text " *".
std::vector<std::string> LignesDegres(const std::vector<TFicheDegre>& fiches,
                                      const std::vector<TPointDegre>& points);

// The seventeen points of the current chart (column 1 of Positions): the ten planets, the
// North and South Nodes, Ascendant, Descendant, MC, IC and Part of Fortune. A point whose
// ephemeris is missing is left out.
std::vector<TPointDegre> PointsDegresTheme();

// The lines of the current chart from a degree file of the program folder. False, after a
// French error box naming the file (and the line), when it is missing or malformed.
bool LignesDegresTheme(const std::string& nomFichier, int lignesParFiche,
                       std::vector<std::string>& lignes);

// What both degree windows share: the list of the current chart from their file, the whole
// screen, a menu "Fermer" and "Imprimer" (running `imprimer`), freed when closed. False, the
// window to be deleted, when the file is missing or malformed.
bool PreparerFenetreDegres(QWidget& fenetre, const std::string& nomFichier, int lignesParFiche,
                           std::vector<std::string>& lignes, QMenuBar*& menu,
                           std::function<void()> imprimer);
// The list control in place under the menu, then the window shown over the whole screen.
void MontrerFenetreDegres(QWidget& fenetre, QWidget* liste);

class TFormJanduz : public QWidget {
public:
    explicit TFormJanduz(QWidget* parent = nullptr);
    ~TFormJanduz() override;

    QMenuBar* Menu = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    void Imprimer1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

