// The assessment windows whose picture follows their size (the humanist wheel, the Boehrer
// diagram), opened from one client's chart window B as a user opens them, then left while another
// client's chart window C becomes the active one, then resized as a user drags them: each picture
// is then, pixel for pixel, the one a window freshly opened on B's chart shows at that size.
#pragma once

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <string>

#include "app/AffSmpl.h"
#include "app/Main.h"
#include "platform/Image.h"
#include "tests/support/CommandesMenuEssai.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/ImageEncree.h"
#include "tests/support/ThemeEssai.h"

// A window of the family, the menu item that opens it and the picture it draws its chart on.
struct TCasBilanRedimensionne {
    const char* classe;
    const char* commande;
    TImage* (*image)(QWidget&);
};

class BilansRedimensionnes : public TFenetresEssai {
protected:
    BilansRedimensionnes() : TFenetresEssai("bilans-redimensionnes") {}

    void SetUp() override
    {
        TFenetresEssai::SetUp();
        if (HasFatalFailure()) return;
        b = TFormAffSmpl::SousFenetre(ActiverThemeEssai(*f, FicheLyon1985(), true, depart));
        c = TFormAffSmpl::SousFenetre(ActiverThemeEssai(*f, FicheTestParis2000(), false, depart));
        ASSERT_TRUE(b && c);
    }

    void Activer(QMdiSubWindow* s)
    {
        f->ZoneMdi()->setActiveSubWindow(s);
        TournerBoucleEssai();
    }

    // The window the case's menu item opens on B's chart, B made the active chart window first.
    QWidget* OuvrirSurB(const TCasBilanRedimensionne& cas)
    {
        Activer(b);
        QWidget* w = FenetreOuverteParClasse(cas.classe, [&] {
            EXPECT_TRUE(CliquerCommandeMenuEssai(f->menuBar(), cas.commande)) << cas.commande;
            TournerBoucleEssai();
        });
        EffacerMessagesEnregistres();
        return w;
    }

    // The picture a fresh window on B's chart shows at `taille` (opened at its own size, resized
    // only when that differs).
    QImage ImageFraiche(const TCasBilanRedimensionne& cas, QSize taille)
    {
        QPointer<QWidget> neuve = OuvrirSurB(cas);
        if (!neuve) return QImage();
        if (neuve->size() != taille) {
            neuve->resize(taille);
            TournerBoucleEssai();
        }
        const QImage i = cas.image(*neuve)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        neuve->close();
        TournerBoucleEssai();
        return i;
    }

    // The case's window opened on B, C made active, then resized smaller, larger, and back to the
    // size a fresh window opens at (which needs no resize: there the reference is the picture a
    // window draws as it opens); after each, its picture against a fresh window's.
    void ComparerApresRedimension(const TCasBilanRedimensionne& cas)
    {
        QPointer<QWidget> w = OuvrirSurB(cas);
        ASSERT_TRUE(w);
        const QSize ouverture = w->size();
        Activer(c);
        ASSERT_EQ(f->ZoneMdi()->activeSubWindow(), c.data());
        for (const QSize taille : {QSize(760, 560), QSize(1200, 700), ouverture}) {
            SCOPED_TRACE(std::to_string(taille.width()) + " x " + std::to_string(taille.height()));
            w->resize(taille);
            TournerBoucleEssai();
            ASSERT_TRUE(w);
            ASSERT_EQ(w->size(), taille);
            TImage* image = cas.image(*w);
            // The picture takes the window's room down to its right and bottom edges.
            EXPECT_EQ(image->geometry().right(), taille.width() - 1);
            EXPECT_EQ(image->geometry().bottom(), taille.height() - 1);
            EXPECT_EQ(image->Picture().size(), image->size());
            const QImage vue = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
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
};
