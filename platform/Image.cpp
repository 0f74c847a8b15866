/*
 * Reads picture files, wording failures in French, and implements a widget that shows its own
 * QImage. Drawing goes through the canvas into that picture, and paintEvent copies it to the
 * screen unscaled from the top left corner. AjusterImage keeps picture and widget the same size,
 * whether the change comes from SetSize or from a layout.
 */
#include "platform/Image.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <system_error>

#include "core/Fichiers.h"

bool LireImageFichier(const std::string& chemin, QImage& image, std::string* erreur)
{
    const QString nom = QString::fromStdString(chemin);
    QImageReader lecteur(nom);
    // Overwrites the caller's picture even on failure, leaving it null.
    image = lecteur.read();
    if (!image.isNull()) return true;
    if (!erreur) return false;
    std::string cause;
    switch (lecteur.error()) {
    case QImageReader::FileNotFoundError:
        cause = TexteErreurFichier(std::make_error_code(std::errc::no_such_file_or_directory));
        break;
    case QImageReader::DeviceError:
        // The file is there but cannot be opened: most often a right the user lacks.
        cause = QFileInfo(nom).isReadable() ? TexteErreurFichier(std::make_error_code(std::errc::io_error))
                                            : TexteErreurFichier(std::make_error_code(std::errc::permission_denied));
        break;
    case QImageReader::UnsupportedFormatError: cause = "format d'image non reconnu"; break;
    case QImageReader::InvalidDataError: cause = "image endommagée"; break;
    default: cause = "image illisible"; break;
    }
    *erreur = "Impossible de lire l'image " + chemin + " : " + cause;
    return false;
}

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    image = QImage(1, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    canevas = std::make_unique<TCanvasImage>(&image);
    setMouseTracking(true);
    // Qt no longer erases the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TImage::~TImage() = default;

void TImage::AjusterImage(int largeur, int hauteur)
{
    // A QImage with a zero side is null and can't be painted on: 200 x 0 becomes 200 x 1.
    largeur = std::max(largeur, 1);
    hauteur = std::max(hauteur, 1);
    if (image.width() == largeur && image.height() == hauteur) return;
    QImage nouvelle(largeur, hauteur, QImage::Format_RGB32);
    nouvelle.fill(Qt::white);
    {
        // The block ends the painter before the swap, while its target is still in place.
        QPainter p(&nouvelle);
        p.drawImage(0, 0, image);
    }
    image.swap(nouvelle);
    // The canvas keeps a pointer to the picture, which is the same object after the swap.
}

void TImage::SetSize(int largeur, int hauteur)
{
    resize(largeur, hauteur);
    // Qt holds back the resize event of a hidden widget until it is shown, so the picture is
    // adjusted at once. If the event has already run, this call finds equal sizes and returns.
    AjusterImage(largeur, hauteur);
}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, image);
}

void TImage::resizeEvent(QResizeEvent* e)
{
    AjusterImage(width(), height());
    if (OnResize && e->size() != e->oldSize()) OnResize();
}

void TImage::mouseReleaseEvent(QMouseEvent* e)
{
    // A release outside the widget cancels the click. A double click also ends with a release, so
    // OnClick runs before and after OnDblClick.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick) OnClick();
}

void TImage::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && OnDblClick) OnDblClick();
}

void TImage::mouseMoveEvent(QMouseEvent* e)
{
    // While a button is held, the point can lie outside the picture, even at negative coordinates.
    if (OnMouseMove) OnMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
}
