/*
 * Composes astrological readings of one birth chart into an editable rich text that can also be
 * opened, saved as RTF and printed. The chart's record is copied from the shared tables when the
 * window opens, so later readings don't depend on what those tables hold by then. A reading button
 * gathers its options, checks the typed date where the reading needs one, then hands Composer a
 * function that fills a TComposition; Composer writes the resulting paragraphs through InsertText.
 * The solar return differs: it uses a second record whose town the atlas can replace, and it
 * leaves its own chart in the shared tables.
 */
#include "Interpre.h"

#include "app/Fenetres.h"
#include "platform/Dialogues.h"
#include "platform/Maintenant.h"
#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "data/ConsultAtlas.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Aide.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Rtf.h"
#include "core/ActionProtegee.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>


VESPRA_FENETRE(TFormInterpret);

namespace {

const char* const PageAideInterpret = "Interpret.htm";

// Values other than Rouge and Bleu come out black, so a colour added to the enumeration shows as
// black until it gets a case here.
QColor CouleurLectureQt(TCouleurLecture c)
{
    switch (c) {
    case TCouleurLecture::Rouge: return QColor(Qt::red);
    case TCouleurLecture::Bleu: return QColor(Qt::blue);
    default: return QColor(Qt::black);
    }
}

// The format has to agree with the input mask of the date field and with BtnRSClick, which takes
// the year from the four characters at index 6.
QString AujourdhuiInterpret() { return DateDuJourLocal().toString(QStringLiteral("dd.MM.yyyy")); }

// One entry makes one paragraph, an empty string a blank line. The constructor writes them, and
// the first reading clears them away.
const char* const AvertissementInterpret[] = {
    "AVERTISSEMENT",
    "",
    "L'ensemble de ces textes constitue un « pensum global ».",
    "Une relecture sélective est indispensable afin de supprimer ",
    "ce qui ne peut correspondre à la personnalité  du demandeur ",
    "du thème.",
    "La personnalité est fonction de paramètres personnels et doit ",
    "tenir compte de l'âge, du sexe, de la vie familiale,  ",
    "professionnelle,  sociale et associative, ainsi que de ",
    "l'environnement de son entourage et de ses attentes.",
    "",
};

}  // namespace

