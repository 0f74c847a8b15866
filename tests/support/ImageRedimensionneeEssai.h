// The windows whose picture follows their size, opened from one client's chart window B as a user
// opens them (its menu item), then left while another client's chart window C becomes the active
// one, then resized as a user drags them: each picture is then, pixel for pixel, the one a window
// freshly opened on B's chart shows at that size, and neither the resize nor the paint asks the
// library anything (the picture is drawn again from what the window's last action computed).
// The program's clock stands still meanwhile: a window opening on the present moment opens on the
// same one as the fresh window beside it.
#pragma once

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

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
#include "tests/support/HorlogeFixe.h"
#include "tests/support/ImageEncree.h"
#include "tests/support/ThemeEssai.h"

// A window, the menu item that opens it, the picture it draws its chart on, when the window keeps
// one along its bottom edge the panel under the picture (else the picture runs down to the
// window's bottom edge) and, for a picture a click shows, that click given once the window opened.
struct TCasImageRedimensionnee {
    const char* classe;
    const char* commande;
    TImage* (*image)(QWidget&);
    QWidget* (*panneau)(QWidget&) = nullptr;
    void (*montrer)(QWidget&) = nullptr;
};

// Counts the library's requests while it lives.
class TDemandesBibliothequeComptees {
public:
    TDemandesBibliothequeComptees()
    {
        compte_ = &nombre;
        EssaiDemandeBibliotheque = [] { ++*compte_; };
    }
    ~TDemandesBibliothequeComptees()
    {
        EssaiDemandeBibliotheque = nullptr;
        compte_ = nullptr;
    }
    TDemandesBibliothequeComptees(const TDemandesBibliothequeComptees&) = delete;
    TDemandesBibliothequeComptees& operator=(const TDemandesBibliothequeComptees&) = delete;

    int64_t nombre = 0;

private:
    static inline int64_t* compte_ = nullptr;
};

class TImageRedimensionneeEssai : public TFenetresEssai {
protected:
    explicit TImageRedimensionneeEssai(std::string dossier) : TFenetresEssai(std::move(dossier)) {}

    void SetUp() override
    {
        TFenetresEssai::SetUp();
        if (HasFatalFailure()) return;
        FixerHorloge(QDateTime(QDate(2026, 3, 10), QTime(10, 30), QTimeZone(3600)));
        b = TFormAffSmpl::SousFenetre(ActiverThemeEssai(*f, FicheLyon1985(), true, depart));
        c = TFormAffSmpl::SousFenetre(ActiverThemeEssai(*f, FicheTestParis2000(), false, depart));
        ASSERT_TRUE(b && c);
    }

    void TearDown() override
    {
        InstallerHorloge(nullptr);
        TFenetresEssai::TearDown();
    }

    void Activer(QMdiSubWindow* s)
    {
        f->ZoneMdi()->setActiveSubWindow(s);
        TournerBoucleEssai();
    }

    // The window the case's menu item opens on B's chart, B made the active chart window first.
    QWidget* OuvrirSurB(const TCasImageRedimensionnee& cas)
    {
        Activer(b);
        QWidget* w = FenetreOuverteParClasse(cas.classe, [&] {
            EXPECT_TRUE(CliquerCommandeMenuEssai(f->menuBar(), cas.commande)) << cas.commande;
            TournerBoucleEssai();
        });
        if (w && cas.montrer) {
            cas.montrer(*w);
            TournerBoucleEssai();
        }
        EffacerMessagesEnregistres();
        return w;
    }

    static QImage Vue(const TCasImageRedimensionnee& cas, QWidget& w)
    {
        return cas.image(w)->grab().toImage().convertToFormat(QImage::Format_RGB32);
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
        if (!neuve) return QImage();
        const QImage i = Vue(cas, *neuve);
        neuve->close();
        TournerBoucleEssai();
        return i;
    }

    // The case's window opened on B, C made active, then resized smaller, larger, and back to the
    // size a fresh window opens at (which needs no resize: there the reference is the picture a
    // window draws as it opens); after each, its picture against a fresh window's. A size below
    // the least the window accepts is the least it takes, as a window manager gives it.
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
            QImage vue;
            {
                const TDemandesBibliothequeComptees demandes;
                w->resize(taille);
                TournerBoucleEssai();
                ASSERT_TRUE(w);
                vue = Vue(cas, *w);
                EXPECT_EQ(demandes.nombre, 0) << "the resize or the paint asked the library";
            }
            ASSERT_EQ(w->size(), taille);
            TImage* image = cas.image(*w);
            // The picture takes the window's room to its right edge, and down to the panel under
            // it or to the window's bottom edge.
            EXPECT_TRUE(image->isVisibleTo(w.data()));
            const QRect dansFenetre(image->mapTo(w.data(), QPoint(0, 0)), image->size());
            EXPECT_EQ(dansFenetre.right(), taille.width() - 1);
            QWidget* panneau = cas.panneau ? cas.panneau(*w) : nullptr;
            EXPECT_EQ(dansFenetre.bottom() + 1, panneau ? panneau->mapTo(w.data(), QPoint(0, 0)).y() : taille.height());
            EXPECT_EQ(image->Picture().size(), image->size());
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
