// The return tests' program as a user has it: the main window, a client's natal chart open in it
// and active, each return asked through the menu command a user clicks, its dialog answered as the
// user answers it (tests/support/CommandeDialogue.h). What the tests read is what the windows
// show: a return's header as it draws it, a chart window's own chart.
#pragma once

#include "tests/app/PrincipaleEssai.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/FixtureRetours.h"
#include "support/CommandeDialogue.h"
#include "support/FenetreModale.h"

#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <swephexp.h>

class FixtureRetoursMenu : public FixtureRetours {
protected:
    void SetUp() override
    {
        FixtureRetours::SetUp();
        ASSERT_TRUE(programme.Ouvrir());
        principale = programme.principale.get();
        SystemeMaisons = 1;
        ModePartFortune = 'n';
        OuvrirNatal();
    }
    void TearDown() override
    {
        programme.Fermer();
        FixtureRetours::TearDown();
    }

    // The natal chart of `fiche` opened alone in the frame and made the active one, as the user
    // opens a client's chart; every window the earlier commands opened closed first.
    void OuvrirNatal(const TFicheClient& fiche = FicheEquinoxe)
    {
        natal = programme.Natal(fiche);
        ASSERT_NE(natal, nullptr);
        ASSERT_NE(ThemeMontre(natal), nullptr);
        natalJJ = ThemeMontre(natal)->jourJulien;
    }

    // The natal chart window made the active one again (after a command opened another chart).
    void ActiverNatal()
    {
        principale->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(natal));
        TournerBoucleEssai();
    }

    // The menu command `commande` clicked, its return dialog answered by `repondre` then "OK"
    // (with `ok` false, `repondre` ends it).
    TOuvertureParCommande Commande(const std::string& commande, std::function<void(TFormDataRS*)> repondre = {},
                                   bool ok = true)
    {
        TOuvertureParCommande r = programme.Commande<TFormDataRS>(commande, std::move(repondre), ok);
        EXPECT_TRUE(r.dialogue) << commande;
        return r;
    }
    // The solar return of `annee`, as "Révolution solaire" opens it with that year typed.
    TOuvertureParCommande RetourSolaire(const QString& annee)
    {
        return Commande("RevolutionSolaireClick", [annee](TFormDataRS* d) { TaperChamp(d->MaskEdit1, annee); });
    }

    TPrincipaleEssai programme;
    TMainForm* principale = nullptr;
    QWidget* natal = nullptr;
};

// What a window draws when its picture is drawn again at another height (as it is when the user
// resizes the window), on the recording surface `c` put in place of its picture (its
// `CanvasRemplace`) for the time of that drawing.
template <class F>
void RedessinerRetourSur(F* fenetre, TCanvasEnregistreur& c)
{
    fenetre->CanvasRemplace = &c;
    const int hauteur = fenetre->Image1->height();
    fenetre->Image1->resize(fenetre->Image1->width(), hauteur - 1);
    c.Effacer();
    fenetre->Image1->resize(fenetre->Image1->width(), hauteur);
    fenetre->CanvasRemplace = nullptr;
}

// The first `lignes` texts it draws then: its header.
template <class F>
std::vector<std::string> EnteteRetourDessine(F* fenetre, size_t lignes)
{
    TCanvasEnregistreur c(fenetre->Image1->width(), fenetre->Image1->height());
    RedessinerRetourSur(fenetre, c);
    std::vector<std::string> l;
    for (const TTrace& t : c.Traces)
        if (t.Type == TTypeTrace::Texte && l.size() < lignes) l.push_back(t.Texte.toStdString());
    return l;
}

// A header's title line, "… : Révolution solaire à 25 ans": the age it writes (-1000 when none).
inline int AgeEnteteRetour(const std::string& ligne)
{
    static const QRegularExpression motif(QStringLiteral(" à (-?\\d+) ans$"));
    const QRegularExpressionMatch m = motif.match(QString::fromStdString(ligne));
    return m.hasMatch() ? m.captured(1).toInt() : -1000;
}

// The text a window's header draws right after the caption containing `legende` (its value, in
// the symbol font); empty when no such caption is drawn.
template <class F>
QString ValeurEnteteRetour(F* fenetre, const char* legende)
{
    TCanvasEnregistreur c(fenetre->Image1->width(), fenetre->Image1->height());
    RedessinerRetourSur(fenetre, c);
    for (size_t i = 0; i + 1 < c.Traces.size(); ++i)
        if (c.Traces[i].Type == TTypeTrace::Texte && c.Traces[i].Texte.contains(QString::fromUtf8(legende)))
            return c.Traces[i + 1].Texte;
    return {};
}

// A longitude written in the symbol font, "15c42" (degrees, the sign's letter a..l, minutes), in
// degrees of the zodiac; NaN when the text is not one.
inline double LongitudeGlypheLue(const QString& texte)
{
    static const QRegularExpression motif(QStringLiteral("^(\\d\\d)([a-l])(\\d\\d)$"));
    const QRegularExpressionMatch m = motif.match(texte);
    if (!m.hasMatch()) return NAN;
    return (m.captured(2)[0].unicode() - 'a') * 30 + m.captured(1).toInt() + m.captured(3).toInt() / 60.0;
}

// A header's moment line, "20/03/2001 à 13h30m28 TU - Greenwich": its instant (UT, the calendar of
// its date: Julian before 15 October 1582), and what follows "TU - ". NaN when the line is not one
// at Universal Time.
struct TLigneInstantRetour {
    double jdUT = NAN;
    std::string lieu;
};
inline TLigneInstantRetour LireLigneInstantRetour(const std::string& ligne)
{
    static const QRegularExpression motif(
        QStringLiteral("^(\\d\\d)[./](\\d\\d)[./](-?\\d+) à (\\d\\d)h(\\d\\d)m(\\d\\d) \\(?TU\\)? - (.*)$"));
    const QRegularExpressionMatch m = motif.match(QString::fromStdString(ligne));
    TLigneInstantRetour r;
    if (!m.hasMatch()) return r;
    const int j = m.captured(1).toInt(), mo = m.captured(2).toInt(), a = m.captured(3).toInt();
    const bool gregorien = a > 1582 || (a == 1582 && (mo > 10 || (mo == 10 && j >= 15)));
    r.jdUT = swe_julday(a, mo, j,
                        m.captured(4).toInt() + m.captured(5).toInt() / 60.0 + m.captured(6).toInt() / 3600.0,
                        gregorien ? SE_GREG_CAL : SE_JUL_CAL);
    r.lieu = m.captured(7).toStdString();
    return r;
}
