/*
 * Builds, shows and takes down the start-up picture. Montrer makes the box, has FormCreate load
 * and centre the picture, then shows it; showEvent starts the four-second timer and sets the box
 * listening to the whole application's events. The timer or the first press then closes the box,
 * which deletes it.
 */
#include "ImgLoadBox.h"
#include "platform/Bureau.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Terminaison.h"

TImgLoadBox::TImgLoadBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("ImgLoadBox");
    setWindowTitle("VESPRA VERSION 8.4");
    setModal(false);
    Minuterie = new QTimer(this);
    Minuterie->setSingleShot(true);
    Minuterie->setInterval(4000);
    connect(Minuterie, &QTimer::timeout, this, &QWidget::close);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignCenter);
    // A click on the picture closes the box as a click on the box does.
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    disposition->addWidget(Image1);
}

bool TImgLoadBox::FormCreate()
{
    if (!FichierProgrammeExiste("Vespra.jpg")) {
        AfficherMessage(TypeMessage::Avertissement, "Le fichier Vespra.jpg est manquant");
        DemanderTerminaison();
        return false;
    }
    QPixmap image;
    if (!image.load(QString::fromStdString(CheminFichier("Vespra.JPG")))) {
        AfficherMessage(TypeMessage::Erreur,
                        "Impossible de lire l'image " + CheminFichier("Vespra.JPG"));
        return false;
    }
    Image1->setPixmap(image);
    // The size is set before the move because the centring reads rect(): on a 1920 x 1080 screen
    // at 0, 0 a 600 x 400 picture goes to (959 - 299, 539 - 199) = (660, 340).
    setFixedSize(image.size());
    {
        const QRect zone = EcranBureau();
        move(zone.center() - rect().center());
    }
    return true;
}

TImgLoadBox::~TImgLoadBox() { qApp->removeEventFilter(this); }

void TImgLoadBox::Montrer(QWidget* parent)
{
    auto* boite = new TImgLoadBox(parent);
    boite->setAttribute(Qt::WA_DeleteOnClose);
    if (!boite->FormCreate()) {
        // A box that was not shown gets no close to free it.
        delete boite;
        return;
    }
    boite->show();
}

void TImgLoadBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    qApp->installEventFilter(this);
    Minuterie->start();
}

// Any click or key of the program closes the box, and still does what it does.
bool TImgLoadBox::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:
        // The filter goes first, so that a second press before the close is not handled again.
        qApp->removeEventFilter(this);
        Minuterie->stop();
        // The close waits for the next turn of the event loop, once the press has gone on to its
        // target.
        QTimer::singleShot(0, this, &QWidget::close);
        break;
    default:
        break;
    }
    return false;
}
