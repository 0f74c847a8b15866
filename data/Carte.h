// The pictures of legal time: the zone map of one world region (TFormCarte, modal, opened from
// the entry window's "Cartes" list) and the world planisphere of time zones (TFormDomiscop, opened
// from the entry window and from the main window's "Planisphère").
#pragma once

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <string>

class QPushButton;

// The picture file of a map index ("Europe.jpg" for 5); empty beyond the seven maps.
std::string NomFichierCarte(uint8_t numero);

// A picture that fills its widget, stretched or at its own size. Stretched, it is resized once
// per widget size by averaging its pixels, so that no one-pixel stroke of the map (the bar of a
// "+1" of the zone scale) is lost.
class TImageCarte : public QWidget {
public:
    explicit TImageCarte(QWidget* parent = nullptr) : QWidget(parent) {}
    QImage Picture;
    bool Stretch = false;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage source_;   // the picture the resized copy was made from
    QImage reduite_;  // that picture at the widget's size
};

// Loads a picture of the program folder; on failure shows the French error naming the file and
// returns false.
bool ChargerImageProgramme(const std::string& nom, QImage& image);

// What the entry window hands the zone map it opens: the region chosen, as the index of its
// "Cartes" list (0 Afrique .. 6 Russie).
struct TOuvertureCarte {
    uint8_t region = 0;
};

class TFormCarte : public QDialog {
    Q_OBJECT
public:
    // `numero`: the region its opener chose; through the registry, the TOuvertureCarte its opener
    // hands.
    explicit TFormCarte(QWidget* parent = nullptr, uint8_t numero = 0);
    TImageCarte* Image1 = nullptr;
    // Loads the map of its region and places the window (as wide and high as the picture,
    // centred across the screen, its bottom on the screen's bottom). False when the picture
    // cannot be loaded.
    bool FormCreate();

private:
    uint8_t numero_;
};

class TFormDomiscop;

class TFormDomiscop : public QWidget {
    Q_OBJECT
public:
    explicit TFormDomiscop(QWidget* parent = nullptr);
    ~TFormDomiscop() override;
    TImageCarte* Image1 = nullptr;
    QPushButton* BitBtnFermer = nullptr;
    // Screen-sized, the planisphere stretched over it; shown (not modal). False, and the window
    // closed, when the picture cannot be loaded.
    bool FormCreate();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
