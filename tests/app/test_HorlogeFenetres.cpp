// Every window that starts from "now" starts from the program's one clock: with the clock set on
// a day of another year, no window opened through the registry (nor the dialog it runs first)
// shows the machine's current year in a year box or a date field, and the windows that propose a
// year or a date show the clock's.
#include <gtest/gtest.h>

#include "app/Fenetres.h"
#include "app/Main.h"
#include "core/Messages.h"
#include "core/MomentPresent.h"
#include "core/Varglob.h"
#include "platform/Maintenant.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/HorlogeFixe.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimeZone>
#include <QTimer>

#include <set>
#include <string>
#include <vector>

namespace {

const TFicheClient NatalHorloge = {"Roche,Anne", "", "03/02/1961", "10h20m00", "Paris", "48.52", "2.20", "1.00.00", ""};

// The year the clock is set on: one the machine never shows again, and not the chart's.
constexpr int AnneeHorloge = 1994;

class HorlogeFenetres : public TBalayageFenetresEssai {
protected:
    HorlogeFenetres() : TBalayageFenetresEssai("horloge") {}
    void AvantPrincipale() override
    {
        FixerHorloge(QDateTime(QDate(AnneeHorloge, 5, 21), QTime(15, 40), QTimeZone(0)));
    }
    // A dialog a window runs before it shows is read as the user sees it, then cancelled.
    std::function<void(QWidget&)> LectureModales() override
    {
        return [this](QWidget& m) { Lire(&m, classe + " (" + m.windowTitle().toStdString() + ")"); };
    }
    void SetUp() override
    {
        TBalayageFenetresEssai::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(OuvrirThemeEssai(*f, NatalHorloge), nullptr);
    }
    void ApresPrincipale() override
    {
        InstallerFabriqueFenetre(FenetreTheme::Theme, nullptr);
        InstallerHorloge(nullptr);
    }

    // The year boxes' values and the line fields' texts of `w` not yet read.
    void Lire(QWidget* w, const std::string& ou)
    {
        const QRegularExpression reelle(QStringLiteral("(^|\\D)%1(\\D|$)").arg(QDate::currentDate().year()));
        const QRegularExpression horloge(QStringLiteral("(^|\\D)%1(\\D|$)").arg(AnneeHorloge));
        auto voir = [&](QWidget* champ, const QString& texte) {
            if (!champ->isVisibleTo(champ->window()) || !lus.insert(champ).second) return;
            if (reelle.match(texte).hasMatch())
                fautes.push_back(ou + ": " + champ->objectName().toStdString() + " \"" + texte.toStdString() + "\"");
            if (horloge.match(texte).hasMatch()) fenetresAnneeHorloge.insert(classe);
        };
        for (QSpinBox* s : w->findChildren<QSpinBox*>()) voir(s, QString::number(s->value()));
        for (QAbstractSpinBox* s : w->findChildren<QAbstractSpinBox*>())
            if (!qobject_cast<QSpinBox*>(s)) voir(s, s->text());
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (!qobject_cast<QAbstractSpinBox*>(e->parentWidget())) voir(e, e->text());
    }

    std::string classe;
    std::set<const QWidget*> lus;
    std::vector<std::string> fautes;
    std::set<std::string> fenetresAnneeHorloge;
};

TEST_F(HorlogeFenetres, EveryRegisteredWindowProposesTheClocksYearNotTheMachines)
{
    int fenetres = 0;
    for (const std::string& c : FenetresEnregistrees()) {
        if (c == "TFormAffSmpl") continue;
        classe = c;
        lus.clear();
        std::set<QWidget*> avantFenetre;
        for (QWidget* w : QApplication::allWidgets()) avantFenetre.insert(w);
        CreerFenetreEnregistree(c, f.get());
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!depart.count(w) && w->isVisible()) Lire(w, c);
        for (QMdiSubWindow* s : f->ZoneMdi()->subWindowList())
            if (!avantFenetre.count(s)) Lire(s, c);
        ++fenetres;
        FermerFenetresAjoutees(depart);
        EffacerMessagesEnregistres();
    }
    ASSERT_GT(fenetres, 100);
    EXPECT_TRUE(fautes.empty()) << ::testing::PrintToString(fautes);
    // The windows that propose a year or today's date; a sweep that read none would prove nothing.
    EXPECT_GE(fenetresAnneeHorloge.size(), 30u) << ::testing::PrintToString(fenetresAnneeHorloge);
}

}  // namespace

// The clock's one moment, read as the fields write it, as a Julian day and as the windows' local
// instant, names one instant in Universal Time, whichever side of midnight or of the year the
// zone's bias carries it to.
TEST(HorlogeMoment, TheClockNamesOneInstantInEveryForm)
{
    struct Cas {
        int an, mois, jour, heure, minute, seconde, biais;
        const char* dateTU;
        const char* heureTU;
    };
    const Cas cas[] = {
        {2026, 12, 16, 12, 0, 0, 0, "16.12.2026", "12h00"},
        {2026, 12, 16, 0, 30, 15, 60, "16.12.2026", "01h30"},
        {2027, 1, 1, 0, 20, 0, -60, "31.12.2026", "23h20"},
        {1994, 2, 28, 23, 50, 0, 330, "01.03.1994", "05h20"},
        {2024, 2, 28, 23, 50, 30, 30, "29.02.2024", "00h20"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.dateTU) + " " + c.heureTU);
        FixerHorloge(QDateTime(QDate(c.an, c.mois, c.jour), QTime(c.heure, c.minute, c.seconde), QTimeZone(-60 * c.biais)));
        std::string date, heure;
        MomentEnTU(LireHorloge(), date, heure);
        EXPECT_EQ(date, c.dateTU);
        EXPECT_EQ(heure, c.heureTU);
        const QDateTime tu = QDateTime::fromString(QString("%1 %2:%3").arg(c.dateTU, QString(c.heureTU).replace('h', ':'))
                                                       .arg(c.seconde, 2, 10, QChar('0')),
                                                   QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        const QDateTime attendu(tu.date(), tu.time(), QTimeZone::utc());
        EXPECT_NEAR(JdUTHorloge(), 2440587.5 + attendu.toSecsSinceEpoch() / 86400.0, 1e-9);
        const QDateTime local = MaintenantLocal();
        EXPECT_EQ(local.toUTC(), attendu);
        EXPECT_EQ(local.date(), QDate(c.an, c.mois, c.jour));
        EXPECT_EQ(local.time(), QTime(c.heure, c.minute, c.seconde));
        EXPECT_EQ(local.offsetFromUtc(), -60 * c.biais);
    }
    InstallerHorloge(nullptr);
}
