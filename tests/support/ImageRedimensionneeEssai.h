// A window whose picture follows its size, opened from one client's chart window B as a user
// opens it (and, where its picture shows what a press computes, pressed as a user presses it),
// then left while another client's chart window C becomes the active one, then resized as a user
// drags it: each picture is then drawn again for its new room, pixel for pixel the one a window
// freshly opened (and pressed alike) on B's chart shows at that size, and neither the resize nor
// the paint asked the library anything.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "app/AffSmpl.h"
#include "app/Main.h"
#include "core/Ephemeride.h"
#include "platform/Image.h"
#include "tests/support/CommandesMenuEssai.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/ImageEncree.h"
#include "tests/support/MessagesEssai.h"
#include "tests/support/ThemeEssai.h"

// A window, the menu item that opens it, the picture it draws its chart on, what a user does in
// it once it opened (nothing when null), and a second picture the gesture shows over the first
// (none when null), compared alike.
struct TCasImageRedimensionnee {
    const char* classe;
    const char* commande;
    TImage* (*image)(QWidget&);
    void (*geste)(QWidget&) = nullptr;
    TImage* (*seconde)(QWidget&) = nullptr;
};

class TImageRedimensionneeEssai : public TFenetresEssai {
protected:
    explicit TImageRedimensionneeEssai(std::string nom) : TFenetresEssai(std::move(nom)) {}

    void SetUp() override
    {
        TFenetresEssai::SetUp();
        if (HasFatalFailure()) return;
        b = TFormAffSmpl::SousFenetre(ActiverThemeEssai(*f, FicheLyon1985(), true, depart));
        c = TFormAffSmpl::SousFenetre(ActiverThemeEssai(*f, FicheTestParis2000(), false, depart));
        ASSERT_TRUE(b && c);
    }
    void TearDown() override
    {
        EssaiDemandeBibliotheque = nullptr;
        TFenetresEssai::TearDown();
    }

    void Activer(QMdiSubWindow* s)
    {
        f->ZoneMdi()->setActiveSubWindow(s);
        TournerBoucleEssai();
    }

    // The window the case's menu item opens on B's chart, B made the active chart window first,
    // then the case's gesture made in it.
    QWidget* OuvrirSurB(const TCasImageRedimensionnee& cas)
    {
        Activer(b);
        QPointer<QWidget> w = FenetreDeLaCommandeMenu(f->menuBar(), cas.commande, cas.classe);
        if (w && cas.geste) {
            cas.geste(*w);
            TournerBoucleEssai();
        }
        EXPECT_EQ(TextesErreurs(), std::vector<std::string>{}) << cas.classe;
        EffacerMessagesEnregistres();
        return w;
    }

    // The case's picture as the screen shows it, the second one, when there is one, under it.
    static QImage Vue(const TCasImageRedimensionnee& cas, QWidget& w)
    {
        const QImage vue = cas.image(w)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (!cas.seconde) return vue;
        TImage* seconde = cas.seconde(w);
        EXPECT_TRUE(seconde->isVisible()) << "the second picture is hidden";
        const QImage autre = seconde->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage deux(std::max(vue.width(), autre.width()), vue.height() + autre.height(), QImage::Format_RGB32);
        deux.fill(Qt::black);
        QPainter p(&deux);
        p.drawImage(0, 0, vue);
        p.drawImage(0, vue.height(), autre);
        return deux;
    }

    // The window resized as a window manager resizes it, its new size reaching it through the
    // event loop, and its picture as the screen then shows it; the library's requests meanwhile
    // counted into `demandes`.
    static QImage Redimensionner(const TCasImageRedimensionnee& cas, QWidget& w, QSize taille, int64_t& demandes)
    {
        demandes_ = 0;
        EssaiDemandeBibliotheque = [] { ++demandes_; };
        w.resize(taille);
        TournerBoucleEssai();
        const QImage vue = Vue(cas, w);
        EssaiDemandeBibliotheque = nullptr;
        demandes = demandes_;
        return vue;
    }

