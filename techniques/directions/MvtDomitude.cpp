#include "techniques/directions/MvtDomitude.h"

#include <algorithm>
#include <cmath>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/Varglob.h"

namespace {
constexpr double Pi = M_PI;
constexpr double JourSideral = 23.934432;  // hours
}  // namespace

double ArcPourLaDate(const TThemeDirMundo& t, double jourDate)
{
    ColonneCalcul = 1;
    CalculerAstre(1, t.JourJulien + (jourDate - t.JourJulien) / 365.242);
    const double arc = NormaliserAngle(AscDroites[1] - t.AscDroiteSoleil);
    return arc > 2 * Pi / 3 ? 0 : arc;
}

double MomentDirige(double jourJulien, double arc) { return jourJulien + arc * JourSideral / (48 * Pi); }

double ArcDuMoment(double jourJulien, double momentDirige)
{
    return (momentDirige - jourJulien) * 2 * Pi * 24 / JourSideral;
}

void DomitudesDirigees(const TThemeDirMundo& t, double arc, double domitudes[16])
{
    TCadreMundo cadre = t.Cadre;
    cadre.RAMC = NormaliserAngle(cadre.RAMC + arc);
    for (int i = 1; i <= 15; ++i) {
        const TPointDirMundo& p = t.Points[i];
        TPositionMondaine m = PositionMondaine(cadre, p.AscDroite, p.Declinaison);
        // On the horizon exactly: counted below it, at the Ascendant or the Descendant.
        if (m.Valide && std::fabs(m.Domitude - 2 * Pi) < 1e-12) m.Domitude = 0;
        domitudes[i] = NormaliserAngle(m.Domitude);
    }
    domitudes[11] = 0;
    domitudes[12] = 3 * Pi / 2;
}

double TransformeDomit_en_DH(double d)
{
    if (d <= 90) return (90 - d) * 0.0666;
    if (d <= 180) return (d - 90) * 0.0666;
    if (d <= 270) return (270 - d) * 0.0666;
    return (d - 270) * 0.0666;
}

std::vector<TDirectionMundo> DirectionsAutourDeLaDate(const TThemeDirMundo& t, double jourDate,
                                                      const bool points[16])
{
    TSelectionDirMundo s;
    for (int p = 1; p <= 15; ++p) s.Dirigees[p] = s.Natales[p] = points[p] || p == 11 || p == 12;
    for (bool& a : s.Aspects) a = true;
    s.DansLeMonde = false;
    s.DansLeZodiaque = true;
    const double debut = jourDate - 366, fin = jourDate + 366;
    s.Debut = static_cast<int32_t>(std::floor((debut - t.JourJulien) / 365.242)) - 1;
    s.FinPlus1 = static_cast<int32_t>(std::ceil((fin - t.JourJulien) / 365.242)) + 1;
    std::vector<TDirectionMundo> r = CalculerDirections(t, s);
    r.erase(std::remove_if(r.begin(), r.end(),
                           [&](const TDirectionMundo& d) { return d.Jour < debut || d.Jour > fin; }),
            r.end());
    return r;
}

// ---- The window ------------------------------------------------------------------------------

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Datatp.h"
#include "core/FonctionGlyphes.h"
#include "core/Messages.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Aide.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/transits/FenetresTransits.h"

VESPRA_FENETRE(TFormMvtDomitude);

