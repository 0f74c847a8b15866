// "Ephémérides graphiques (2)": a year of the major aspects between 33 pairs of planets drawn as
// horizontal bands, the year running from left to right, each band coloured wherever its pair is
// within the orb of an aspect (the colour telling the aspect and how close it is) and the
// aspect's glyph where it is exact. It works on the sky alone and needs no chart.
#pragma once

#include <QWidget>

#include <vector>

class QFrame;
class QPushButton;
class QScrollArea;
class QSpinBox;
class TImage;
class TKStringGrid;

class TFormEphemGraph2 : public QWidget {
    Q_OBJECT
public:
    explicit TFormEphemGraph2(QWidget* parent = nullptr);
    ~TFormEphemGraph2() override;

    TImage* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QSpinBox* SpinEditAnnee = nullptr;
    QPushButton* BtnCalculer = nullptr;
    QPushButton* BtnCopier = nullptr;
    TKStringGrid* GridOrbes = nullptr;

    void BtnCalculerClick();
    void BtnCopierClick();

    // An exact-aspect glyph as drawn: its band, aspect index, x of its instant, the instant (UT).
    struct TMarque {
        int bande, aspect, x;
        double jd;
    };
    const std::vector<TMarque>& Marques() const { return marques; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Copier(int hauteur);
    QScrollArea* defilement = nullptr;
    int x0 = 0, W = 0, k = 0, Hc = 0, h = 0;
    double P = 0;
    std::vector<TMarque> marques;
};

