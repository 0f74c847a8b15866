/*
 * Shows a natal wheel with the points profected to a chosen date around it, and on request a small
 * solar-return chart over it. Each calculation goes the same way: a target moment in JdCible, the
 * natal state restored, the age and the profected positions derived from it, then the redraw. The
 * positions live in global arrays, where column 6 holds the natal values and column 1 the ones
 * last computed. The solar return writes to the same globals, so its chart must be drawn before
 * the next profection replaces them.
 */
#include "techniques/periods/ThProfEzra.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <cmath>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeMundo.h"
#include "core/Ouvertures.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/periods/FenetresProfections.h"
#include "techniques/periods/ThProfecte.h"
#include "techniques/returns/ImpressionRetours.h"
#include "techniques/transits/CalculsTransits.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/PasEntier.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"


namespace {

// Initialising this constant runs the registration when the program loads, before any window is
// asked for by name.
const bool enregistrementProfectionEzra =
    EnregistrerFenetre("TFormThProf_Ezra", [](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
        // The pointer form of any_cast yields null instead of throwing when the opening data is
        // absent or of another type. The constructor then falls back on the tables of the current
        // chart, and it uses the pointer during construction alone.
        return new TFormThProf_Ezra(proprietaire, std::any_cast<TOuvertureProfectionEzra>(&ouverture));
    });

}  // namespace

// Starts from the settings of the ordinary profection wheel and overrides some of them, so a
// change made to VarianteProfection also reaches this window, except in the fields set here.
TVarianteBiRoue VarianteProfectionEzra()
{
    TVarianteBiRoue v = VarianteProfection();
    v.tailleGlyphesInterieur = v.tailleGlyphesExterieur = 11;
    v.tailleMarqueAxes = 15;
    v.etiquetteExterieur = QStringLiteral("Profect.");
    // The conjunction, sextile, square, trine and opposition, whatever the switches; a point
    // against itself counts.
    v.aspectsImposes = {1, 4, 5, 6, 9};
    v.sansDiagonale = false;
    // The South Node has no row of the grid but its lines among the profected points.
    v.pointLignesSeules = 22;
    return v;
}