// Reads the shared chart (record, title, Julian day) while building itself, so it has to be
// created while the chart to interpret is the current one.
TFormInterpret::TFormInterpret(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    // Two copies with different fates: this one stays the birth record and feeds the natal chart
    // of the readings, while FicheInterpretation takes the town picked in the atlas and serves the
    // solar return. Until a town is picked both name the birthplace.
    FicheRadixInterpretation = FicheCourante;
    FicheInterpretation = FicheCourante;
    setWindowTitle(QString::fromStdString(TitreTheme));

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);
    BarreOutils = new QWidget(this);
    // A plain child widget doesn't paint its palette's window colour by itself; without this the
    // blue set below would not show.
    BarreOutils->setAutoFillBackground(true);
    QPalette bleu = BarreOutils->palette();
    bleu.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));
    BarreOutils->setPalette(bleu);
    auto* barre = new QVBoxLayout(BarreOutils);
    barre->setContentsMargins(4, 4, 4, 4);
    auto* rangee1 = new QHBoxLayout;
    auto* rangee2 = new QHBoxLayout;
    barre->addLayout(rangee1);
    barre->addLayout(rangee2);

    // Buttons join the first row in the order of the calls, so moving a call moves the button.
    auto bouton = [&](const char* texte, const char* bulle) {
        auto* b = new QToolButton(BarreOutils);
        b->setText(QString::fromUtf8(texte));
        b->setToolTip(QString::fromUtf8(bulle));
        rangee1->addWidget(b);
        return b;
    };
    ButtonOuvrir = bouton("Ouvrir", "Ouvrir");
    ButtonEnregistrer = bouton("Enregistrer", "Enregistrer");
    ButtonImprimer = bouton("Imprimer", "Imprimer");
    BtnToutSelectionner = bouton("Tout", "Tout sélectionner");
    ButtonCouper = bouton("Couper", "Couper");
    ButtonCopier = bouton("Copier", "Copier");
    ButtonColler = bouton("Coller", "Coller");
    SpeedButton1 = bouton("+", "Zoom +");
    SpeedButton3 = bouton("-", "Zoom -");
    SpeedButton2 = bouton("?", "Qu'est-ce que c'est ?");
    ButtonQuitter = bouton("Fermer", "Fermer");
    rangee1->addStretch();

    rangee2->addWidget(new QLabel(QStringLiteral("Date"), BarreOutils));
    MaskEditDate = new QLineEdit(BarreOutils);
    // The mask requires the digits of day and month and leaves those of the year optional. It
    // restricts typing only: an incomplete text can still be read from the field, which is why
    // LireDate checks it before use.
    MaskEditDate->setInputMask(QStringLiteral("99.99.0000;_"));
    MaskEditDate->setText(AujourdhuiInterpret());
    // Measured on a sample one digit longer than a full date, plus 12 pixels for the frame, so the
    // width follows the font in use.
    MaskEditDate->setFixedWidth(QFontMetrics(MaskEditDate->font()).horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
    rangee2->addWidget(MaskEditDate);
    BitBtn1 = new QPushButton(QStringLiteral("Now"), BarreOutils);
    rangee2->addWidget(BitBtn1);
    rangee2->addWidget(new QLabel(QStringLiteral("Orbe (°)"), BarreOutils));
    SpinEditOrbe = new QSpinBox(BarreOutils);
    SpinEditOrbe->setRange(1, 5);
    SpinEditOrbe->setValue(5);
    rangee2->addWidget(SpinEditOrbe);
    rangee2->addWidget(new QLabel(QStringLiteral("Atlas "), BarreOutils));
    BtnOuvrirAtlasLocal = new QToolButton(BarreOutils);
    BtnOuvrirAtlasLocal->setText(QStringLiteral("..."));
    BtnOuvrirAtlasLocal->setToolTip(QStringLiteral("Accès aux bases de données géographiques locales"));
    rangee2->addWidget(BtnOuvrirAtlasLocal);
    CheckBoxShiftMaison = new QCheckBox(QStringLiteral("Shift maisons"), BarreOutils);
    CheckBoxAllHouses = new QCheckBox(QStringLiteral("Toutes maisons RS"), BarreOutils);
    rangee2->addWidget(CheckBoxShiftMaison);
    rangee2->addWidget(CheckBoxAllHouses);
    rangee2->addStretch();

    auto* rangee3 = new QHBoxLayout;
    barre->addLayout(rangee3);
    auto lecture = [&](const char* texte) {
        auto* b = new QPushButton(QString::fromUtf8(texte), BarreOutils);
        rangee3->addWidget(b);
        return b;
    };
    Button1 = lecture("Natal");
    Button2 = lecture("Transits");
    Button3 = lecture("RS");
    Button4 = lecture("NL et PL du mois");
    Button5 = lecture("Lune progressée");
    Button6 = lecture("Transits Lune Noire");
    Button7 = lecture("Phase lunaire");
    Button8 = lecture("Asp. maj. ds Radix");
    Button8->setToolTip(QStringLiteral("Aspects majeurs dans le Radix"));
    rangee3->addStretch();
    principal->addWidget(BarreOutils);

    Edition = new QTextEdit(this);
    Edition->setAcceptRichText(true);
    Edition->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Edition->setStyleSheet(QStringLiteral("QTextEdit { background: white; }"));
    // Printing uses the same face and size; change them together if paper and screen are to stay
    // alike.
    Edition->document()->setDefaultFont(QFont(QStringLiteral("Tahoma"), 10));
    principal->addWidget(Edition, 1);

    auto* statut = new QWidget(this);
    auto* ls = new QHBoxLayout(statut);
    ls->setContentsMargins(4, 2, 4, 2);
    Modifie = new QLabel(statut);
    Modifie->setMinimumWidth(80);
    Police = new QLabel(QStringLiteral("Tahoma"), statut);
    Police->setToolTip(QStringLiteral("Police utilisée"));
    ls->addWidget(Modifie);
    ls->addWidget(Police);
    ls->addStretch();
    principal->addWidget(statut);

    for (const char* ligne : AvertissementInterpret) InsertText(ligne, {TCouleurLecture::Rouge, StyleNormal});
    Modifie->clear();

    // Connected after the warning has been written, so the opening text doesn't count as a change.
    // From here on text written by the program raises the label just as typing does.
    connect(Edition, &QTextEdit::textChanged, this, [this] { Modifie->setText(QStringLiteral("Modifié")); });
    connect(ButtonOuvrir, &QToolButton::clicked, this, [this] { ProtegerAction([&] { ButtonOuvrirClick(); }); });
    connect(ButtonEnregistrer, &QToolButton::clicked, this, [this] { ProtegerAction([&] { ButtonEnregistrerClick(); }); });
    connect(ButtonImprimer, &QToolButton::clicked, this, [this] { ProtegerAction([&] { ButtonImprimerClick(); }); });
    connect(BtnToutSelectionner, &QToolButton::clicked, this, [this] { ProtegerAction([&] {
        Edition->setFocus();
        Edition->selectAll();
    }); });
    connect(ButtonCouper, &QToolButton::clicked, Edition, &QTextEdit::cut);
    connect(ButtonCopier, &QToolButton::clicked, Edition, &QTextEdit::copy);
    connect(ButtonColler, &QToolButton::clicked, Edition, &QTextEdit::paste);
    // Twenty per cent of the document's 10 points.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Edition->zoomIn(2); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { Edition->zoomOut(2); });
    connect(SpeedButton2, &QToolButton::clicked, this, [] { OuvrirAide(PageAideInterpret); });
    connect(ButtonQuitter, &QToolButton::clicked, this, &QWidget::close);
    connect(BtnOuvrirAtlasLocal, &QToolButton::clicked, this, [this] { ProtegerAction([&] { BtnOuvrirAtlasLocalClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ProtegerAction([&] { MaskEditDate->setText(AujourdhuiInterpret()); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnAfficherClick(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnTransitsClick(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnRSClick(); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnNL_PLClick(); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnLuneProgresseeClick(); }); });
    connect(Button6, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Btn_Transit_LuneNoireClick(); }); });
    connect(Button7, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Button7Click(); }); });
    connect(Button8, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Button8Click(); }); });

    // Kept because the shared Julian day follows the current chart, and a solar return replaces
    // that chart. Options passes these saved values to the readings instead of the shared ones.
    JourJulienNatal = JourJulien;
    EquationTempsNatale = static_cast<float>(CalculerEquationDuTemps(JourJulien));

    QFont times(QStringLiteral("Times New Roman"), 12);
    // Room for about 85 letters a line: where an "a" measures 7 pixels the window is 595 wide. Its
    // height is that of the whole work area.
    const int largeur = 85 * QFontMetrics(times).horizontalAdvance(QLatin1Char('a'));
    PlacerDansBureau(this, QRect(ZoneBureau().topLeft(), QSize(largeur, ZoneBureau().height())));
    show();
}

