/*
 * Paints a push button from the outside in, without the base class's painting: an optional
 * one-pixel frame, a raised or sunken edge, then colour and caption in the rectangle left over.
 * The setters store state and request a repaint; focus changes go through one of them.
 */
#include "app/BtnClr.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include "platform/Couleurs.h"

TBtnClr::TBtnClr(QWidget* parent) : QPushButton(parent) {}

TBtnClr::TBtnClr(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void TBtnClr::SetColor(TColor couleur)
{
    if (couleur == FColor) return;
    FColor = couleur;
    update();
}

void TBtnClr::SetButtonStyle(bool defaut)
{
    if (defaut == FIsFocused) return;
    FIsFocused = defaut;
    update();
}

void TBtnClr::changeEvent(QEvent* e)
{
    QPushButton::changeEvent(e);
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange) update();
}

void TBtnClr::focusInEvent(QFocusEvent* e)
{
    QPushButton::focusInEvent(e);
    SetButtonStyle(true);
}

void TBtnClr::focusOutEvent(QFocusEvent* e)
{
    QPushButton::focusOutEvent(e);
    // A default button keeps its frame after losing focus.
    SetButtonStyle(isDefault());
}

void TBtnClr::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool enfonce = isDown();
    const bool focus = hasFocus();
    const bool defaut = FIsFocused || isDefault();
    QRect r = rect();

    if (defaut || focus) {
        p.setPen(CouleurVersQColor(clWindowFrame));
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the -1.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (enfonce) {
        p.setPen(CouleurVersQColor(clBtnShadow));
        p.setBrush(CouleurVersQColor(clBtnFace));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
        // The shift makes the fill cover the right and bottom shadow lines: unframed at 80 by 24,
        // it spans x 2 to 79.
        r.translate(1, 1);
    } else {
        QPalette pal = palette();
        if (!isEnabled()) pal.setCurrentColorGroup(QPalette::Disabled);
        qDrawWinButton(&p, r, pal, false, nullptr);
        r.adjust(2, 2, -2, -2);
    }

    // A disabled swatch still shows its colour: only the frame says it is inactive.
    p.fillRect(r, CouleurVersQColor(FColor));
    // The Active group keeps a disabled button's caption from greying.
    p.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());

    if (defaut && focus) {
        QStyleOptionFocusRect o;
        o.initFrom(this);
        // Measured from the whole widget, so it stays put while pressed.
        o.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
    }
}
