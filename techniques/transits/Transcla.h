// The chosen transits of a year as a table: up to five transiting bodies sampled four times a
// month, one row per pair (body, natal point) that makes one of the chosen aspects within an
// orb of the body's eight-day motion, and under it the bodies' longitudes; drawn on the screen
// and printed on one portrait page.
#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class QAction;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class TCanvas;
class TImage;

// Body numbers of the 10 transiting items, [0..9].
extern const int32_t CorpsTransitCla[10];

// A body's 48 samples of a year: days 1, 8, 15 and 22 of each month at 0 h UT.
struct TEchantillonsCorps {
    int32_t Corps = 0;
    std::array<double, 48> Longitude{};
    std::array<double, 48> Vitesse{};  // radians a day
};
std::vector<TEchantillonsCorps> EchantillonsAnnee(int32_t annee, const std::vector<int32_t>& corps);

// One row of the table: the pair and, per sample, the aspect index found (-1 none).
struct TLigneAspects {
    int32_t Corps = 0, Point = 0;
    std::array<int8_t, 48> Aspect{};
};
// Rows in the order body, then natal point (column 6 of the position table); a pair without any
// aspect in the year has none. The orb is the body's motion in 8 days, at least 1°.
std::vector<TLigneAspects> TableTransitsChoisis(const std::vector<TEchantillonsCorps>& echantillons,
                                                const std::vector<int32_t>& points,
                                                const std::vector<int32_t>& aspects);

class TFormTransitCla : public QWidget {
    Q_OBJECT
public:
    explicit TFormTransitCla(QWidget* parent = nullptr);

    void FormCreate();

    QWidget* Panel2 = nullptr;
    QListWidget* CheckListTransit = nullptr;
    QListWidget* CheckListRadix = nullptr;
    QListWidget* CheckListAspects = nullptr;
    QSpinBox* SpinEditAnnee = nullptr;
    QPushButton* ButtonCalcul = nullptr;
    QScrollArea* Defilement = nullptr;
    TImage* Image1 = nullptr;
    QAction* Imprimer = nullptr;
    QAction* Autrecalcul = nullptr;
    QAction* Fermer = nullptr;

    // Tests draw on a recording surface: while set, the screen drawing goes there.
    TCanvas* CanvasRemplace = nullptr;

    // The year's samples and table, kept with the window for the drawing and the print.
    std::vector<TEchantillonsCorps> Echantillons;
    std::vector<TLigneAspects> Lignes;
    int32_t Annee = 0;

    void ButtonCalculClick();
    void PositionsTransit();
    void Afficher(TCanvas& c, bool imprimante, int centre);
    void ImprimerClick();
    void AutreCalculClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