TFormInterpret::~TFormInterpret()
{
}

// Appends one paragraph at the end of the document, wherever the user's cursor stands, and moves
// the visible cursor there. Composer brings it back to the top once the last paragraph is in.
void TFormInterpret::InsertText(const std::string& texte, TStyleLigne style)
{
    QTextCursor c(Edition->document());
    c.movePosition(QTextCursor::End);
    QTextCharFormat fmt;
    fmt.setForeground(CouleurLectureQt(style.couleur));
    // The attribute is a set of bits, tested one by one, so bold and italic can be combined.
    fmt.setFontWeight(style.attribut & StyleGras ? QFont::Bold : QFont::Normal);
    fmt.setFontItalic((style.attribut & StyleItalique) != 0);
    // An empty document already holds one empty block. The first paragraph fills it; opening a new
    // block for it would leave a blank line at the top. The 11 warning lines thus make 11 blocks,
    // not 12. The default block format keeps a paragraph from inheriting the indents or alignment
    // of the one before.
    if (!premierParagraphe_) c.insertBlock(QTextBlockFormat(), fmt);
    premierParagraphe_ = false;
    c.setCharFormat(fmt);
    c.insertText(QString::fromStdString(texte), fmt);
    Edition->setTextCursor(c);
}

// Common path of the readings. The editor is emptied first, then the reading runs to its end in
// memory, and only then are its paragraphs written. The reading is called before this method
// returns, so the callers' lambdas can capture local variables by reference.
void TFormInterpret::Composer(const std::function<void(TComposition&)>& lecture)
{
    DebutActionUtilisateur();
    TSourceFichiers fichiers;
    // SourceTextes, when set, supplies the texts in place of the files. The file source is
    // declared before the composition so that it outlives it.
    TComposition composition(SourceTextes ? *SourceTextes : fichiers);
    Edition->clear();
    // Goes with the clear above: the document is back to its single empty block, which the next
    // InsertText must fill.
    premierParagraphe_ = true;
    Edition->document()->setDocumentMargin(10);
    lecture(composition);
    for (const TParagraphe& p : composition.Paragraphes) InsertText(p.texte, p.style);
    QTextCursor debut(Edition->document());
    Edition->setTextCursor(debut);
    Edition->setFocus();
    // Reported after the writing, so a reading stopped midway still shows the paragraphs it had
    // composed.
    if (composition.Arretee()) AfficherMessage(TypeMessage::Erreur, composition.Erreur());
}

