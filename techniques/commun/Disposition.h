// Where a technique window stands on the screen and how its picture shares it with its panel:
// every family places its windows alike, so that a picture sized to its window needs no scroll
// bar and loses no edge on any screen.
#pragma once

#include <QRect>

#include <functional>

class QWidget;
class TImage;

// Where the technique windows stand: the client rectangle of a window whose frame and title bar
// lie on the work area's edges, so that a picture sized to it needs no scroll bar and loses no edge.
QRect ZoneSousLaMarge(const QWidget* fenetre);

// Runs `placer` at each new size of the window (the user's, through the window manager), once the
// window has it: for a placement by coordinates that must follow the window's edges, as a panel
// aligned to an edge follows them.
void PlacerALaTaille(QWidget& fenetre, std::function<void()> placer);

// From now on, the picture takes its parent's whole room (the window's, or the cell a layout gives
// it) at each new size the parent receives, and `dessiner` draws it again at its new size from
// what the window's last action computed: a resize, like a paint, asks the library nothing. Called
// once the window has drawn its opening picture, at the size it gave the picture.
void ImageALaTailleDuParent(TImage& image, std::function<void()> dessiner);

// The window over that zone, the panel along its bottom and the image, with its picture,
// filling the rest. The panel stays along the bottom edge whatever size the user gives the
// window, which keeps the panel's row whole (no narrower than the row needs); the image follows
// the room above it where its owner draws it again at a new size (its OnResize), and otherwise
// keeps the picture drawn at the opening size, since a smaller picture would lose its edges.
void DisposerImageEtPanneau(QWidget& fenetre, TImage& image, QWidget& panneau);
