/*
 * Shows the program folder's map pictures in two windows: a modal dialog sized to one region's
 * map, and an independent window with the planisphere stretched over the desktop. Each is built in
 * two steps: the constructor lays out the widgets, then FormCreate loads the picture and places
 * the window. A false return from FormCreate makes the registration lambdas at the end hand back a
 * null window. Both windows paint through TImageCarte and load through ChargerImageProgramme,
 * which shows its own error box.
 */
#include "data/Carte.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/Fenetres.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "platform/Image.h"


std::string NomFichierCarte(uint8_t numero)
{
    static const char* const noms[] = {"Afrique", "AmeriqueNord", "AmeriqueSud", "Asie",
                                       "Australie", "Europe", "Russie"};
    // The bound must follow the length of the table above: index 6 gives "Russie.jpg", while 7
    // would read past the end.
    if (numero >= 7)
        return {};
    return std::string(noms[numero]) + ".jpg";
}

void TImageCarte::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (Picture.isNull())
        return;
    if (Stretch && Picture.size() != size()) {
        // A resize or a replaced picture makes the copy stale; a plain repaint reuses it. The
        // cache key changes whenever the image's contents do, so no caller has to announce a new
        // Picture.
        if (reduite_.size() != size() || source_.cacheKey() != Picture.cacheKey()) {
            source_ = Picture;
            reduite_ = Picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        p.drawImage(0, 0, reduite_);
    } else {
        p.drawImage(0, 0, Picture);
    }
}

bool ChargerImageProgramme(const std::string& nom, QImage& image)
{
    std::string erreur;
    if (LireImageFichier(CheminFichier(nom), image, &erreur)) return true;
    AfficherMessage(TypeMessage::Erreur, erreur);
    return false;
}

namespace {

QRect GeometrieEcran()
{
    return EcranBureau();
}

}  // namespace

TFormCarte::TFormCarte(QWidget* parent, uint8_t numero) : QDialog(parent), numero_(numero)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint drops the default title bar buttons, so each one wanted is named;
    // minimise and maximise are left out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Régimes horaires"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Image1 = new TImageCarte(this);
    l->addWidget(Image1);
}

bool TFormCarte::FormCreate()
{
    const std::string nom = NomFichierCarte(numero_);
    // An index beyond the maps fails silently; a picture that cannot be read has already been
    // reported by the loader.
    if (nom.empty())
        return false;
    Image1->hide();
    if (!ChargerImageProgramme(nom, Image1->Picture))
        return false;
    // Centred across the screen, its bottom on the screen's bottom, frame included; a map larger
    // than the desktop is shown whole, reduced in proportion.
    const QRect ecran = GeometrieEcran();
    // For a 1920 x 1080 screen and an 800 x 600 map, the corner asked for is (560, 480).
    const auto placer = [this, &ecran](QSize taille) {
        PlacerDansBureau(this, QRect(QPoint((ecran.width() - taille.width()) / 2, ecran.height() - taille.height()),
                                     taille));
    };
    QSize taille = Image1->Picture.size();
    placer(taille);
    // A size other than the one asked for means that the window was cut to the desktop. The
    // picture is then fitted into what was granted: 2000 x 1000 in 1000 x 800 becomes 1000 x 500.
    // Its new height moves the top edge, hence the second placing.
    if (size() != taille) {
        Image1->Picture = Image1->Picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        taille = Image1->Picture.size();
        placer(taille);
    }
    Image1->setFixedSize(taille);
    setFixedSize(taille);
    Image1->show();
    return true;
}

TFormDomiscop::TFormDomiscop(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("    Planisphère et fuseaux horaires"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    Image1 = new TImageCarte(this);
    Image1->Stretch = true;
    // The stretch factor gives the picture all the height that the button's row leaves.
    l->addWidget(Image1, 1);
    auto* bas = new QHBoxLayout;
    BitBtnFermer = new QPushButton(QStringLiteral("Fermer"), this);
    bas->addStretch(1);
    bas->addWidget(BitBtnFermer);
    bas->addStretch(1);
    l->addLayout(bas);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QWidget::close);
}

TFormDomiscop::~TFormDomiscop()
{
}

bool TFormDomiscop::FormCreate()
{
    // The screen's size, less what the desktop's panels and the window's frame take, so that
    // "Fermer" stays on screen.
    PlacerDansBureau(this, GeometrieEcran());
    Image1->hide();
    if (!ChargerImageProgramme("Planisph.jpg", Image1->Picture)) {
        // With WA_DeleteOnClose, close() defers the deletion to the event loop, so the object
        // still exists on return and the caller must not delete it as well.
        close();
        return false;
    }
    Image1->show();
    show();
    return true;
}

// The window stays on top but a click on the map must still give it the keyboard (Escape closes
// it), even while the entry window that opened it is modal.
void TFormDomiscop::mousePressEvent(QMouseEvent* event)
{
    raise();
    activateWindow();
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void TFormDomiscop::keyPressEvent(QKeyEvent* event)
{
    if (ToucheAideOuFermeture(*this, event, "")) return;
    QWidget::keyPressEvent(event);
}

// The zone map is modal: the registry runs it, and frees it.
static const bool enregistrementCarte = EnregistrerFenetre("TFormCarte", [](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
    // The pointer form of any_cast gives null instead of throwing when nothing, or another type,
    // was handed over; region 0 is then shown.
    const auto* o = std::any_cast<TOuvertureCarte>(&ouverture);
    auto* fenetre = new TFormCarte(proprietaire, o ? o->region : uint8_t(0));
    if (fenetre->FormCreate()) return DialogueModal(fenetre);
    // The dialog was never closed, so WA_DeleteOnClose has not acted and it must be freed here.
    delete fenetre;
    return nullptr;
});
static const bool enregistrementDomiscop = EnregistrerFenetre("TFormDomiscop", [](QWidget* proprietaire) -> QWidget* {
    auto* fenetre = new TFormDomiscop(proprietaire);
    return fenetre->FormCreate() ? fenetre : nullptr;
});