// Fills the date part of the options, as a Julian day and as typed. On a refused date it returns
// false with the options untouched, and the caller must give up.
bool TFormInterpret::LireDate(TOptionsLecture& o)
{
    int32_t jour = 0, mois = 0, annee = 0;
    const std::string texte = MaskEditDate->text().toStdString();
    if (!ControlerDateSaisie("Date", texte, jour, mois, annee)) return false;
    o.j0 = DateVersJd(jour, mois, annee, 0);
    o.texteDate = texte;
    return true;
}

// Leaves the date fields at their defaults; readings that depend on a date must call LireDate on
// the result.
TOptionsLecture TFormInterpret::Options() const
{
    TOptionsLecture o;
    o.decalerMaisons = CheckBoxShiftMaison->isChecked();
    o.toutesMaisons = CheckBoxAllHouses->isChecked();
    o.orbe = SpinEditOrbe->value();
    o.jdNatal = JourJulienNatal;
    o.equationNatale = EquationTempsNatale;
    return o;
}

void TFormInterpret::BtnAfficherClick()
{
    const TOptionsLecture o = Options();
    Composer([&](TComposition& c) { LectureNatale(c, o, ThemeNatalLecture(FicheRadixInterpretation)); });
    // Writing the paragraphs raised the label through textChanged; the natal reading is shown as
    // unmodified.
    Modifie->clear();
}

void TFormInterpret::Button7Click()
{
    Composer([this](TComposition& c) { LecturePhaseLunaire(c, ThemeNatalLecture(FicheRadixInterpretation)); });
}

void TFormInterpret::Button8Click()
{
    Composer([this](TComposition& c) { LectureAspectsMajeurs(c, ThemeNatalLecture(FicheRadixInterpretation)); });
}

// The date is checked before Composer is called, so a refused date leaves the text already in the
// editor as it was. The other dated readings keep the same order.
void TFormInterpret::BtnTransitsClick()
{
    TOptionsLecture o = Options();
    if (!LireDate(o)) return;
    Composer([&](TComposition& c) { LectureTransits(c, o, ThemeNatalLecture(FicheRadixInterpretation)); });
}

void TFormInterpret::BtnLuneProgresseeClick()
{
    TOptionsLecture o = Options();
    if (!LireDate(o)) return;
    Composer([&](TComposition& c) { LectureLuneProgressee(c, o, ThemeNatalLecture(FicheRadixInterpretation)); });
}

void TFormInterpret::BtnNL_PLClick()
{
    TOptionsLecture o = Options();
    if (!LireDate(o)) return;
    Composer([&](TComposition& c) { LectureLunaisons(c, o, ThemeNatalLecture(FicheRadixInterpretation)); });
}

void TFormInterpret::Btn_Transit_LuneNoireClick()
{
    TOptionsLecture o = Options();
    if (!LireDate(o)) return;
    Composer([&](TComposition& c) { LectureLuneNoire(c, o, ThemeNatalLecture(FicheRadixInterpretation)); });
}