namespace {

const char* const Entetes[5] = {"Direction", "Long P1", "Long P2", "Date       ", "Terme "};
const double AnglesMonde[5] = {0, Pi / 3, Pi / 2, 2 * Pi / 3, Pi};
const char* const LettresMonde[5] = {"\xC2\xBA", "\xC2\xBD", "\xC2\xBE", "\xC2\xBF", "\xC3\x82"};
const TColor CouleursAspects[5] = {0x000000, 0xFF0000, 0x0000FF, 0xFF0000, 0x0000FF};  // BGR

QString Glyphe(int point) { return QChar(64 + point); }
QString U8(const std::string& s) { return QString::fromStdString(s); }

// The wheel's geometry on a surface of W x H pixels (screen) or of a page.
struct TRoue {
    int CX, CY, R1, R2;
    QPoint Point(double d, double r) const { return PointRoue(CX, CY, r, Pi + d); }
};

// Points drawn on the wheel: the displayed ones among 1 to 15, without the angles (the axes
// show them).
bool Dessine(const bool affiches[16], int p) { return affiches[p] && p != 11 && p != 12; }

// The domitude and directed rings with the aspects in mundo between them.
void DessinerRoue(TCanvas& c, const TRoue& r, const bool affiches[16], const double nat[16],
                  const double dir[16], bool page, uint8_t modeLabels)
{
    const QString symboles = U8(NomPoliceSymboles);
    c.Brush.Style = bsClear;
    c.Pen.Color = 0;
    c.Pen.Width = page ? 2 : 1;
    const int R3 = int(Round(2.475 * r.R2));
    c.Ellipse(r.CX - R3, r.CY - R3, r.CX + R3, r.CY + R3);
    c.Ellipse(r.CX - r.R1, r.CY - r.R1, r.CX + r.R1, r.CY + r.R1);
    PolicePage(c, symboles, 8);
    DessinerCouronneSignes(c, r.CX, r.CY, r.R1, r.R2, float(Pi), page ? 8 : 12);
    PolicePage(c, "Arial", page ? 8 : 11, CouleurTrait, fsBold);
    c.Brush.Style = bsClear;
    for (int n = 1; n <= 12; ++n) {
        const QPoint q = r.Point((n - 1) * Pi / 6 + Pi / 12, page ? 0.4 * (r.R2 - r.R1) + r.R1 : (r.R1 + r.R2) / 2);
        const QString t = QString::number(n);
        c.TextOut(q.x() - c.TextWidth(t) / 2, q.y() - c.TextHeight(t) / 2, t);
    }
    // The axes of the directed sky: the Ascendant on the left, the MC on top.
    c.Pen.Width = page ? 2 : 1;
    LigneRadiale(c, r.CX, r.CY, r.R2, R3, Pi);
    LigneRadiale(c, r.CX, r.CY, r.R2, R3, Pi + 3 * Pi / 2);
    for (int anneau = 0; anneau < 2; ++anneau) {
        const double* d = anneau ? dir : nat;
        const double rg = anneau ? 1.9 * r.R2 : 1.4 * r.R2;
        for (int p = 1; p <= 15; ++p) {
            if (!Dessine(affiches, p)) continue;
            c.Pen.Width = 1;
            c.Pen.Style = anneau ? psDot : psSolid;
            c.Pen.Color = 0;
            LigneRadiale(c, r.CX, r.CY, r.R2, anneau ? 1.75 * r.R2 : 1.25 * r.R2, Pi + d[p]);
            c.Pen.Style = psSolid;
            PolicePage(c, symboles, 11, page ? 0 : CouleurPointEcran[p]);
            c.Brush.Style = bsClear;
            const QPoint q = r.Point(d[p], rg);
            const QString g = QChar::fromLatin1(GlyphePoint[p]);
            c.TextOut(q.x() - c.TextWidth(g) / 2, q.y() - c.TextHeight(g) / 2, g);
            QString label;
            if (modeLabels == 0) label = U8(FormaterDegreDansSigne(d[p]));
            else if (modeLabels == 1) label = QString::number(TransformeDomit_en_DH(d[p] * 180 / Pi), 'f', 2);
            if (!label.isEmpty()) {
                PolicePage(c, "Arial", page ? 6 : 7, 0);
                c.Brush.Style = bsClear;
                const QPoint l = r.Point(d[p], rg + (anneau ? 0.3 : 0.25) * r.R2);
                c.TextOut(l.x() - c.TextWidth(label) / 2, l.y() - c.TextHeight(label) / 2, label);
            }
        }
    }
    // Aspects in mundo within 1 degree of domitude, directed x natal, first found.
    for (int i = 1; i <= 15; ++i) {
        if (!affiches[i] && i != 11 && i != 12) continue;
        for (int j = 1; j <= 15; ++j) {
            if (!affiches[j] && j != 11 && j != 12) continue;
            double sep = NormaliserAngle(dir[i] - nat[j] + 2 * Pi);
            if (sep > Pi) sep = 2 * Pi - sep;
            for (int a = 1; a < 5; ++a) {
                if (std::fabs(sep - AnglesMonde[a]) > 0.017453292) continue;
                const QPoint p1 = r.Point(dir[i], r.R1), p2 = r.Point(nat[j], r.R1);
                TracerLigne(c, p1.x(), p1.y(), p2.x(), p2.y(), a == 2 ? 3 : a == 4 ? 14 : 0, page ? 5 : 2,
                            page ? 0 : CouleursAspects[a], a == 2 || a == 4 ? 1 : 0);
                break;
            }
        }
    }
}

}  // namespace

