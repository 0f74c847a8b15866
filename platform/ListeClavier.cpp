/*
 * Runs one callback for a list's current item, from mouse or keyboard. An event filter notes
 * whether a key is down, and the row-change signal runs the callback while that note stands; Enter
 * and clicks run it directly.
 */
#include "platform/ListeClavier.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>

namespace {

// Tells apart a current item moved by a key of the user from one set by the program: the flag
// holds from a key press to its release.
class TToucheListe : public QObject {
public:
    TToucheListe(QListWidget& liste, std::function<void()> ouvrir)
        : QObject(&liste), liste_(liste), ouvrir_(std::move(ouvrir))
    {
        liste.installEventFilter(this);
        // Mouse presses reach an item view through its viewport, so the filter sits there too to
        // see them.
        liste.viewport()->installEventFilter(this);
        connect(&liste, &QListWidget::itemClicked, this, [this] { ouvrir_(); });
        connect(&liste, &QListWidget::currentRowChanged, this, [this](int ligne) {
            if (parClavier_ && ligne >= 0) ouvrir_();
        });
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            if (objet != &liste_) break;
            const int touche = static_cast<QKeyEvent*>(e)->key();
            if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
                if (liste_.currentItem()) ouvrir_();
                return true;
            }
            // Raised before the list handles the key: the filter returns false, the list then
            // moves its current row, and the signal finds the flag set.
            parClavier_ = true;
            break;
        }
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::FocusOut:
            parClavier_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QListWidget& liste_;
    std::function<void()> ouvrir_;
    bool parClavier_ = false;
};

}  // namespace

void OuvrirAuClicEtAuClavier(QListWidget& liste, std::function<void()> ouvrir)
{
    // The list is the helper's QObject parent and deletes it.
    new TToucheListe(liste, std::move(ouvrir));
}