// Computes the return for the year of the typed date at the town of FicheInterpretation, opens a
// chart window on it, then writes the reading from the natal and return charts. An answer other
// than yes leaves both the tables and the text alone.
void TFormInterpret::BtnRSClick()
{
    TOptionsLecture o = Options();
    if (!LireDate(o)) return;
    const std::string question = "Calculer la RS pour : " + FicheInterpretation.Ville +
                                 " ?\nSinon, sélectionnez la ville dans l'atlas";
    if (AfficherMessage(TypeMessage::Confirmation, question, BoutonsMessage::OuiNon) != ReponseMessage::Oui) return;

    // Taken before the current record is replaced and the return is computed, since the reading
    // compares the two charts.
    const TEtatTheme natal = ThemeNatalLecture(FicheRadixInterpretation);
    // From "14.07.2024", the four characters at index 6 give 2024.
    const int32_t annee = static_cast<int32_t>(std::stol(o.texteDate.substr(6, 4)));
    // The return chart stays in the tables: the chart window opened on it shows it.
    FicheCourante = FicheInterpretation;
    const double jdRS = PreparerRevolutionSolaire(annee, JourJulienNatal);
    // Copied as soon as it is computed, so the reading doesn't depend on what opening the chart
    // window does to the tables.
    const TEtatTheme rs = TEtatTheme::Lire();
    CreerFenetre(FenetreTheme::Theme);
    // The field now shows the day of the return, which the next dated reading will take. The
    // options of this reading still carry the date as typed.
    MaskEditDate->setText(QString::fromStdString(JdVersDate(jdRS)));
    Composer([&](TComposition& c) { LectureRevolutionSolaire(c, o, natal, rs, jdRS); });
}

