// Nothing drawn over anything: every window of the registry, opened on a birth chart, and every
// page it prints, watched on the surfaces they draw on. Two texts must not share ink, and no text
// may leave its picture or the printable area of its page.
#include <gtest/gtest.h>

#include "core/Messages.h"
#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Terminaison.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "platform/CanvasEspion.h"
#include "tests/app/PrincipaleEssai.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <iostream>
#include <filesystem>
#include <map>
#include <tuple>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const TFicheClient Natal = {"Durand,Marie", "", "14/07/1985", "10h30m00", "Lyon",
                            "45.45",        "4.51", "2.00.00", ""};

// Texts a window is meant to draw over one another: the text, and why.
struct Exception {
    const char* texte;
    const char* raison;
};
const Exception Exceptions[] = {
    // The cosmogram's dial carries its two origins, 0° and 90°, at the same top point.
    {"0", "the cosmogram's dial starts 0° and 90° at its top"},
    {"90", "the cosmogram's dial starts 0° and 90° at its top"},
    // The Boehrer diagram marks each body with a cross centred on its place: bodies a degree
    // apart share their crosses (their letters are kept apart).
    {"+", "the Boehrer diagram's crosses stand on the bodies' places"},
};

bool Excepte(const QString& a, const QString& b)
{
    bool ea = false, eb = false;
    for (const Exception& e : Exceptions) {
        ea = ea || a == QString::fromUtf8(e.texte);
        eb = eb || b == QString::fromUtf8(e.texte);
    }
    return ea && eb;
}

// A text as it lies on its surface: the ink's box.
struct Encre {
    QString texte;
    QRect boite;
};

// One surface's texts still visible: a later fill that covers a text wipes it out (a picture
// drawn again, a panel drawn on a box of its own).
struct Surface {
    QRect cadre;
    std::vector<Encre> textes;
    std::vector<std::string> hors;
};

class Observation {
public:
    // Each print command starts a document of its own, whose page 1 is not the last one's page 1:
    // the commands a window offers are counted so that their pages are watched apart.
    int document = 0;
    std::map<std::tuple<const TCanvas*, int, int>, Surface> surfaces;

    void Voir(const TCanvas& c, const TTrace& t)
    {
        const int page = c.EstImprimante() ? Printer().PageNumber() : 0;
        Surface& s = surfaces[{&c, page ? document : 0, page}];
        const TRect r = c.ClipRect();
        const QRect cadre(r.Left, r.Top, r.Width(), r.Height());
        // A picture given a new size has lost what it showed.
        if (cadre != s.cadre) {
            s.textes.clear();
            s.hors.clear();
        }
        s.cadre = cadre;
        switch (t.Type) {
        case TTypeTrace::RemplirRect:
        case TTypeTrace::Image:
        case TTypeTrace::CopieRect:
            Effacer(s, t.Boite);
            return;
        case TTypeTrace::Rectangle:
            if (t.Brush.Style != bsClear) Effacer(s, t.Boite);
            return;
        case TTypeTrace::Texte: break;
        default: return;
        }
        if (t.Font.Orientation != 0 || t.Texte.trimmed().isEmpty()) return;
        const QFontMetrics m(c.PoliceQt());
        QRect encre = m.tightBoundingRect(t.Texte);
        if (encre.isEmpty()) return;
        encre.translate(t.Points[0].x(), t.Points[0].y() + m.ascent());
        // A text drawn again where it already is (a picture repainted) is one text.
        for (const Encre& e : s.textes)
            if (e.texte == t.Texte && e.boite == encre) return;
        // A picture not yet given its size is drawn again once it has one.
        const bool dimensionnee = s.cadre.width() >= 50 && s.cadre.height() >= 50;
        if (dimensionnee && !s.cadre.contains(encre)) {
            std::ostringstream o;
            o << "\"" << t.Texte.toStdString() << "\" at " << encre.x() << "," << encre.y()
              << " outside " << s.cadre.width() << "x" << s.cadre.height();
            s.hors.push_back(o.str());
        }
        s.textes.push_back({t.Texte, encre});
    }