TFormMvtDomitude::TFormMvtDomitude(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormMvtDomitude");
    setWindowTitle(U8(TitreTheme) + "   Directions in mundo");
    Theme = ThemeDirMundoCourant();
    soleil[0] = Positions[1][1];
    soleil[1] = Positions[1][3];
    soleil[2] = AscDroites[1];
    soleil[3] = Declinaisons[1];
    for (int p = 1; p <= 15; ++p) affiches[p] = PointsAffiches.test(p);
    DomitudesDirigees(Theme, 0, DomNatales);
    RoueDomitudes = true;

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    Image1 = new TImage(this);
    racine->addWidget(Image1, 1);
    Image1->OnClick = [this] { NewGrid->setVisible(!NewGrid->isVisible()); };

    auto* panel = new QWidget(this);
    panel->setStyleSheet("QWidget#Panel1 { background: blue; } QLabel { color: white; }");
    panel->setObjectName("Panel1");
    auto* lp = new QHBoxLayout(panel);
    auto bouton = [&](const char* texte) {
        auto* b = new QPushButton(QString::fromUtf8(texte), panel);
        lp->addWidget(b);
        return b;
    };
    auto paire = [&](QPushButton*& plus, QPushButton*& moins, const char* texte, double pas) {
        plus = bouton((std::string("+") + texte).c_str());
        moins = bouton((std::string("-") + texte).c_str());
        connect(plus, &QPushButton::clicked, this, [this, pas] { BtnPlus1HClick(pas); });
        connect(moins, &QPushButton::clicked, this, [this, pas] { BtnPlus1HClick(-pas); });
    };
    paire(BtnPlus1H, BtnMoins1H, "1 h", 1.0 / 24);
    paire(SpeedButton7, SpeedButton8, "10 min", 1.0 / 144);
    paire(SpeedButton5, SpeedButton6, "1 m", 1.0 / 1440);
    paire(SpeedButton13, SpeedButton14, "1 s", 0.000011574);
    lp->addWidget(new QLabel("Date", panel));
    MaskEditDate = new QLineEdit(panel);
    MaskEditDate->setInputMask("99.99.0000;_");
    MaskEditDate->setMaximumWidth(100);
    lp->addWidget(MaskEditDate);
    ButtonCalcul = bouton("Calcul");
    lp->addWidget(new QLabel("ARC", panel));
    Edit1 = new QLineEdit(panel);
    Edit1->setReadOnly(true);
    Edit1->setMaximumWidth(110);
    lp->addWidget(Edit1);
    lp->addWidget(new QLabel("Age", panel));
    Edit2 = new QLineEdit(panel);
    Edit2->setReadOnly(true);
    Edit2->setMaximumWidth(130);
    lp->addWidget(Edit2);
    SpeedButton1 = bouton("Now");
    ButtonImprimer = bouton("Imprimer");
    SpeedButtonFermer = bouton("X");
    SpeedButtonFermer->setToolTip("Fermer");
    auto* groupe = new QGroupBox("       Termes       ", panel);
    groupe->setStyleSheet("QGroupBox { color: white; } QRadioButton { color: white; }");
    auto* lg = new QHBoxLayout(groupe);
    RadioGroupTypeTermes = new QButtonGroup(this);
    const char* items[2] = {"Egyptiens", "Ptolémée"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(items[i]), groupe);
        RadioGroupTypeTermes->addButton(b, i);
        lg->addWidget(b);
    }
    RadioGroupTypeTermes->button(1)->setChecked(true);
    lp->addWidget(groupe);
    lp->addStretch(1);
    racine->addWidget(panel);

    NewGrid = new TKStringGrid(Image1);
    NewGrid->SetAutoSort(false);
    const int w = fontMetrics().horizontalAdvance('A');
    const int largeurs[8] = {8 * w, 7 * w, 7 * w, 10 * w, 8 * w, 0, 0, 0};
    const char* entetes[8] = {"Direction", "Long P1", "Long P2", "Date       ", "Terme ", "Asc", "MC", ""};
    TFont symb = NewGrid->Font();
    symb.SetName(NomPoliceSymboles);
    symb.Size = 12;
    int largeur = 27;
    for (int i = 0; i < 8; ++i) {
        TKGridColumn* col = NewGrid->Columns().Add();
        col->SetCaption(entetes[i]);
        col->SetWidth(largeurs[i]);
        if (i == 0 || i == 1 || i == 2 || i == 4) col->SetFont(symb);
        if (i < 5) largeur += largeurs[i] + 1;
    }
    NewGrid->SetRowCount(1);
    NewGrid->setGeometry(0, 2 * fontMetrics().height(), largeur, 400);

    connect(ButtonCalcul, &QPushButton::clicked, this, &TFormMvtDomitude::ButtonCalculClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormMvtDomitude::SpeedButton1Click);
    connect(ButtonImprimer, &QPushButton::clicked, this,
            [this] { ProtegerAction([this] { ButtonImprimerClick(); }); });
    connect(SpeedButtonFermer, &QPushButton::clicked, this, &QWidget::close);
    connect(RadioGroupTypeTermes, &QButtonGroup::idClicked, this, &TFormMvtDomitude::RadioGroupTypeTermesClick);

    MaskEditDate->setText(QDate::currentDate().toString("dd.MM.yyyy"));
    resize(1300, 700);
    showMaximized();
    ButtonCalculClick();
    MaskEditDate->setFocus();
}