// A file that can't be read leaves the document as it was, because the bytes are loaded before the
// document is touched.
bool TFormInterpret::Ouvrir(const QString& chemin)
{
    std::string contenu, erreur;
    if (!LireFichierOctets(chemin.toStdString(), contenu, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return false;
    }
    const QByteArray octets(contenu.data(), static_cast<qsizetype>(contenu.size()));
    // The opened text occupies the first block, so a paragraph appended after it must start a new
    // one.
    premierParagraphe_ = false;
    if (!RtfVersDocument(octets, *Edition->document())) {
        AfficherMessage(TypeMessage::Erreur,
                        "Impossible de lire le fichier " + chemin.toStdString() + " : ce n'est pas un texte RTF");
        return false;
    }
    return true;
}

bool TFormInterpret::Enregistrer(const QString& chemin)
{
    std::string erreur;
    if (!EcrireFichierOctets(chemin.toStdString(), DocumentVersRtf(*Edition->document()).toStdString(), &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return false;
    }
    // Reached only once the file is written; after a failure the label keeps saying the text is
    // modified.
    Modifie->clear();
    return true;
}

namespace {
// The text file the user picks in the program folder, or nothing when the dialog is cancelled.
QString CheminRtfChoisi(QWidget* demandeur, const QString& titre, QFileDialog::AcceptMode mode)
{
    QFileDialog f(ParentDeDialogue(demandeur), titre, QString::fromStdString(RepertoireProgramme),
                  QStringLiteral("Rich Text Format  (*.RTF *.rtf)"));
    f.setAcceptMode(mode);
    // An empty path stands for a cancelled dialog, and both callers stop on it.
    if (ExecuterAuPremierPlan(f) != QDialog::Accepted || f.selectedFiles().isEmpty()) return {};
    return f.selectedFiles().first();
}
}  // namespace

void TFormInterpret::ButtonOuvrirClick()
{
    DebutActionUtilisateur();
    const QString chemin = CheminRtfChoisi(this, QStringLiteral("Ouvrir"), QFileDialog::AcceptOpen);
    if (!chemin.isEmpty()) Ouvrir(chemin);
}

void TFormInterpret::ButtonEnregistrerClick()
{
    DebutActionUtilisateur();
    QString chemin = CheminRtfChoisi(this, QStringLiteral("Enregistrer"), QFileDialog::AcceptSave);
    if (chemin.isEmpty()) return;
    // "lecture" becomes "lecture.RTF", while "lecture.rtf" or "lecture.Rtf" is kept as typed.
    if (!chemin.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive)) chemin += QStringLiteral(".RTF");
    Enregistrer(chemin);
}

// Prints the text alone, in one black font: the colours, bold and italic of the editor don't reach
// the paper. Paragraphs are wrapped into lines, the lines grouped into pages, then each page drawn
// with its number.
void TFormInterpret::ButtonImprimerClick()
{
    DebutActionUtilisateur();
    Edition->document()->setDefaultFont(QFont(QStringLiteral("Tahoma"), 10));
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), std::nullopt);
    if (!travail.Confirmee()) return;
    TCanvas& canvas = imprimante.Canvas();
    // Set before anything is measured: the margins, the lines per page and the wrapping all derive
    // from this font.
    canvas.Font.Name = QStringLiteral("Tahoma");
    canvas.Font.Size = 10;
    canvas.Font.Style = 0;
    canvas.Font.Color = 0;
    const int wp = canvas.TextWidth("A"), h = canvas.TextHeight("A");
    const int m = 5 * wp;
    // The 10 letter widths are two margins of 5. On a page 7000 high with letters 60 wide and 100
    // high, (7000 - 600) / 100 gives 64 lines.
    const int parPage = (imprimante.PageHeight() - 10 * wp) / h;
    // Rounded down to a whole number of letter widths: a page 4960 wide with letters of 60 leaves
    // 4360, hence 72 letters, or 4320.
    const int largeurLigne = wp * ((imprimante.PageWidth() - 10 * wp) / wp);

    // Each paragraph wrapped at the printed line length, as the document shows it at that width.
    std::vector<std::string> lignes;
    for (QTextBlock b = Edition->document()->begin(); b.isValid(); b = b.next())
        for (std::string& l : CouperLigneImprimee(b.text().toStdString(), largeurLigne,
                                                  [&](const std::string& s) { return canvas.TextWidth(s); }))
            lignes.push_back(std::move(l));

    const std::vector<TPageImprimee> pages = PaginerLignes(static_cast<int32_t>(lignes.size()), parPage);
    for (size_t n = 0; n < pages.size(); ++n) {
        // Called between pages only, so the job neither starts nor ends with a blank sheet.
        if (n > 0) imprimante.NewPage();
        for (int32_t r = 0; r < pages[n].nombre; ++r)
            canvas.TextOut(m, m + h * r, lignes[static_cast<size_t>(pages[n].premiere + r)]);
        const int numero = static_cast<int>(n) + 1;
        // Odd pages carry their number at the right and even ones at the left, on the last of the
        // page's parPage rows.
        const int x = numero % 2 == 1 ? imprimante.PageWidth() - 10 * wp : m;
        canvas.TextOut(x, m + h * (parPage - 1), QStringLiteral("Page %1").arg(numero));
    }
    travail.Terminer();
}

void TFormInterpret::BtnOuvrirAtlasLocalClick()
{
    // The cast also gives null when the window created is of another class, and the command then
    // does nothing.
    auto* atlas = qobject_cast<TFormConsultAtlas*>(CreerFenetreEnregistree("TFormConsultAtlas", this));
    if (!atlas) return;
    // The atlas may outlive this window: the connection goes with it.
    connect(atlas, &TFormConsultAtlas::VilleRemise, this,
            [this](const QString& ville, const QString& longitude, const QString& latitude) {
                // Starts again from the birth record at each pick, so only the town and its
                // coordinates differ from it and nothing of an earlier pick remains. The texts are
                // cut to 70, 7 and 6 characters; shorter ones pass unchanged. The next solar
                // return uses the result.
                FicheInterpretation = FicheRadixInterpretation;
                FicheInterpretation.Ville = ville.left(70).toStdString();
                FicheInterpretation.Long = longitude.left(7).toStdString();
                FicheInterpretation.Lat = latitude.left(6).toStdString();
            });
}

void TFormInterpret::keyPressEvent(QKeyEvent* e)
{
    // The help and closing keys are tried first; a key they don't take goes on to the default
    // handling.
    if (!ToucheAideOuFermeture(*this, e, PageAideInterpret)) QWidget::keyPressEvent(e);
}