TFormThProf_Ezra::TFormThProf_Ezra(QWidget* parent, const TOuvertureProfectionEzra* ouverture)
    : QWidget(parent, Qt::Window), Roue(VarianteProfectionEzra())
{
    setAttribute(Qt::WA_DeleteOnClose);
    // This copy of the birth record is the model for the solar-return record, which later takes
    // its place in FicheCourante.
    FicheSauveeEzra = FicheCourante;
    setWindowTitle(QString::fromStdString(TitreTheme) + QStringLiteral(" - Thème profecté selon Ibn Ezra"));

    const TBarreProfection b = BarreProfection(this, "90:00:00;_", 70);
    Image1 = b.image;
    Panel1 = b.panneau;
    MaskEditDate = b.date;
    MaskEditHeure = b.heure;
    ButtonCalcul = b.calcul;
    BitBtnNow = b.now;
    QHBoxLayout* ligne = b.ligne;
    // Three labels give six buttons, a forward and a backward one for each step. Their tags, 1 to
    // 6, index the table in SpeedButton1Click, so the labels and that table must stay in the same
    // order.
    AjouterBoutonsPas(ligne, Panel1, {"1 jour", "10 j", "30 j"}, BoutonsPas,
                      [this](int tag) { ProtegerAction([this, tag] { SpeedButton1Click(tag); }); });
    SpinEditOrbe = SpinOrbe(ligne, Panel1, QString::fromUtf8("Orbe (en °):"));
    Button1 = Bouton("P/N", "Aspects Prof to Natal", Panel1);
    Button2 = Bouton("P/P", "Aspects Prof to Prof", Panel1);
    BitBtnRetourSolaire = Bouton("RS", "Retour solaire", Panel1);
    BtnCacherRS = Bouton("A", "Cacher la RS", Panel1);
    BtnCacherRS->setFont(QFont(QStringLiteral("Vespra F"), 11));
    BitBtnImprimer = Bouton("Imprimer", "Imprimer", Panel1);
    SpeedButtonFermer = Bouton("Fermer", "Fermer", Panel1);
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button2, BitBtnRetourSolaire, BtnCacherRS,
                                                      BitBtnImprimer, SpeedButtonFermer})
        ligne->addWidget(w);
    DisposerImageEtPanneau(*this, *Image1, *Panel1);
    // The solar-return picture is a child of the main one and covers its left 40 per cent: 400
    // pixels of a width of 1000. It stays hidden until a return is drawn, and a click on it hides
    // it again.
    ImageRS = new TImage(Image1);
    ImageRS->SetSize(Arrondi(0.4 * Image1->width()), Image1->height() - 2);
    ImageRS->move(0, 0);
    ImageRS->hide();
    ImageRS->OnClick = [this] { ImageRS->hide(); };

    // Row 0 takes the natal angles, written once below. Row 1 takes the profected ones, rewritten
    // at each calculation.
    GridProf = GrilleProfection(Image1, {"", "Asc.", "M.C."}, {8, 10, 10}, {false, true, true}, 2);
    GridProf->SetFixedCols(1);
    GridProf->setFont(QFont(QStringLiteral("Vespra S"), 12));

    connect(ButtonCalcul, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculClick(); }); });
    connect(BitBtnNow, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnNowClick(); }); });
    connect(SpinEditOrbe, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { ProtegerAction([this] { SpinEditOrbeChange(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Button2Click(); }); });
    connect(BitBtnRetourSolaire, &QPushButton::clicked, this,
            [this] { ProtegerAction([this] { BitBtnRetourSolaireClick(); }); });
    connect(BtnCacherRS, &QPushButton::clicked, this, [this] { ImageRS->setVisible(!ImageRS->isVisible()); });
    connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnImprimerClick(); }); });
    connect(SpeedButtonFermer, &QPushButton::clicked, this, &QWidget::close);

    OrbeProfection = OrbeChoisi(Roue, SpinEditOrbe);
    // The birth moment is kept because the target moments and the ages are all reckoned from it,
    // even once the solar return has become the current record.
    JdNatal = JourJulien;
    CalculerObliquite(JdNatal);
    LatitudeNatale = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    PointsAffiches.reset();
    for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 15, 22}) PointsAffiches.set(p);
    // Must equal the number of points set in the line above: 1 to 10 make ten, and 13, 15 and 22
    // make three more.
    NbPointsAffiches = 13;
    CalculerThemeCourant(static_cast<float>(8 * DegVersRad));
    // Read straight after the natal chart is computed, since computing a solar return later may
    // change the refused system. 0 means that the chosen house system served, and Entete then
    // leaves out its third line.
    SystemeRefuseNatal = SystemeMaisonsRefuse == SystemeMaisons ? SystemeMaisonsRefuse : 0;
    const std::string raisonPolaire = RaisonSystemeMaisonsRemplace();
    // Point 15 gets its natal value from column 1 while that column still holds the birth chart.
    // Once a profection has been computed, it would be too late.
    Positions[15][6] = Positions[15][1];
    GridProf->SetCells(0, 0, "Natal");
    GridProf->SetCells(1, 0, TexteAnsi(FormaterLongitudeGlyphe(Positions[11][6])));
    GridProf->SetCells(2, 0, TexteAnsi(FormaterLongitudeGlyphe(Positions[12][6])));
    GridProf->SetCells(0, 1, QString::fromUtf8("Profecté"));
    // This fills both fields from the clock. The date is kept as a proposal, and the next line
    // puts the birth's hour in place of the clock's.
    HorlogeDansChamps(*MaskEditDate, *MaskEditHeure);
    MaskEditHeure->setText(QString::fromStdString(EcrireHeureInstant(JdNatal, THeureInstant::HMSDeuxPoints)));
    Roue.EtalerInterieurInitial(static_cast<float>(9 * DegVersRad));
    // The snapshot comes after the last adjustments to the natal data, because RemettreNatal goes
    // back to exactly this state before each profection.
    natal.Prendre();
    Roue.Entete = [this](TCanvas& c, const TBiRoue& r) { Entete(c, r); };

    // The tables its command handed; opened without them, those of the chart it opens on.
    std::string erreur;
    // A failed reading leaves TablesLues false, which makes CalculerProfectionEzra return at once:
    // no position is ever computed from incomplete tables.
    TablesLues = LireTablesEzra(ouverture ? ouverture->tables : TablesProfectionDuTheme(), Tables, &erreur);
    // The table stands centred along the picture's bottom edge, at each of its sizes.
    const auto placerGrille = [this] {
        // For a picture of 1000 by 700 and a grid of 300 by 60, the corner falls at 350, 638, two
        // pixels above the bottom edge.
        GridProf->move((Image1->width() - GridProf->width()) / 2, Image1->height() - GridProf->height() - 2);
    };
    RedessinerALaTaille(*Image1, Roue, [this, placerGrille] {
        placerGrille();
        Dessiner();
    });
    show();
    placerGrille();
    if (!TablesLues) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        // The constructor is still running, and closing deletes this window. The zero timer puts
        // the closing off until control is back in the event loop.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    MaskEditDate->setFocus();
    // The first wheel comes from the same path as the button, with the date proposed above.
    ButtonCalculClick();
    // The natal wheel's cusps are Porphyry's where Placidus cannot be computed: said once.
    if (!raisonPolaire.empty()) AfficherMessage(TypeMessage::Information, raisonPolaire);
}