    // The picture a fresh window on B's chart shows at `taille` (opened at its own size, resized
    // only when that differs).
    QImage ImageFraiche(const TCasImageRedimensionnee& cas, QSize taille)
    {
        QPointer<QWidget> neuve = OuvrirSurB(cas);
        if (!neuve) return QImage();
        if (neuve->size() != taille) {
            neuve->resize(taille);
            TournerBoucleEssai();
        }
        const QImage i = neuve ? Vue(cas, *neuve) : QImage();
        if (neuve) neuve->close();
        TournerBoucleEssai();
        return i;
    }

    // Whether the picture reaches down to the window's bottom edge, or to the top of a panel that
    // runs along that edge under it.
    static bool JusquAuBas(const QWidget& w, const QWidget& image, const QRect& dansFenetre)
    {
        if (dansFenetre.bottom() == w.height() - 1) return true;
        for (const QWidget* p : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (p == &image || !p->isVisible() || p->isWindow()) continue;
            const QRect r = p->geometry();
            if (r.top() == dansFenetre.bottom() + 1 && r.bottom() == w.height() - 1) return true;
        }
        return false;
    }

    // What a window that does not draw again shows at `taille`: its picture kept, cut at the new
    // edges or padded with white.
    static QImage GardeeSansRedessin(const QImage& avant, QSize taille)
    {
        QImage i(taille, QImage::Format_RGB32);
        i.fill(Qt::white);
        QPainter p(&i);
        p.drawImage(0, 0, avant);
        return i;
    }

    // The case's window opened on B, C made active, then resized smaller, larger, and back to the
    // size a fresh window opens at (which needs no resize: there the reference is the picture a
    // window draws as it opens); after each, its picture against a fresh window's.
    void ComparerApresRedimension(const TCasImageRedimensionnee& cas)
    {
        SCOPED_TRACE(cas.classe);
        QPointer<QWidget> w = OuvrirSurB(cas);
        ASSERT_TRUE(w);
        const QSize ouverture = w->size();
        Activer(c);
        ASSERT_EQ(f->ZoneMdi()->activeSubWindow(), c.data());
        for (const QSize voulue : {QSize(760, 560), QSize(1200, 700), ouverture}) {
            const QSize taille = voulue.expandedTo(w->minimumSize());
            SCOPED_TRACE(std::to_string(taille.width()) + " x " + std::to_string(taille.height()));
            const QImage avant = Vue(cas, *w);
            int64_t demandes = 0;
            const QImage vue = Redimensionner(cas, *w, taille, demandes);
            ASSERT_TRUE(w);
            ASSERT_EQ(w->size(), taille);
            EXPECT_EQ(demandes, 0) << "the resize or the paint asked the library";
            TImage* image = cas.image(*w);
            // The picture takes the window's room to its right edge, inside the window, and
            // shows a drawing made for its new size.
            const QRect dansFenetre(image->mapTo(w.data(), QPoint(0, 0)), image->size());
            EXPECT_TRUE(w->rect().contains(dansFenetre)) << "the picture runs past the window";
            EXPECT_EQ(dansFenetre.right(), taille.width() - 1);
            EXPECT_TRUE(JusquAuBas(*w, *image, dansFenetre)) << "the picture stops short of the window's bottom";
            EXPECT_EQ(image->Picture().size(), image->size());
            EXPECT_FALSE(vue == GardeeSansRedessin(avant, vue.size())) << "the picture was not drawn again";
            const QImage attendue = ImageFraiche(cas, taille);
            ASSERT_FALSE(attendue.isNull());
            EXPECT_TRUE(ImageEncree(attendue)) << "a fresh window's picture is blank";
            EXPECT_EQ(vue.size(), attendue.size());
            EXPECT_TRUE(vue == attendue);
            Activer(c);
        }
        w->close();
        TournerBoucleEssai();
    }

    QPointer<QMdiSubWindow> b, c;

private:
    inline static int64_t demandes_ = 0;
};
