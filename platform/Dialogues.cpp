#include "platform/Dialogues.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVariant>

#include "platform/Application.h"

namespace {

QPointer<QWidget> parentParDefaut;
const char* const ProprieteReponse = "vespraReponse";

// Each click or key outside a message or input box starts a user action (DebutActionUtilisateur):
// a click that closes a box belongs to the action that opened it.
class TFiltreActions : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress) {
            const auto* w = qobject_cast<QWidget*>(objet);
            const QWidget* fenetre = w ? w->window() : nullptr;
            if (fenetre && !qobject_cast<const QMessageBox*>(fenetre) &&
                !qobject_cast<const QInputDialog*>(fenetre))
                DebutActionUtilisateur();
        }
        return false;
    }
};

QString TitreParDefaut(TypeMessage type)
{
    switch (type) {
    case TypeMessage::Avertissement: return QStringLiteral("Avertissement");
    case TypeMessage::Information: return QStringLiteral("Information");
    case TypeMessage::Confirmation: return QStringLiteral("Confirmation");
    case TypeMessage::Erreur: return QStringLiteral("Erreur");
    }
    return QStringLiteral("Vespra");
}

QMessageBox::Icon Icone(TypeMessage type)
{
    switch (type) {
    case TypeMessage::Avertissement: return QMessageBox::Warning;
    case TypeMessage::Information: return QMessageBox::Information;
    case TypeMessage::Confirmation: return QMessageBox::Question;
    case TypeMessage::Erreur: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

ReponseMessage ReponseEchap(BoutonsMessage boutons)
{
    switch (boutons) {
    case BoutonsMessage::OK: return ReponseMessage::OK;
    case BoutonsMessage::OuiNon: return ReponseMessage::Non;
    case BoutonsMessage::OuiNonAnnuler:
    case BoutonsMessage::OKAnnuler: return ReponseMessage::Annuler;
    }
    return ReponseMessage::Annuler;
}

}  // namespace

// Wide enough for its caption, which window managers otherwise cut in the middle
// ("Confi… ation"): the caption's width and room for the title bar's icon and buttons.
int LargeurPourTitre(const QWidget& boite)
{
    // Title bars commonly draw their caption in a bold font a size larger than the window's.
    QFont police = boite.font();
    police.setBold(true);
    police.setPointSizeF(police.pointSizeF() * 1.15);
    return QFontMetrics(police).horizontalAdvance(boite.windowTitle()) + 120;
}

void GarderLargeurTitre(QDialog& boite)
{
    // The boxes size themselves from their layout, which overrides a least width set on the box:
    // a spacer across the layout holds the width instead.
    boite.minimumSizeHint();  // an input box builds its layout on demand
    QLayout* disposition = boite.layout();
    if (!disposition) {
        boite.setMinimumWidth(LargeurPourTitre(boite));
        return;
    }
    const QMargins marges = disposition->contentsMargins();
    auto* espace = new QSpacerItem(LargeurPourTitre(boite) - marges.left() - marges.right(), 0, QSizePolicy::Minimum,
                                   QSizePolicy::Minimum);
    if (auto* grille = qobject_cast<QGridLayout*>(disposition))
        grille->addItem(espace, grille->rowCount(), 0, 1, grille->columnCount());
    else
        disposition->addItem(espace);
}

QWidget* ParentDeDialogue(QWidget* demandeur)
{
    QWidget* modale = QApplication::activeModalWidget();
    // The window whose action raises the box, not the one that happens to be active: a window
    // manager gives the activation back late once a dialog closes (a printed page's question
    // after the print dialog), and a box of none would open anywhere.
    QWidget* fenetre = demandeur ? demandeur->window() : FenetreDeLAction();
    if (!fenetre) fenetre = QApplication::activeWindow();
    if (!fenetre) fenetre = parentParDefaut.data();
    if (!fenetre) return modale;
    const bool derriere = modale && modale != fenetre && !modale->isAncestorOf(fenetre);
    return derriere ? modale : fenetre;
}

void GarderAuDessusDesFenetres(QWidget& dialogue)
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != &dialogue && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) {
            dialogue.setWindowFlag(Qt::WindowStaysOnTopHint, true);
            return;
        }
}

int ExecuterAuPremierPlan(QDialog& dialogue)
{
    GarderAuDessusDesFenetres(dialogue);
    // Shown modal, in front and active before its loop runs: the keys go to it, not to the window
    // that was active.
    dialogue.setWindowModality(Qt::ApplicationModal);
    dialogue.show();
    dialogue.raise();
    dialogue.activateWindow();
    return dialogue.exec();
}