TFormMvtDomitude::~TFormMvtDomitude()
{
    RestaurerTermes();
    RoueDomitudes = false;
}

void TFormMvtDomitude::RestaurerTermes()
{
    if (restaure) return;
    restaure = true;
    termes.Restaurer();
}

void TFormMvtDomitude::closeEvent(QCloseEvent* e)
{
    RestaurerTermes();
    RoueDomitudes = false;
    QWidget::closeEvent(e);
}

void TFormMvtDomitude::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (Image1 && Image1->width() > 0) Dessiner();
}

void TFormMvtDomitude::RemettreSoleilNatal()
{
    Positions[1][1] = soleil[0];
    Positions[1][3] = soleil[1];
    AscDroites[1] = static_cast<float>(soleil[2]);
    Declinaisons[1] = static_cast<float>(soleil[3]);
}

void TFormMvtDomitude::ButtonCalculClick() { ReCalculer(); }

void TFormMvtDomitude::ReCalculer()
{
    const std::string t = MaskEditDate->text().toStdString();
    // A field that is not a number gives the conversion box and changes nothing.
    int32_t j = 0, m = 0, a = 0;
    try {
        j = StrToInt(t.substr(0, 2));
        m = StrToInt(t.substr(3, 2));
        a = StrToInt(t.substr(6, 4));
    } catch (const EConvertError& e) {
        AfficherMessage(TypeMessage::Erreur, e.what());
        return;
    }
    const double JDe = DateVersJd(j, m, a, 0.5);
    const double arc = ArcPourLaDate(Theme, JDe);
    RemettreSoleilNatal();
    JDd = MomentDirige(Theme.JourJulien, arc);
    PositionsTransit();
    Directions = DirectionsAutourDeLaDate(Theme, JDe, affiches);
    RemettreSoleilNatal();
    RemplirTable();
}

// The directed chart: the arc, its dating into the date field and the age, the domitudes of the
// turned sky and the picture.
void TFormMvtDomitude::PositionsTransit()
{
    Arc = ArcDuMoment(Theme.JourJulien, JDd);
    const double age = AgeDeLArc(Theme.Cadre, Theme.AscDroiteSoleil, Theme.JourJulien, Arc);
    RemettreSoleilNatal();
    ageTexte = U8(TexteAge(age));
    Edit2->setText(ageTexte);
    MaskEditDate->setText(U8(JdVersDate(Theme.JourJulien + age * 365.2422)));
    const double local = JDd + FuseauHoraire / 24;
    dateLocale = U8(JdVersDate(local)) + " " + U8(FormaterHeureHMS((local + 0.5 - std::floor(local + 0.5)) * 24));
    Edit1->setText(U8(FormaterAngleDMS(Arc * 180 / Pi)));
    DomitudesDirigees(Theme, Arc, DomDirigees);
    Dessiner();
}

