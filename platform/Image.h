// The image control of the windows: a widget that owns its picture, lets the drawing routines
// paint on it through a canvas, and repaints itself from it. Clicks, double clicks and mouse
// moves are handed to the window through callbacks, with the point in picture coordinates.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "platform/Canvas.h"

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    ~TImage() override;

    // The surface on the picture. Drawing does not repaint the widget by itself: call update()
    // (or show it) once the drawing is done.
    TCanvas& Canvas() { return *canevas; }
    QImage& Picture() { return image; }
    const QImage& Picture() const { return image; }

    // Sets the control's size; the picture follows it (its contents are kept where they still
    // fit, the rest is white).
    void SetSize(int largeur, int hauteur);
    void SetWidth(int largeur) { SetSize(largeur, height()); }
    void SetHeight(int hauteur) { SetSize(width(), hauteur); }

    std::function<void()> OnClick;
    // After the picture has followed a change of the widget's size (the old drawing is kept,
    // cropped or padded with white), so that an owner can draw again at the new size.
    std::function<void()> OnResize;
    std::function<void()> OnDblClick;
    std::function<void(int x, int y)> OnMouseMove;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void AjusterImage(int largeur, int hauteur);
    QImage image;
    std::unique_ptr<TCanvasImage> canevas;
};

// Reads a picture file (`chemin`, a full path) whole. False, with "Impossible de lire l'image
// <chemin> : <cause>" in `erreur`, the cause in French (a missing file, a format the program
// does not read, damaged data): the one place a picture's read error becomes a box's text.
bool LireImageFichier(const std::string& chemin, QImage& image, std::string* erreur);