TFormThProf_Ezra::~TFormThProf_Ezra() = default;

// Drawing goes to the picture unless a replacement canvas has been set, which lets Dessiner serve
// another surface unchanged.
TCanvas& TFormThProf_Ezra::Dessin() { return CanvasRemplace ? *CanvasRemplace : Image1->Canvas(); }

void TFormThProf_Ezra::RemettreNatal()
{
    // The snapshot goes back first and the return record after it, so that record is what remains
    // in FicheCourante whatever the restoration wrote there.
    natal.Remettre();
    // The solar-return record stays the current record until the window closes.
    if (ficheRetour) FicheCourante = ficheRS;
}

void TFormThProf_Ezra::ButtonCalculClick()
{
    int32_t j, m, a;
    // An unreadable date stops here, before JdCible or the wheel has changed.
    if (!LireDateChamp(TexteChamp(MaskEditDate), j, m, a)) return;
    // Every target moment is taken at the birth's hour: the time field is not read.
    JdCible = JdMemeHeureTU(j, m, a, JdNatal);
    // The field shows the hour the profection is taken at, never the clock's.
    MaskEditDate->setText(QString::fromStdString(EcrireDateInstant(JdCible, TDateInstant::Points, THeureInstant::HMSDeuxPoints)));
    MaskEditHeure->setText(QString::fromStdString(EcrireHeureInstant(JdCible, THeureInstant::HMSDeuxPoints)));
    CalculerProfectionEzra();
}

void TFormThProf_Ezra::BitBtnNowClick()
{
    HorlogeDansChamps(*MaskEditDate, *MaskEditHeure);
    // The clock supplies the date alone: its hour is replaced by the birth's, at which the
    // profection is taken.
    MaskEditHeure->setText(QString::fromStdString(EcrireHeureInstant(JdNatal, THeureInstant::HMSDeuxPoints)));
    ButtonCalculClick();
}