void TFormMvtDomitude::Dessiner()
{
    const int W = Image1->width(), H = Image1->height();
    if (W <= 0 || H <= 0) return;
    Image1->SetSize(W, H);
    TCanvas& c = Image1->Canvas();
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.FillRect({0, 0, W, H});
    TRoue r;
    r.R1 = int(Round(0.133 * H));
    r.R2 = int(Round(1.33 * r.R1));
    r.CX = int(Round(W - 2.6 * r.R2));
    r.CY = H / 2;
    DessinerRoue(c, r, affiches, DomNatales, DomDirigees, false, ModeLabels);
    PolicePage(c, "Arial", 10, CouleurTrait);
    c.Brush.Style = bsClear;
    c.TextOut(8, 8, "Directions zodiacales : ");
    PolicePage(c, "Arial", 8, CouleurTrait);
    c.TextOut(r.CX - r.R1, H - 2 * c.TextHeight("a"), dateLocale);
    Image1->update();
}

void TFormMvtDomitude::RemplirTable()
{
    NewGrid->ClearAll();
    NewGrid->SetRowCount(std::max<int>(1, int(Directions.size())));
    for (int r = 0; r < int(Directions.size()); ++r) {
        const TDirectionMundo& d = Directions[r];
        NewGrid->SetCells(0, r, Glyphe(d.P1) + " " + QString::fromUtf8(d.Aspect.c_str()) + " " + Glyphe(d.P2));
        NewGrid->SetCells(1, r, U8(FormaterLongitudeGlyphe(d.L1)));
        NewGrid->SetCells(2, r, U8(FormaterLongitudeGlyphe(d.L2)));
        NewGrid->SetCells(3, r, U8(JdVersDate(d.Jour)));
        NewGrid->SetCells(4, r, Glyphe(d.P1) + QString::fromLatin1("/\xB0") + Glyphe(d.TermeCible));
        NewGrid->SetCells(7, r, QString::number(d.Jour, 'f', 5));
    }
    NewGrid->update();
}

void TFormMvtDomitude::BtnPlus1HClick(double pas)
{
    JDd += pas;
    PositionsTransit();
    ReCalculer();
}

void TFormMvtDomitude::SpeedButton1Click()
{
    MaskEditDate->setText(QDate::currentDate().toString("dd.MM.yyyy"));
    ButtonCalculClick();
}

void TFormMvtDomitude::RadioGroupTypeTermesClick(int item)
{
    termes.Choisir(item == 0);
    ReCalculer();
}