    // Each finding once, as "A" over "B".
    std::vector<std::string> Constats() const
    {
        std::set<std::string> vus;
        std::vector<std::string> constats;
        for (const auto& [cle, s] : surfaces) {
            // A picture not yet given its size is drawn again once it has one.
            if (s.cadre.width() < 50 || s.cadre.height() < 50) continue;
            const int page = std::get<2>(cle);
            const std::string ou = page ? "page " + std::to_string(page) + ": " : "";
            for (const std::string& h : s.hors)
                if (vus.insert(ou + h).second) constats.push_back(ou + h);
            for (size_t i = 0; i < s.textes.size(); ++i)
                for (size_t j = i + 1; j < s.textes.size(); ++j) {
                    const QRect commun = s.textes[i].boite & s.textes[j].boite;
                    // One pixel of antialiased edge is not a collision.
                    if (commun.width() < 2 || commun.height() < 2) continue;
                    if (Excepte(s.textes[i].texte, s.textes[j].texte)) continue;
                    // A glyph drawn in relief: the same text a pixel or two off, its shadow.
                    const QPoint decalage = s.textes[i].boite.topLeft() - s.textes[j].boite.topLeft();
                    if (s.textes[i].texte == s.textes[j].texte && std::abs(decalage.x()) <= 2 &&
                        std::abs(decalage.y()) <= 2)
                        continue;
                    std::ostringstream c;
                    c << ou << "\"" << s.textes[i].texte.toStdString() << "\" over \""
                      << s.textes[j].texte.toStdString() << "\" at " << commun.x() << "," << commun.y();
                    if (vus.insert(c.str()).second) constats.push_back(c.str());
                }
        }
        return constats;
    }

private:
    static void Effacer(Surface& s, const TRect& b)
    {
        const QRect zone(b.Left, b.Top, b.Width(), b.Height());
        std::erase_if(s.textes, [&](const Encre& e) { return zone.contains(e.boite); });
    }
};

// A button that prints says so in its caption or its tool tip ("Imprimer", "Lancer le calcul et
// l'impression").
bool Imprime(const QAbstractButton* b)
{
    for (const QString& t : {b->text(), b->toolTip()})
        if (t.contains("Imprim", Qt::CaseInsensitive) || t.contains("impression", Qt::CaseInsensitive))
            return true;
    return false;
}

class Surimpression : public ::testing::Test {
protected:
    fs::path dossier;
    std::string avant;
    std::unique_ptr<TMainForm> f;
    QTimer modales;
    QTemporaryDir pdf;
    std::set<QWidget*> depart;
    QRect zoneAvant, ecranAvant;

    void SetUp() override
    {
        dossier = PreparerPrincipaleEssai("surimpression", avant);
        QObject::connect(&modales, &QTimer::timeout, [] {
            QWidget* m = QApplication::activeModalWidget();
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            else if (m)
                m->close();
        });
        modales.start(20);
        InstallerFabriqueFenetre(FenetreTheme::Theme, [this] {
            CreerFenetreEnregistree("TFormAffSmpl", f ? f->ZoneMdi() : nullptr);
        });
        f = std::make_unique<TMainForm>();
        ASSERT_TRUE(f->FormCreate());
        InstallerSaisieTexte([](const std::string&, const std::string&, std::string&) { return true; });
        zoneAvant = ZoneBureau();
        ecranAvant = EcranBureau();
        f->resize(1366, 768);
        for (QWidget* w : QApplication::topLevelWidgets()) depart.insert(w);
        FicheCourante = Natal;
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(7 * M_PI / 180));
        ASSERT_NE(f->CreerFenetreTheme(), nullptr);
        qputenv("VESPRA_PRINT_PDF", pdf.filePath("page.pdf").toUtf8());
    }
    void TearDown() override
    {
        InstallerEspionCanvas(nullptr);
        qunsetenv("VESPRA_PRINT_PDF");
        modales.stop();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!depart.count(w)) w->close();
        f.reset();
        InstallerSaisieTexte(nullptr);
        TerminerPrincipaleEssai(dossier, avant);
        PreparerSaisies({});
        ForcerZoneBureau(zoneAvant);
        ForcerEcranBureau(ecranAvant);
    }

    static void Attendre()
    {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    // What one window draws when it opens, and on paper when its print button is pressed.
    std::vector<std::string> Constats(const std::string& classe)
    {
        // Each window is opened on the reference chart (the inner wheel) its menu command makes,
        // a whole copy for the windows opened from another one (the returns from their dialog):
        // opened on an empty one it would draw every house on one point.
        CopieReference copie = CopieReference::Complete;
        for (const TCommandeMenu& m : TableCommandes())
            if (m.classe == classe) copie = m.copie;
        double colonnes[NbPoints + 1][2];
        float cuspidesRadix[13];
        const bool reference = copie != CopieReference::Aucune;
        if (reference) {
            for (int p = 0; p <= NbPoints; ++p) {
                colonnes[p][0] = Positions[p][5];
                colonnes[p][1] = Positions[p][6];
            }
            std::copy(CuspidesRadix, CuspidesRadix + 13, cuspidesRadix);
            if (copie == CopieReference::Partielle)
                for (int p = 1; p <= 23; ++p) Positions[p][6] = Positions[p][1];
            else
                CopierRadix();
        }
        const std::vector<std::string> c = ConstatsFenetre(classe);
        // The next windows find the reference as they found it without this one.
        if (reference) {
            for (int p = 0; p <= NbPoints; ++p) {
                Positions[p][5] = colonnes[p][0];
                Positions[p][6] = colonnes[p][1];
            }
            std::copy(cuspidesRadix, cuspidesRadix + 13, CuspidesRadix);
        }
        return c;
    }

    std::vector<std::string> ConstatsFenetre(const std::string& classe)
    {
        Observation vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        QPointer<QWidget> w = CreerFenetreEnregistree(classe, nullptr);
        if (w) {
            w->show();
            Attendre();
            if (w) w->grab();
            std::vector<QPointer<QAbstractButton>> boutons;
            if (w)
                for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                    if (Imprime(b)) boutons.emplace_back(b);
            for (auto& b : boutons)
                if (b && b->isVisible() && b->isEnabled()) {
                    ++vue.document;
                    b->click();
                }
            // The windows that print from their own menu ("Imprimer").
            std::vector<QPointer<QAction>> actions;
            if (w)
                for (QAction* a : w->findChildren<QAction*>())
                    if (!a->menu() && (a->text().contains("Imprim", Qt::CaseInsensitive) ||
                                       a->text().contains("impression", Qt::CaseInsensitive)))
                        actions.emplace_back(a);
            for (auto& a : actions)
                if (a && a->isEnabled() && a->isVisible()) {
                    ++vue.document;
                    a->trigger();
                }
        }
        InstallerEspionCanvas(nullptr);
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!depart.count(t) && t->isVisible() && t != f.get()) t->close();
        // A window made without an owner and not freed on closing would outlive the test.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!depart.count(t) && t != f.get() && !t->parentWidget()) t->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EffacerMessagesEnregistres();
        PreparerReponses({});
        PreparerSaisies({});
        return vue.Constats();
    }
};

