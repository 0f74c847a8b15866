// Two windows of one kind whose own values only their pictures and pages show: the sweep of every
// class two by two reads grids, captions and fields, and these windows keep what they computed on
// their wheels (the domitude wheel's sphere, hour distances, parts and star markers; the harmonic
// age chart's letters; the cosmogram's midpoint letter; the four spheres' distances) or in a
// toggle. Each is opened on one natal chart and set as a user sets it, then again with a second
// window of its class opened on another chart and set otherwise in between: its next redraw and
// page are what they are when it is the only one open.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "core/Angles.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/domitudes/Domitude.h"
#include "techniques/ephemerides/AspectsAuChoix.h"
#include "techniques/harmoniques/Harmonic.h"
#include "techniques/localspace/QuatreThemes.h"
#include "techniques/points/Cosmogram.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/RepondeurModales.h"
#include "tests/support/ThemeEssai.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <set>

namespace fs = std::filesystem;

namespace {

const TFicheClient PremierDessine = FicheDurandParis1984();
const TFicheClient SecondDessine = FicheMartinMarseille1980();

// What a user does in a window of the class once it is open (`premiere`: in the first of the
// two, the one compared), then what makes it read its values again: a redraw, a page.
struct TCasDessine {
    const char* classe;
    std::function<void(QWidget&, bool premiere)> regler;
    std::function<void(QWidget&)> relire;
};

template <class T>
T& Fenetre(QWidget& w)
{
    return *dynamic_cast<T*>(&w);
}

QAction* ActionDessinee(QWidget& w, const char* nom)
{
    for (QAction* a : w.findChildren<QAction*>())
        if (a->objectName() == QLatin1String(nom)) return a;
    ADD_FAILURE() << "no action " << nom;
    return nullptr;
}

// A trace as a line: its kind, points, text, colours and font.
QString LigneTrace(const TTrace& t)
{
    QString l = QString::number(static_cast<int>(t.Type)) + QLatin1Char(' ') + t.Texte + QLatin1Char(' ') +
                QString::number(t.Couleur) + QLatin1Char(' ') + t.Font.Name + QString::number(t.Font.Size) +
                QLatin1Char(' ') + QString::number(t.Font.Color);
    for (const QPoint& p : t.Points) l += QStringLiteral(" (%1,%2)").arg(p.x()).arg(p.y());
    return l;
}

class DeuxFenetresDessinees : public TFenetresEssai {
protected:
    DeuxFenetresDessinees() : TFenetresEssai("deux-dessinees") {}
    void TearDown() override
    {
        Printer().RemplacerCanvas(nullptr);
        TFenetresEssai::TearDown();
    }

    QWidget* Ouvrir(const std::string& classe) { return OuvrirParSaCommande(f->Hote(), classe); }

