/*
 * Shows the list of one-key commands as a read-only text window. The last statement registers a
 * maker under the form's name; when called, it builds the form, whose constructor lays out the
 * memo and fills it from Texte(), and then FormCreate places the window on the desktop and shows
 * it. The form keeps no state beyond its widgets. Key presses that reach the window are offered
 * first to the shared help and close handling.
 */
#include "Raccourcis.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/Bureau.h"
#include "app/Fenetres.h"


TFormRaccourcis::TFormRaccourcis(QWidget* parent) : QWidget(parent)
{
    setObjectName("FormRaccourcis");
    // close() destroys the form and its child memo, so a pointer kept to either dies with the
    // window. The maker at the end builds a fresh form on each call.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window);
    setWindowTitle("Touches de raccourcis");
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    MemoRaccourcis = new QPlainTextEdit(this);
    MemoRaccourcis->setObjectName("MemoRaccourcis");
    MemoRaccourcis->setReadOnly(true);
    // Each entry stays on one line; wrapped, the rest of a long description would run on under the
    // key column.
    MemoRaccourcis->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoRaccourcis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont police("Courier New");
    police.setPixelSize(16);
    MemoRaccourcis->setFont(police);
    QPalette p = MemoRaccourcis->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    MemoRaccourcis->setPalette(p);
    MemoRaccourcis->setPlainText(Texte());
    disposition->addWidget(MemoRaccourcis);
}

TFormRaccourcis::~TFormRaccourcis()
{
}

void TFormRaccourcis::FormCreate()
{
    // The whole desktop, frame included: no line of the list hidden under the screen's edge.
    PlacerDansBureau(this, ZoneBureau());
    show();
}

QString TFormRaccourcis::Texte()
{
    // The key is parted from its description by a tab, or by spaces up to the eighth column: "b"
    // with seven, "n ou N" with two. The padded entries line up with each other only in a
    // fixed-pitch font, which the constructor sets.
    static const char* const lignes[] = {
        "Une grande majorité des fonctions du programme sont accessibles par",
        "simple appui sur une touche, dont voici ci-dessous les correspondances :",
        "",
        "Touche\tFonction associée",
        "",
        "Esc \tdans la plupart des cas, ferme la fenêtre courante",
        "F1\tAccès à l'aide",
        "F2\tFichier/Ouvrir",
        "F3\tRévolution solaire",
        "F4\tRévolution lunaire",
        "F5\tRafraîchit l'écran après modification",
        "F6\tThème progressé",
        "F7\tDonnées horaires",
        "F8\tTransits mobiles",
        "F9\tThème médiéval + Almuten et Fridaires",
        "F10\tSyzygie prénatale",
        "F11\tSynastrie",
        "F12\tAstroCartographie",
        "",
        "a\tMi-Points en Arbre",
        "b       Astrologie horaire",
        "c\tActive le mode d'impression Couleurs",
        "d\tDéclinaisons progressées",
        "e\tEphémérides annuelles",
        "f\tActive le mode d'impression avec les Fonds des signes colorés",
        "g\tDirections primaires selon Gouchon ou symboliques ou mondiales",
        "h       Horloge",
        "i       Thème profecté 30° = 1 an",
        "j       Profections : tableau des maîtres",
        "k\tActive le mode d'impression avec les symboles des signes en relief, sans fonds colorés",
        "l\tDirections solaires sous forme de Liste",
        "m\tMesures diverses",
        "n ou N  Fichier/Nouveau",
        "o ou O  Accès aux thèmes récemment ouverts",
        "p\tPréférences (Aspects, Domification, Couleurs etc.)",
        "q\tThème Quotidien solaire",
        "r\tImpression du thème avec les Règles de déclinaison et longitudes sur 30°, en A4",
        "s\tDirections Solaires ou rythmiques (graphe)",
        "t\tMi-points en arbre (T pour Tree)",
        "u       Thème de domitude",
        "v\tRelocalisation sur planisphère",
        "w\tDominantes",
        "x\tRelocalisation",
        "y       Thème quotidien lunaire",
        "z\tEtoiles fixes",
    };
    QStringList texte;
    for (const char* l : lignes) texte << QString::fromUtf8(l);
    return texte.join('\n');
}

// The text field leaves Esc to its window, so that Esc closes it even from the text.
void TFormRaccourcis::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}

// Runs during static initialisation, for the side effect of the call; the variable only gives the
// call a place to stand. The lambda is not run here but handed over as the way to make the window.
static const bool enregistrementRaccourcis =
    EnregistrerFenetre("TFormRaccourcis", [](QWidget* proprietaire) -> QWidget* {
        auto* fenetre = new TFormRaccourcis(proprietaire);
        fenetre->FormCreate();
        return fenetre;
    });