TEST_F(Surimpression, NoWindowDrawsATextOverAnotherOrOutOfItsFrame)
{
    // The laptop and the common desktop screen, work area less a task bar.
    const QRect ecrans[][2] = {{QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 728)},
                               {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}};
    std::ostringstream rapport;
    for (const auto& e : ecrans) {
        ForcerEcranBureau(e[0]);
        ForcerZoneBureau(e[1]);
        f->resize(e[0].size());
        const std::string ecran = std::to_string(e[0].width()) + "x" + std::to_string(e[0].height()) + " ";
        for (const std::string& classe : FenetresEnregistrees()) {
            const std::vector<std::string> c = Constats(classe);
            if (c.empty()) continue;
            rapport << ecran << classe << " (" << c.size() << " findings):\n";
            for (const std::string& l : c) rapport << "  " << l << "\n";
        }
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The pages the main menu's "Impressions" commands print, from the chart window the fixture
// opened: each one watched as the windows' pages are.
TEST_F(Surimpression, NoPrintCommandOfTheMainMenuDrawsATextOverAnotherOrOutOfItsPage)
{
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    ForcerZoneBureau(QRect(0, 0, 1366, 728));
    // The derived chart needs a house to number I.
    const uint8_t maisonAvant = MaisonDerivee;
    MaisonDerivee = 4;
    std::ostringstream rapport;
    int commandes = 0;
    for (const TElementMenu& e : ArbreMenu()) {
        if (e.chemin.size() != 3 || e.chemin[1] != "Impressions" || e.gestionnaire.empty()) continue;
        QAction* a = f->Action(e.gestionnaire);
        ASSERT_NE(a, nullptr) << e.gestionnaire;
        ++commandes;
        Observation vue;
        int pages = 0;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
            if (!c.EstImprimante()) return;
            vue.Voir(c, t);
            pages = std::max(pages, Printer().PageNumber());
        });
        a->trigger();
        Attendre();
        InstallerEspionCanvas(nullptr);
        EXPECT_GT(pages, 0) << e.chemin.back().toStdString() << " printed nothing";
        const std::vector<std::string> c = vue.Constats();
        if (!c.empty()) rapport << e.chemin.back().toStdString() << " (" << c.size() << " findings):\n";
        for (const std::string& l : c) rapport << "  " << l << "\n";
    }
    MaisonDerivee = maisonAvant;
    EXPECT_EQ(commandes, 8);
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