void TFormThProf_Ezra::CalculerProfectionEzra()
{
    if (!TablesLues) return;
    // The last profection or solar return has left its own values in the shared arrays. Without
    // this step the new profection would start from them instead of from the birth.
    RemettreNatal();
    // A new calculation goes back to the aspects between profected and natal points, including
    // after a change of orb or a step in time.
    ModeAspects = 1;
    // The age is counted in tropical years with their fraction: 10957 days make about 30. A target
    // before the birth gives a negative age.
    AgeProfection = (JdCible - JdNatal) / AnneeTropiqueProfection;
    Annee = AnneeEzra(AgeProfection);
    // The profected longitudes arrive in column 1, where the grid and the outer wheel find them.
    // Column 6 still holds the natal ones for comparison.
    CalculerPositionsProfectees(Tables, Annee, LatitudeNatale, Obliquite);
    GridProf->SetCells(1, 1, TexteAnsi(FormaterLongitudeGlyphe(Positions[11][1])));
    GridProf->SetCells(2, 1, TexteAnsi(FormaterLongitudeGlyphe(Positions[12][1])));
    Dessiner();
}

void TFormThProf_Ezra::Dessiner()
{
    TCanvas& c = Dessin();
    // The label follows the aspect mode: in mode 1 the natal points are compared with the
    // profected ones, in the other mode the profected points with one another.
    Roue.Variante.etiquetteInterieur = ModeAspects == 1 ? QStringLiteral("Natal") : QStringLiteral("Profect.");
    // The surface is cleared first, then come the two rings of points, and the aspects of the
    // current mode last.
    Roue.Nettoyer(c);
    Roue.PositionsInterieur(c);
    Roue.PositionsExterieur(c);
    if (ModeAspects == 1)
        Roue.AspectsIntExt(c);
    else
        Roue.AspectsExtExt(c);
    Image1->update();
}

void TFormThProf_Ezra::Entete(TCanvas& c, const TBiRoue& r)
{
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 10;
    c.Font.Color = CouleurTrait;
    // Measured after the font is set, since this height gives the spacing of all the header lines.
    const int h = c.TextHeight("A");
    // The moment computed, at the birth's hour, rather than the time field that is never read.
    std::vector<QString> lignes = {
        QString::fromStdString(TitreTheme + " - Profections pour le " +
                               EcrireInstant(JdCible, TDateInstant::Points, " à ", THeureInstant::HMSDeuxPoints)) +
            QStringLiteral(" (TU).  Age :  ") + QString::number(AgeProfection + 0.001, 'f', 2) + " ans",
        QString::fromStdString(FicheCourante.Ville + "    " + CoordonneesTexte)};
    // The profections are reckoned in Placidus: a natal wheel on other cusps says which.
    if (SystemeRefuseNatal != 0)
        lignes.push_back(QString::fromUtf8(
            (std::string("Domification : ") + NomSystemeMaisonsUtilise(SystemeRefuseNatal, SystemeRefuseNatal)).c_str()));
    // Each box pairs the height at which a line will stand with its width, so that XEntete can
    // settle one left edge for them all. With h at 16 the lines stand at 16, 32 and 48. The
    // drawing loop uses the same formula, and the two must change together.
    std::vector<std::pair<int, int>> boites;
    for (size_t k = 0; k < lignes.size(); ++k) boites.emplace_back(static_cast<int>(k + 1) * h, c.TextWidth(lignes[k]));
    const int x = r.XEntete(c, r.cx - 20 - 2 * r.R1, h, boites);
    for (size_t k = 0; k < lignes.size(); ++k) c.TextOut(x, static_cast<int>(k + 1) * h, lignes[k]);
}

void TFormThProf_Ezra::SpeedButton1Click(int tag)
{
    // Entry 0 is a filler, as the tags start at 1: tag 3 moves ten days forward, tag 4 ten days
    // back. Whole days leave the fraction of JdCible alone, so the birth's hour survives the
    // steps.
    static const double pas[7] = {0, 1, -1, 10, -10, 30, -30};
    // The new moment is checked before anything changes. The step starts from JdCible and not from
    // the date field, so a date typed but not yet calculated has no effect on it.
    if (tag < 1 || tag > 6 || !ControlerJourEphemeride("Date", JdCible + pas[tag])) return;
    // A profection that cannot be computed leaves the window on the moment it shows.
    PasEntier(
        [&] {
            JdCible += pas[tag];
            // The date from the hour field's own rounding: an instant in a day's last half second is
            // the next day's at 00:00:00 in both.
            MaskEditDate->setText(QString::fromStdString(
                EcrireDateInstant(JdCible, TDateInstant::Points, THeureInstant::HMSDeuxPoints)));
            // This call changes the age, the year and the aspect mode besides the moment, which is
            // why they are all handed to PasEntier after the action. A further member changed
            // during a step belongs in that list too.
            CalculerProfectionEzra();
        },
        {MaskEditDate}, {}, JdCible, AgeProfection, Annee, ModeAspects);
}