    // The window read again, its page drawn on a recording surface: its pictures, buttons,
    // check lists and tables, and the page's traces.
    std::vector<QString> Signature(QWidget& w, const TCasDessine& cas)
    {
        TCanvasEnregistreur papier(4800, 6800);
        papier.Imprimante = true;
        Printer().RemplacerCanvas(&papier);
        cas.relire(w);
        TournerBoucleEssai();
        Printer().RemplacerCanvas(nullptr);
        std::vector<QString> l;
        for (TImage* i : w.findChildren<TImage*>())
            if (i->isVisibleTo(&w))
                l.push_back(QStringLiteral("image ") + QString::number(qHashBits(i->Picture().constBits(),
                                                                                 i->Picture().sizeInBytes())));
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
            if (b->isVisibleTo(&w)) l.push_back(QStringLiteral("bouton ") + b->text() + QString::number(b->isChecked()));
        for (QListWidget* liste : w.findChildren<QListWidget*>())
            for (int i = 0; i < liste->count(); ++i)
                l.push_back(QStringLiteral("liste ") + liste->item(i)->text() +
                            QString::number(liste->item(i)->checkState()));
        for (QTableWidget* t : w.findChildren<QTableWidget*>())
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (t->item(r, c)) l.push_back(QStringLiteral("table ") + t->item(r, c)->text());
        for (const TTrace& t : papier.Traces) l.push_back(QStringLiteral("page ") + LigneTrace(t));
        return l;
    }

};

TEST_F(DeuxFenetresDessinees, TheFirstWindowRedrawsAndPrintsItsOwnWhileASecondIsOpen)
{
    const TCasDessine cas[] = {
        // The wheel in hour distances, and the page: the sphere, the hour distances, the parts and
        // the star markers the window computed as it opened.
        {"TFormDomitude", [](QWidget&, bool) {},
         [](QWidget& w) {
             ActionDessinee(w, "Distanceshoraires1")->trigger();
             ActionDessinee(w, "Imprimer1")->trigger();
         }},
        // The harmonic age chart names point 14 'X'; a harmonic chart drawn by another window, 'N'.
        {"TFormHarmonic",
         [](QWidget& w, bool premiere) {
             if (!premiere) return;
             Fenetre<TFormHarmonic>(w).BitBtnAge->click();
             Fenetre<TFormHarmonic>(w).BitBtn2->click();
         },
         [](QWidget& w) { Fenetre<TFormHarmonic>(w).BitBtnImprimer->click(); }},
        // The midpoint followed: Mercury/Venus ';' in the first, Sun/Moon ':' in the second.
        {"TFormCosmo",
         [](QWidget& w, bool premiere) {
             TFormCosmo& c = Fenetre<TFormCosmo>(w);
             if (premiere) {
                 c.RadioGroupA->button(2)->click();
                 c.RadioGroupB->button(2)->click();
             }
             c.BtnSuivreMP->click();
         },
         [](QWidget& w) { Fenetre<TFormCosmo>(w).BtnImprimer->click(); }},
        // The page of the four spheres: the distances and intensities of its own chart.
        {"TForm4Themes", [](QWidget&, bool) {}, [](QWidget& w) { ActionDessinee(w, "Imprimer1")->trigger(); }},
        // "Maj." checks the major aspects, pressed again clears them: each window's own toggle.
        {"TFormAspectsAuChoix", [](QWidget& w, bool) { Fenetre<TFormAspectsAuChoix>(w).BitBtn3->click(); },
         [](QWidget& w) { Fenetre<TFormAspectsAuChoix>(w).BitBtn3->click(); }},
    };
    for (const TCasDessine& c : cas) {
        SCOPED_TRACE(c.classe);
        ASSERT_TRUE(ActiverThemeEssai(*f, PremierDessine, true, depart));
        QPointer<QWidget> a = Ouvrir(c.classe);
        ASSERT_TRUE(a);
        c.regler(*a, true);
        const std::vector<QString> seule = Signature(*a, c);

        ASSERT_TRUE(ActiverThemeEssai(*f, PremierDessine, true, depart));
        a = Ouvrir(c.classe);
        ASSERT_TRUE(a);
        c.regler(*a, true);
        ASSERT_TRUE(ActiverThemeEssai(*f, SecondDessine, false, depart));
        QWidget* b = Ouvrir(c.classe);
        ASSERT_TRUE(b);
        c.regler(*b, false);
        ASSERT_TRUE(a);
        const std::vector<QString> deux = Signature(*a, c);
        ASSERT_GT(seule.size(), 1u);
        size_t i = 0;
        while (i < seule.size() && i < deux.size() && seule[i] == deux[i]) ++i;
        EXPECT_EQ(i, std::max(seule.size(), deux.size()))
            << "shows \"" << (i < deux.size() ? deux[i].toStdString() : "") << "\" where alone \""
            << (i < seule.size() ? seule[i].toStdString() : "") << "\"";
        FermerFenetresAjoutees(depart);
    }
}

}  // namespace