std::unique_ptr<QMessageBox> CreerBoiteMessage(const MessageAffiche& message, QWidget* parent)
{
    auto boite = std::make_unique<QMessageBox>(parent);
    boite->setIcon(Icone(message.type));
    boite->setWindowTitle(message.titre.empty() ? TitreParDefaut(message.type)
                                                : QString::fromStdString(message.titre));
    boite->setText(QString::fromStdString(message.texte));
    boite->setTextFormat(Qt::PlainText);
    GarderLargeurTitre(*boite);
    boite->setProperty(ProprieteReponse, static_cast<int>(ReponseEchap(message.boutons)));

    struct Bouton {
        const char* texte;
        QMessageBox::ButtonRole role;
        ReponseMessage reponse;
    };
    std::vector<Bouton> boutons;
    switch (message.boutons) {
    case BoutonsMessage::OK:
        boutons = {{"OK", QMessageBox::AcceptRole, ReponseMessage::OK}};
        break;
    case BoutonsMessage::OuiNon:
        boutons = {{"Oui", QMessageBox::YesRole, ReponseMessage::Oui},
                   {"Non", QMessageBox::NoRole, ReponseMessage::Non}};
        break;
    case BoutonsMessage::OuiNonAnnuler:
        boutons = {{"Oui", QMessageBox::YesRole, ReponseMessage::Oui},
                   {"Non", QMessageBox::NoRole, ReponseMessage::Non},
                   {"Annuler", QMessageBox::RejectRole, ReponseMessage::Annuler}};
        break;
    case BoutonsMessage::OKAnnuler:
        boutons = {{"OK", QMessageBox::AcceptRole, ReponseMessage::OK},
                   {"Annuler", QMessageBox::RejectRole, ReponseMessage::Annuler}};
        break;
    }
    const ReponseMessage echap = ReponseEchap(message.boutons);
    for (size_t i = 0; i < boutons.size(); ++i) {
        QPushButton* b = boite->addButton(QString::fromUtf8(boutons[i].texte), boutons[i].role);
        b->setProperty(ProprieteReponse, static_cast<int>(boutons[i].reponse));
        if (i == 0) boite->setDefaultButton(b);
        if (boutons[i].reponse == echap) boite->setEscapeButton(b);
    }
    return boite;
}

ReponseMessage ReponseDeBoite(const QMessageBox& boite)
{
    QVariant v = boite.clickedButton() ? boite.clickedButton()->property(ProprieteReponse)
                                       : boite.property(ProprieteReponse);
    return static_cast<ReponseMessage>(v.toInt());
}

// A box is its parent's child: a parent the program destroys while the box runs (a window closed
// by a command, not by the user) takes the box with it. The box is then held by a guard only, and
// its answer is the one Esc gives.
ReponseMessage MontrerBoiteMessage(const MessageAffiche& message, QWidget* parent)
{
    const QPointer<QMessageBox> boite = CreerBoiteMessage(message, ParentDeDialogue(parent)).release();
    ExecuterAuPremierPlan(*boite);
    if (!boite) return ReponseEchap(message.boutons);
    const ReponseMessage reponse = ReponseDeBoite(*boite);
    delete boite.data();
    return reponse;
}

std::unique_ptr<QInputDialog> CreerBoiteSaisie(const std::string& titre, const std::string& invite,
                                               const std::string& valeur, QWidget* parent)
{
    auto boite = std::make_unique<QInputDialog>(parent);
    boite->setInputMode(QInputDialog::TextInput);
    boite->setWindowTitle(QString::fromStdString(titre));
    boite->setLabelText(QString::fromStdString(invite));
    boite->setTextValue(QString::fromStdString(valeur));
    boite->setOkButtonText(QStringLiteral("OK"));
    boite->setCancelButtonText(QStringLiteral("Annuler"));
    GarderLargeurTitre(*boite);
    return boite;
}

bool MontrerBoiteSaisie(const std::string& titre, const std::string& invite, std::string& valeur,
                        QWidget* parent)
{
    const QPointer<QInputDialog> boite = CreerBoiteSaisie(titre, invite, valeur, ParentDeDialogue(parent)).release();
    const bool accepte = ExecuterAuPremierPlan(*boite) == QDialog::Accepted && boite;
    if (accepte) valeur = boite->textValue().toStdString();
    delete boite.data();
    return accepte;
}

void InstallerDialogues(QWidget* parent)
{
    parentParDefaut = parent;
    static TFiltreActions* filtre = nullptr;
    if (!filtre && qApp) {
        filtre = new TFiltreActions(qApp);
        qApp->installEventFilter(filtre);
    }
    InstallerAfficheurMessage([](const MessageAffiche& m) { return MontrerBoiteMessage(m); });
    InstallerSaisieTexte([](const std::string& titre, const std::string& invite,
                            std::string& valeur) { return MontrerBoiteSaisie(titre, invite, valeur); });
}