void TFormThProf_Ezra::SpinEditOrbeChange()
{
    OrbeProfection = OrbeChoisi(Roue, SpinEditOrbe);
    // The orb takes effect through a full calculation, which starts again from the natal state.
    CalculerProfectionEzra();
}

void TFormThProf_Ezra::Button1Click()
{
    // The two aspect buttons switch the mode and redraw. The positions are already in the arrays,
    // so nothing is computed again.
    ModeAspects = 1;
    Dessiner();
}

void TFormThProf_Ezra::Button2Click()
{
    ModeAspects = 0;
    Dessiner();
}

void TFormThProf_Ezra::BitBtnRetourSolaireClick()
{
    int32_t j, m, a;
    // Of the date typed, the year alone is used: it selects which return to look for, and the call
    // below also fills in the age reached.
    if (!LireDateChamp(TexteChamp(MaskEditDate), j, m, a)) return;
    RemettreNatal();
    int32_t age = 0;
    const double r = EstimerRevolutionSolaire(a, age, JdNatal);
    if (!ControlerJourEphemeride("Date", r)) return;
    // The field takes the date of the return because ButtonCalculClick, at the end, reads it back:
    // the profection then shown is for that day.
    MaskEditDate->setText(QString::fromStdString(EcrireDateInstant(r, TDateInstant::Points, THeureInstant::HMSDeuxPoints)));
    // Starting from the birth record keeps the birthplace. The key is emptied so that this derived
    // record does not pass for the stored one.
    ficheRS = FicheSauveeEzra;
    ficheRS.Nom = "RS : " + std::to_string(a);
    ficheRS.Cle.clear();
    ficheRS.Date = EcrireDateInstant(r, TDateInstant::Points, THeureInstant::HMS);
    ficheRS.Heure = EcrireHeureInstant(r, THeureInstant::HMS);
    // The return moment is already in universal time, hence the zero zone.
    ficheRS.Fuseau = "0";
    ficheRS.Comment = "RS";
    // From now on RemettreNatal puts this record back as the current one after each restoration.
    // The flag must be set before the profection is computed again below.
    ficheRetour = true;
    FicheCourante = ficheRS;
    // The chart is computed from the current record, so FicheCourante has to be replaced first.
    CalculerThemeCourant(static_cast<float>(8 * DegVersRad));
    // Drawn at once, while the global arrays still describe the return. The ButtonCalculClick
    // below fills them again with natal and profected values.
    DessinerRevolutionSolaire(age);
    ImageRS->show();
    // The grid shares the same parent and was created later, so it would otherwise lie over this
    // picture.
    ImageRS->raise();
    ButtonCalculClick();
    // The return shown is the current record: the field keeps its moment.
    MaskEditHeure->setText(QString::fromStdString(EcrireHeureInstant(r, THeureInstant::HMSDeuxPoints)));
}