void TFormMvtDomitude::ButtonImprimerClick()
{
    ButtonCalculClick();
    TImprimante& imprimante = Printer();
    if (!imprimante.ExecuterDialogue(this)) return;
    imprimante.SetOrientation(poPortrait);
    imprimante.BeginDoc();
    TCanvas& c = imprimante.Canvas();
    const int PW = imprimante.PageWidth(), PH = imprimante.PageHeight();
    const int Hh = PH / 2, gauche = PW / 20, haut = PH / 20, droite = PW - PW / 35;
    const int basHaut = int(Round(1.3 * Hh)) + haut;
    c.Pen.Color = 0;
    c.Pen.Width = 2;
    c.Brush.Style = bsClear;
    c.Rectangle(gauche, haut, droite, basHaut);
    TRoue r;
    r.CX = PW - Hh / 2;
    r.CY = Hh / 2 + haut;
    r.R1 = int(Round(0.133 * Hh));
    r.R2 = int(Round(1.33 * r.R1));
    DessinerRoue(c, r, affiches, DomNatales, DomDirigees, true, 0);

    PolicePage(c, U8(NomPoliceSymboles), 9);
    const int cell = int(Round(0.9 * Round(1.3 * c.TextHeight(QString::fromLatin1("\xBA")))));
    PolicePage(c, "Arial", 9);
    c.Brush.Style = bsClear;
    const int x = gauche + cell;
    auto ligne = [&](int k, const QString& t, bool gras) {
        PolicePage(c, "Arial", 9, 0, gras ? fsBold : 0);
        c.Brush.Style = bsClear;
        c.TextOut(x, haut + k * cell, t);
    };
    ligne(1, U8(TitreTheme), true);
    ligne(2, U8(LigneDateHeure), false);
    ligne(3, U8(FicheCourante.Ville), false);
    ligne(4, U8(CoordonneesTexte), false);
    ligne(5, "Thème directionnel pour le", true);
    ligne(6, MaskEditDate->text() + " (" + ageTexte + ")", false);
    ligne(8, "Arc dir. : " + U8(FormaterDegresMinutes(Arc * 180 / Pi)), false);
    ligne(9, dateLocale, false);
    PolicePage(c, "Arial", 8);
    c.Brush.Style = bsClear;
    const int yDirigees = basHaut - 2 * cell;
    const QString textes[3] = {U8(termes.Libelle()), "Domitudes Placidus ", QString::fromUtf8("Orbe : 1° ")};
    for (int k = 0; k < 3; ++k)
        c.TextOut(droite - c.TextWidth(textes[k] + "xx"), yDirigees - (2 - k) * c.TextHeight("A") * 3 / 2, textes[k]);

    // The ecliptic directions around the date, in two column groups, continued on further
    // pages with the same headings when they do not fit.
    const int bas = int(Round(0.95 * PH));
    PolicePage(c, "Arial", 9);
    const int w = c.TextWidth("A"), h = c.TextHeight("A"), pas = int(Round(1.4 * h));
    PolicePage(c, U8(NomPoliceSymboles), 9);
    const int dy = int(Round((c.TextHeight("A") - h) / 2.0));
    const int x1 = gauche + 2 * w, x2 = PW / 2 + 6 * w;
    const int decal[5] = {0, 8 * w, 15 * w, 22 * w, 31 * w};
    int boiteHaut = basHaut;
    size_t suivante = 0;
    const size_t n = Directions.size();
    for (bool premiere = true; premiere || suivante < n; premiere = false) {
        if (!premiere) {
            imprimante.NewPage();
            boiteHaut = haut;
        }
        c.Pen.Color = 0;
        c.Pen.Width = 2;
        c.Brush.Style = bsClear;
        c.Rectangle(gauche, boiteHaut, droite, bas);
        PolicePage(c, "Arial", 9, 0, fsBold);
        c.Brush.Style = bsClear;
        c.TextOut(x1, boiteHaut + pas, "Directions dans le zodiaque circonscrites à la date du " + MaskEditDate->text());
        const int yEntetes = boiteHaut + pas + int(Round(1.3 * pas));
        const int y0 = yEntetes + int(Round(1.4 * pas));
        const size_t parGroupe = size_t(std::max(1, (bas - y0 - pas) / pas));
        const size_t reste = n - suivante;
        // A page that holds them all splits them as (count div 2) + 1 on the left.
        const size_t gaucheN = reste <= 2 * parGroupe ? std::min(reste, reste / 2 + 1) : parGroupe;
        const size_t droiteN = std::min(reste - gaucheN, parGroupe);
        for (int g = 0; g < 2; ++g)
            for (int k = 0; k < 5; ++k) c.TextOut((g ? x2 : x1) + decal[k], yEntetes, Entetes[k] == std::string("Date       ") ? "    Date" : QString(Entetes[k]).trimmed());
        for (size_t i = 0; i < gaucheN + droiteN; ++i) {
            const size_t row = suivante + i;
            const int xg = i < gaucheN ? x1 : x2;
            const int y = y0 + int(i < gaucheN ? i : i - gaucheN) * pas;
            for (int k = 0; k < 5; ++k) {
                const bool glyphes = k != 3;
                PolicePage(c, glyphes ? U8(NomPoliceSymboles) : QString("Arial"), 9);
                c.Brush.Style = bsClear;
                c.TextOut(xg + decal[k], y + (glyphes ? 0 : dy), NewGrid->Cells(k, int(row)));
            }
        }
        suivante += gaucheN + droiteN;
    }
    imprimante.EndDoc();
}

void TFormMvtDomitude::keyPressEvent(QKeyEvent* e)
{
    // Escape, F1, and Ctrl+C copying the wheel out to its outer circle.
    const int H = Image1->height(), W = Image1->width();
    const int R2 = int(Round(1.33 * Round(0.133 * H)));
    if (!ToucheFenetreTransits(*this, e, "VspHelp.chm::/DirectionsPtolemee.htm", Image1->Canvas(),
                               int(Round(W - 2.6 * R2)), H / 2, int(Round(1.25 * Round(2.475 * R2)))))
        QWidget::keyPressEvent(e);
}