void TFormThProf_Ezra::DessinerRevolutionSolaire(int age)
{
    TCanvas& c = ImageRS->Canvas();
    const int w = ImageRS->Picture().width(), h = ImageRS->Picture().height();
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Rectangle(0, 0, w, h);
    c.Brush.Style = bsClear;
    PolicePage(c, "Arial", HauteurEcran() < 600 ? 8 : 10);
    c.TextOut(5, 1, QStringLiteral("RS à %1 ans").arg(age));
    // Both centre coordinates come from the width, which sets the wheel in a square at the top and
    // leaves the space below for the aspect grid. A width of 400 gives a centre at 200, 200, r at
    // 72 and s at 94.
    const int r = Arrondi(0.18 * w), s = Arrondi(1.3 * r), X = w / 2, Y = w / 2;
    // This rotation is added to the longitudes to bring the Ascendant to 180°: with an Ascendant
    // at 30° it is 150°, and 30 + 150 = 180.
    const float depart = static_cast<float>(Pi - Positions[11][1]);
    DessinerCouronneSignes(c, X, Y, r, s, depart, 11);
    // With SystemeMaisons at 0 this whole block is passed over, so the planets and the axes are
    // left out along with the cusps.
    if (SystemeMaisons != 0) {
        const int cm = Arrondi(1.15 * s);
        c.Pen.Color = clRed;
        c.Pen.Width = 2;
        c.Brush.Style = bsClear;
        DessinerRond(c, X, Y, cm, clRed);
        c.Pen.Color = clRed;
        c.Pen.Width = 2;
        for (int k = 1; k <= 12; ++k) LigneRadiale(c, X, Y, s, cm, Cuspides[k] + depart);
        c.Pen.Width = 1;
        PolicePage(c, "Arial", 7, clRed);
        for (int k = 1; k <= 12; ++k) {
            // A house number sits halfway between its own cusp and the next, in the middle of the
            // ring. The remainder closes the circle: for house 12, 12 % 12 + 1 gives cusp 1.
            const QPoint p = PointRoue(X, Y, (s + cm) / 2, MiPointAngulaire(Cuspides[k % 12 + 1], Cuspides[k]) + depart);
            const QString n = QString::number(k);
            c.TextOut(p.x() - c.TextWidth(n) / 2, p.y() - c.TextHeight(n) / 2, n);
        }
        // For a width of 400, cm is 108 and rg 151. The largest radius used, 1.14 × rg, is then
        // 172 and stays within the half width of 200.
        const int rg = Arrondi(1.4 * cm);
        DessinerPlanetesRoue(c, X, Y, 0, s, cm, Arrondi(1.25 * cm), rg, 14, clBlack, clWhite, depart);
        DessinerAxes(c, X, Y, Arrondi(0.95 * rg), cm, 15, depart, 1);
        EcrireDegresPlanetes(c, X, Y, Arrondi(1.1 * cm), Arrondi(1.14 * rg), 7, clBlack, clRed, clWhite, depart, 1);
    }
    PolicePage(c, "Arial", 10);
    // The cell follows the height of the font just selected, so the grid grows with the text. A
    // height of 20 gives cells of 26, and the origin of the grid stands 325 pixels above the
    // bottom.
    const int cellule = Arrondi(1.3 * c.TextHeight(QString::fromUtf8("º")));
    DessinerPetiteGrilleAspects(c, X, Y, cellule + 4, h - Arrondi(12.5 * cellule), r, cellule, h, 1, 1, 9, depart);
    ImageRS->update();
}

void TFormThProf_Ezra::BitBtnImprimerClick()
{
    // Cancelling the dialog ends here, with nothing printed.
    if (!Printer().ExecuterDialogue(this)) return;
    // The page names the moment profected, as the window does; the birth follows on its own line.
    const QString premiere = QString::fromStdString(TitreTheme + " - Profections pour le : " + EcrireInstant(JdCible, TDateInstant::Points, " à ", THeureInstant::HMSDeuxPoints) +
                                                    " (TU).   Age : ") +
                             QString::number(AgeProfection, 'f', 2) + " ans";
    ImprimerPageProfection(Roue, SpinEditOrbe->value(), premiere);
}

void TFormThProf_Ezra::keyPressEvent(QKeyEvent* e)
{
    // A key taken as help or closing goes no further. The others keep the usual Qt handling.
    if (ToucheAideOuFermeture(*this, e, "Profections.htm")) return;
    QWidget::keyPressEvent(e);
}
