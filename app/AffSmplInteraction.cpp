// The chart window's wheel under the mouse, its copies to the clipboard, its keys and its live
// clock.
#include "app/AffSmpl.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "app/Fenetres.h"
#include "app/Main.h"
#include "platform/Maintenant.h"
#include "app/kstrgrid.h"
#include "core/ActionProtegee.h"
#include "core/ChargerOptions.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "core/Angles.h"

namespace {
int Arr(double x) { return static_cast<int>(Round(x)); }

TFont PoliceTaille(const QString& nom, int taille)
{
    TFont f;
    f.Name = nom;
    f.Size = taille;
    return f;
}

QString NomPoliceGlyphes() { return QString::fromStdString(NomPoliceSymboles); }

// Half the width of "A" in the symbol font at 17 points: the half thickness of the glyph circle.
int DemiGlyphe(TCanvas& canvas)
{
    const TFont avant = canvas.Font;
    canvas.Font = PoliceTaille(NomPoliceGlyphes(), 17);
    const int g = canvas.TextWidth("A") / 2;
    canvas.Font = avant;
    return g;
}

// Runs a command of the main window as its menu item would: nothing when the item is disabled.
void CommandePrincipale(const char* gestionnaire)
{
    if (MainForm) ExecuterGestionnaire(gestionnaire, MainForm->Hote());
}

// The window previews the keys of its controls, so that a key acts wherever the focus is in it.
class TApercuTouches : public QObject {
public:
    explicit TApercuTouches(TFormAffSmpl* fenetre) : QObject(fenetre), fenetre_(fenetre) {}

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || objet == fenetre_) return false;
        // An open menu of the window ("Copies", "Subdivisions") keeps its keys: Esc closes the
        // menu, not the window, and the arrows move through its items.
        if (qobject_cast<QMenu*>(objet)) return false;
        QApplication::sendEvent(fenetre_, e);
        return true;
    }

private:
    TFormAffSmpl* fenetre_;
};

}  // namespace

QDateTime HeureHorloge() { return MaintenantLocal(); }

const std::map<QChar, const char*>& CommandesCaracteres()
{
    static const std::map<QChar, const char*> table = {
        {'3', "ThemeTrinitaireClick"},
        {'4', "Les4spheres1Click"},
        {'7', "HeptaClick"},
        {'a', "ThemeAntiscesClick"},
        {'b', "Traditionnel1Click"},
        {'B', "DiagrammedeBoehrer1Click"},
        {'c', "Cosmogramme1Click"},
        {'d', "Declinaisonsprogresses1Click"},
        {'D', "Themedirectionnel1Click"},
        {'&', "Themedirectionnel1Click"},
        {'e', "Ephemerides_annuelles1Click"},
        {'g', "Ephemerides_graphiquesClick"},
        {'H', "HarmoniquesClick"},
        {'i', "ThemeProfecteClick"},
        {'j', "Profections1Click"},
        {'l', "Directionssolairesliste1Click"},
        {'m', "CalcDiversClick"},
        {'n', "FileNew"},
        {'N', "FileNew"},
        {'o', "ThemesrecemmentouvertsClick"},
        {'O', "ThemesrecemmentouvertsClick"},
        {'p', "AspectsDomificationOrientationClick"},
        {'P', "ThemeprofectIbnEzraClick"},
        {'q', "ThemeQuotidienSolaire1Click"},
        {'r', "ImprimerA4Rgles1Click"},
        {'s', "DirectionsRythmiques1Click"},
        {'t', "MiPointsenArbre1Click"},
        {'T', "Progressionstertiaires1Click"},
        {'u', "ThemeDomitudeClick"},
        {'U', "Mesureslocales1Click"},
        {'v', "RelocalisationsurplanisphereClick"},
        {'w', "Dominantes1Click"},
        {'x', "RelocateClick"},
        {'y', "ThemequotidienlunaireClick"},
        {'z', "Etoilesfixes1Click"},
    };
    return table;
}

const std::map<int, const char*>& CommandesFonctions()
{
    static const std::map<int, const char*> table = {
        {Qt::Key_F2, "FileOpen"},
        {Qt::Key_F3, "RevolutionSolaireClick"},
        {Qt::Key_F4, "RevolutionlunaireClick"},
        {Qt::Key_F6, "Theme_progresseClick"},
        {Qt::Key_F7, "Traditionnel1Click"},
        {Qt::Key_F8, "Transitsmobiles1Click"},
        {Qt::Key_F9, "Astrologiemdivale1Click"},
        {Qt::Key_F10, "Juxtaposeaunatal1Click"},
        {Qt::Key_F11, "SynastrieClick"},
        {Qt::Key_F12, "Cartographie1Click"},
    };
    return table;
}

void TFormAffSmpl::ConnecterInteraction()
{
    Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    Image1->OnClick = [this] { Image1Click(); };
    Image1->OnDblClick = [this] { Image1DblClick(); };
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The live clock's ticks are actions as the window's keys are. Its timer waits while a tick
    // runs, so that the box of a tick that failed meets no next tick failing in the same way; the
    // clock then stops.
    for (const auto& paire : {std::pair{Timer1, "Timer1Timer"}, {Timer2, "Timer2Timer"}})
        connect(paire.first, &QTimer::timeout, this, [this, minuterie = paire.first, nom = std::string(paire.second)] {
            minuterie->stop();
            bool fait = false;
            ProtegerAction([&] {
                ExecuterGestionnaireTheme(nom, *this);
                fait = true;
            });
            if (!fait) ArreterHorlogeThemes();
            minuterie->start();
        });
    auto* apercu = new TApercuTouches(this);
    for (QWidget* enfant : findChildren<QWidget*>()) enfant->installEventFilter(apercu);
}

void TFormAffSmpl::ApercevoirTouchesDuCadre()
{
    TApercuTouches* apercu = nullptr;
    for (QObject* enfant : children())
        if (auto* a = dynamic_cast<TApercuTouches*>(enfant)) apercu = a;
    if (!apercu || !sousFenetre_) return;
    // A newly opened or clicked frame can hold the focus itself, and a key it does not use goes
    // up to the main window, past this one.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        w->removeEventFilter(apercu);
        w->installEventFilter(apercu);
        if (w == sousFenetre_) break;
    }
}

// ============================================================================================
// The wheel under the mouse
// ============================================================================================

void TFormAffSmpl::Image1MouseMove(int X, int Y)
{
    const int g = DemiGlyphe(Image1->Canvas());
    const double dx = X - CentreX, dy = Y - CentreY;
    DistanceSouris = Arr(std::sqrt(dx * dx + dy * dy));
    LongitudeSouris = static_cast<float>(NormaliserAngle(-AngleRoue - std::atan2(dy, dx == 0 ? 1e-10 : dx)));
    const bool surGlyphes = RayonGlyphes - g <= DistanceSouris && DistanceSouris <= RayonGlyphes + g;
    Image1->setCursor(surGlyphes ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TFormAffSmpl::Image1Click()
{
    const TModeSansMaisons mode(this);
    if (SystemeMaisons == 0) return;
    const TLectureTheme lecture(*this);
    const int g = DemiGlyphe(Image1->Canvas());
    PointSelectionne = 0;
    if (RayonGlyphes - g <= DistanceSouris && DistanceSouris <= RayonGlyphes + g) {
        const double cible = LongitudeSouris * RadVersDeg;
        for (int ligne = 0; ligne < GridLongit->RowCount(); ++ligne) {
            double d = cible - GridLongit->Cells(2, ligne).toDouble();
            if (d < 0) d += 360;
            if (d > 180) d = 360 - d;
            // The table keeps its angles to 1e-4 degree and the mouse's longitude is a single:
            // a click exactly 3 degrees away must not be lost to the rounding.
            if (d <= 3 + 1e-4) {
                PointSelectionne = static_cast<uint8_t>(GridLongit->Cells(0, ligne).toInt());
                break;
            }
        }
    }
    if (PointSelectionne != 0)
        NettoyerCentre();
    else
        RedessineTousLesAspects(CanvasRoue(), CentreXCopie, CentreYCopie);
}

namespace {

// The centre of the wheel emptied: a white disc with its black rim, and the planets' marks.
void ViderCentre(TCanvas& canvas, int X, int Y, int rayon, float angle)
{
    canvas.Brush.Color = 0xFFFFFF;
    canvas.Brush.Style = bsSolid;
    canvas.Pen.Color = 0;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Ellipse(X - rayon, Y - rayon, X + rayon, Y + rayon);
    DessinerTraitsPlanetes(canvas, X, Y, rayon, 2, angle);
}

}  // namespace

void TFormAffSmpl::NettoyerCentre()
{
    const TLectureTheme lecture(*this);
    TCanvas& canvas = CanvasRoue();
    ViderCentre(canvas, CentreXCopie, CentreYCopie, RayonRoueCopie, AngleRoue);
    DessinerLignesAspectsCentre(canvas, CentreXCopie, CentreYCopie, RayonRoueCopie, AngleRoue, PointSelectionne);
    Image1->update();
}

void TFormAffSmpl::RedessineTousLesAspects(TCanvas& canvas, int X, int Y)
{
    const TLectureTheme lecture(*this);
    const TMarquesDistinctes marques(canvas);
    ViderCentre(canvas, X, Y, RayonRoueCopie, AngleRoue);
    DessinerLignesAspectsCentre(canvas, X, Y, RayonRoueCopie, AngleRoue, 0);
    if (AspectsAsteroides) DessinerAspectsAsteroides(canvas, X, Y, RayonRoueCopie, 1, 1, AngleRoue);
    Image1->update();
}

// ============================================================================================
// Copies
// ============================================================================================

namespace {
TRect CarreRoue(const TFormAffSmpl& f)
{
    return Rect(f.CentreX - f.RayonCopie, f.CentreY - f.RayonCopie, f.CentreX + f.RayonCopie, f.CentreY + f.RayonCopie);
}
}  // namespace

void TFormAffSmpl::CopierthemeClick()
{
    CopierRectangle(Image1->Canvas(), CarreRoue(*this), RayonCopie, RayonCopie);
}

void TFormAffSmpl::CopierDeclinaisonsClick()
{
    CopierRectangle(ImageDeclin->Canvas(), Rect(0, 0, ImageDeclin->width(), ImageDeclin->height()),
                    ImageDeclin->width() / 2, ImageDeclin->height() / 2);
}

void TFormAffSmpl::Copierlongitudes1Click()
{
    CopierRectangleEchelle(ImageLongit->Canvas(), Rect(0, 0, ImageLongit->width(), ImageLongit->height()),
                           ImageLongit->width() / 2, ImageLongit->height() / 2, 1.0f);
}

void TFormAffSmpl::CopierdonneesClick() { QGuiApplication::clipboard()->setText(Memo1->toPlainText()); }

// The side of a cell of the aspect grid.
int TFormAffSmpl::CaseGrilleAspects()
{
    TCanvas& canvas = Image1->Canvas();
    const TFont avant = canvas.Font;
    canvas.Font = PoliceTaille(NomPoliceGlyphes(), HauteurEcran() < 600 ? 8 : 10);
    const int c = Arr(1.2 * canvas.TextHeight("A"));
    canvas.Font = avant;
    return c;
}

// The aspect grid in the picture's bottom left corner, with its glyph captions.
TRect TFormAffSmpl::EmpriseGrilleAspects()
{
    const int c = CaseGrilleAspects();
    const int H = Image1->height();
    return Rect(-2, H + c / 2 - 17 * c, -2 + 17 * c - Arr(0.7 * c), H - 1);
}

void TFormAffSmpl::Copiergrilleaspects1Click()
{
    const int c = CaseGrilleAspects();
    CopierRectangle(Image1->Canvas(), EmpriseGrilleAspects(), 17 * c / 2, 17 * c / 2);
}

void TFormAffSmpl::Copierquivdcllong1Click()
{
    CopierRectangle(ImageDeclLong->Canvas(), Rect(0, 0, ImageDeclLong->width(), ImageDeclLong->height()),
                    ImageDeclLong->width() / 2, ImageDeclLong->height() / 2);
}

// `ImageAll` at the given size, white, for a composed copy.
void TFormAffSmpl::CopierCompose(int largeur, int hauteur)
{
    ImageAll->SetSize(largeur, hauteur);
    TCanvas& c = ImageAll->Canvas();
    c.Brush.Color = 0xFFFFFF;
    c.Brush.Style = bsSolid;
    c.FillRect(Rect(0, 0, largeur, hauteur));
}

// ============================================================================================
// Keys
// ============================================================================================

void TFormAffSmpl::keyPressEvent(QKeyEvent* e)
{
    QPointer<TFormAffSmpl> fenetre(this);
    RendrePointsAvantDerivee();
    FormKeyDown(e->key(), e->modifiers());
    if (fenetre && !e->text().isEmpty() && !(e->modifiers() & Qt::ControlModifier)) FormKeyPress(e->text()[0]);
    e->accept();
}

void TFormAffSmpl::FormKeyDown(int touche, Qt::KeyboardModifiers modificateurs)
{
    const int R = RayonCopie;
    if (modificateurs & Qt::ControlModifier) {
        TCanvas& roue = Image1->Canvas();
        switch (touche) {
        case Qt::Key_S: {
            const TLectureTheme lecture(*this);
            CopierCompose(2 * R, 2 * R);
            TCanvas& c = ImageAll->Canvas();
            c.CopyRect(Rect(0, 0, 2 * R, 2 * R), roue, CarreRoue(*this));
            c.Font = PoliceTaille(QStringLiteral("Arial Narrow"), 11);
            c.Brush.Style = bsClear;
            const int w = c.TextWidth("A");
            const int L = Arr(1.1 * c.TextHeight("A"));
            c.TextOut(w, w, TitreTheme);
            std::string date = FicheCourante.Date + " - " + FicheCourante.Heure;
            if (FuseauHoraire == 0) date += " TU";
            c.TextOut(w, w + L, date);
            if (FuseauHoraire != 0) c.TextOut(w, w + 2 * L, Copy(Trim(FormaterSuffixeTU(JourJulien, FuseauHoraire)), 1, 50));
            c.TextOut(w, 2 * R - 5 * w, FicheCourante.Ville);
            c.TextOut(w, 2 * R + L - 5 * w, CoordonneesTexte);
            CopierRectangle(c, Rect(0, 0, 2 * R, 2 * R), 2 * R, 2 * R);
            break;
        }
        case Qt::Key_T: {
            if (!ModeNonDomifie) {
                AfficherMessage(TypeMessage::Avertissement, "Passez au mode non domifié");
                break;
            }
            if (!GestionnaireThemeDisponible("Copierquivdcllong1Click")) break;
            // The diagram (630 pixels, or smaller where the window had less room) is centred
            // beside the wheel's square.
            const int n = ImageDeclLong->width();
            CopierCompose(n + 2 * R, 2 * R);
            ImageAll->Canvas().CopyRect(Rect(0, R - n / 2, n, R - n / 2 + n), ImageDeclLong->Canvas(), Rect(0, 0, n, n));
            ImageAll->Canvas().CopyRect(Rect(n, 0, n + 2 * R, 2 * R), roue, CarreRoue(*this));
            CopierRectangle(ImageAll->Canvas(), Rect(0, 0, ImageAll->width(), ImageAll->height()), n + 2 * R, 2 * R);
            break;
        }
        case Qt::Key_R: {
            if (ModeNonDomifie) {
                AfficherMessage(TypeMessage::Avertissement, "Passez au mode domifié");
                break;
            }
            if (!GestionnaireThemeDisponible("CopierDeclinaisonsClick")) break;
            const int W = ImageDeclin->width(), H = ImageDeclin->height();
            CopierCompose(2 * R + W, H);
            ImageAll->Canvas().CopyRect(Rect(0, 0, W, H), ImageDeclin->Canvas(), Rect(0, 0, W, H));
            ImageAll->Canvas().CopyRect(Rect(W, H / 2 - R, W + 2 * R, H / 2 + R), roue, CarreRoue(*this));
            CopierRectangle(ImageAll->Canvas(), Rect(0, 0, 2 * R + W, H), 2 * R + W, H);
            break;
        }
        case Qt::Key_G:
            ExecuterGestionnaireTheme("Copierquivdcllong1Click", *this);
            break;
        case Qt::Key_D:
            CopierthemeClick();
            break;
        case Qt::Key_P: {
            TCanvas& grille = GridPassion->Canvas();
            const int w = GridPassion->width(), h = GridPassion->height();
            CopierRectangle(grille, Rect(-2, -2, w, h), w / 2, h / 2);
            break;
        }
        default:
            break;
        }
    }

    if (touche == Qt::Key_F5) {
        // A chart the library cannot compute (its equation of time, its obliquity) is not drawn:
        // one box names the file, and the window keeps the chart it showed.
        ProtegerAction([this] {
            MaisonDerivee = 0;
            // From the chart the window shows, not from the main window's rows (the chart as the
            // window's activation found it); the live clock stops.
            ArreterHorlogeThemes();
            theme_.Remettre();
            const TModeSansMaisons mode(this);
            CalculerCommeFait(
                [] { CalculerThemeCourant(static_cast<float>((SystemeMaisons > 0 ? 6.0 : 7.0) * DegVersRad)); });
            Rafraichir();
            if (TypeTheme == "Natal") IngresEnTermes();
        });
        return;
    }
    if (touche == Qt::Key_F1) {
        CommandePrincipale("Aide1Click");
        return;
    }
    if (auto it = CommandesFonctions().find(touche); it != CommandesFonctions().end()) {
        CommandePrincipale(it->second);
        return;
    }
    if (touche == Qt::Key_Escape) {
        if (sousFenetre_)
            sousFenetre_->close();
        else
            close();
    }
}

void TFormAffSmpl::FormKeyPress(QChar caractere)
{
    if (caractere == 'f' || caractere == 'k') {
        FondsSignesColores = caractere == 'f';
        if (MainForm)
            if (QAction* a = MainForm->Action("FondsdessignescoloresClick")) a->setChecked(FondsSignesColores);
        return;
    }
    if (auto it = CommandesCaracteres().find(caractere); it != CommandesCaracteres().end())
        CommandePrincipale(it->second);
}

// ============================================================================================
// Live clock
// ============================================================================================

void TFormAffSmpl::Timer1Timer()
{
    if (HorlogeArretee) return;
    AfficheHorloge();
    AffichePendule();
}

// The clock's minute is an action of this window on its own chart: that chart computed again at
// the clock's minute as the window was made (its record's date and time the clock's, its place and
// zone kept), aside, with what its redraw shows; then the window takes it and draws it, whole
// (PrendreTheme). A chart the library cannot give stops the clock after its box, the window as it
// was.
void TFormAffSmpl::Timer2Timer()
{
    if (HorlogeArretee) return;
    const QDateTime maintenant = HeureHorloge();
    // The tables hold the active window's chart between two actions: a window that ticks behind it
    // gives them back.
    const TEtatTheme tablesAvant = TEtatTheme::Lire();
    std::optional<TEtatTheme> nouveau;
    TDessinCalcule dessin;
    {
        const TEtatThemeGarde tables;
        theme_.Remettre();
        FicheCourante.Date = maintenant.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
        FicheCourante.Heure = maintenant.toString(QStringLiteral("HH'h'mm'm'ss")).toStdString();
        CalculerCommeFait([] { CalculerThemeCourant(SeparationGlyphes(7)); });
        if (ThemeCourantCalculable()) {
            dessin = CalculerPourDessin();
            nouveau = TEtatTheme::Lire();
        }
    }
    if (!nouveau) {
        ArreterHorlogeThemes();
        return;
    }
    // The pendulum first: a failure further on stops the clock, which hides it. What its drawing
    // causes (the dial shown again) fails with the tick.
    {
        TEchecsImbriques imbriques;
        AfficheHorloge();
        AffichePendule();
        imbriques.Relancer();
    }
    PrendreTheme(*nouveau, dessin);
    if (FenetreThemeActive() != this) tablesAvant.Remettre();
}

void TFormAffSmpl::PrendreTheme(TEtatTheme& nouveau, TDessinCalcule& dessin)
{
    // The tables as the action found them, given back with the window when it fails.
    const TEtatTheme tables = TEtatTheme::Lire();
    TAvantDessin avant = GarderAvantDessin();
    PrendreSansDessiner(avant, nouveau, dessin);
    try {
        // What the drawing causes (a panel moved, a palette set) fails with it.
        TEchecsImbriques imbriques;
        DessinerPris(avant);
        imbriques.Relancer();
    } catch (...) {
        RendreAvantDessin(avant);
        try {
            tables.Remettre();
            ThemeAdopte();
        } catch (...) {
        }
        throw;
    }
}

static_assert(std::is_nothrow_move_assignable_v<TEtatTheme> && std::is_nothrow_move_assignable_v<QImage>,
              "a window takes its new chart, and gets its old one back, by moves that cannot fail");

TFormAffSmpl::TAvantDessin TFormAffSmpl::GarderAvantDessin()
{
    TAvantDessin avant;
    for (TImage* i : findChildren<TImage*>()) avant.images.push_back({i, i->Picture(), i->isHidden()});
    avant.lignes = StringGridData;
    avant.mesures = MesuresDessin();
    avant.perime = aRedessiner_;
    return avant;
}

void TFormAffSmpl::PrendreSansDessiner(TAvantDessin& avant, TEtatTheme& nouveau, TDessinCalcule& dessin) noexcept
{
    avant.theme = std::move(theme_);
    theme_ = std::move(nouveau);
    avant.dessin = dessin_;
    dessin_ = dessin;
    // A new chart is drawn from the chart its computation made, never from the last one's: what
    // the last drawing kept leaves with it.
    avant.calcule = std::move(themeCalcule_);
    avant.dessine = std::move(themeDessine_);
    themeCalcule_.reset();
    themeDessine_.reset();
    aRedessiner_ = true;
}

void TFormAffSmpl::DessinerPris(TAvantDessin& avant)
{
    avant.dessinee = true;
    theme_.Remettre();
    Redessiner();
}

void TFormAffSmpl::RendreAvantDessin(TAvantDessin& avant) noexcept
{
    theme_ = std::move(avant.theme);
    dessin_ = avant.dessin;
    themeCalcule_ = std::move(avant.calcule);
    themeDessine_ = std::move(avant.dessine);
    aRedessiner_ = avant.perime;
    if (!avant.dessinee) return;
    // Its tables, headings and panels drawn again from its chart: the redraw then leaves what it
    // writes into the chart and the window's own members as they were kept.
    bool redessinee = false;
    try {
        TEtatTheme montre = theme_;
        std::optional<TEtatTheme> calcule = themeCalcule_, dessine = themeDessine_;
        try {
            theme_.Remettre();
            Redessiner();
            redessinee = true;
        } catch (...) {
        }
        theme_ = std::move(montre);
        themeCalcule_ = std::move(calcule);
        themeDessine_ = std::move(dessine);
    } catch (...) {
    }
    MesuresDessin() = avant.mesures;
    StringGridData.swap(avant.lignes);
    // The pictures it showed (a redraw spreads the glyphs again from where the last one left them).
    for (TAvantDessin::TImageGardee& g : avant.images) {
        if (!g.image) continue;
        g.image->Picture() = std::move(g.avant);
        try {
            g.image->setHidden(g.cachee);
            g.image->update();
        } catch (...) {
        }
    }
    if (redessinee) {
        aRedessiner_ = avant.perime;
        return;
    }
    // Drawn whole at its next paint, or as soon as the event loop turns.
    aRedessiner_ = true;
    try {
        RedessinerSonTheme();
    } catch (...) {
    }
}

void TFormAffSmpl::AfficheHorloge()
{
    EditHorloge->setText(HeureHorloge().toString(QStringLiteral("HH:mm:ss")));
}

void TFormAffSmpl::AffichePendule()
{
    const QTime heure = HeureHorloge().time();
    ImagePendule->hide();
    TCanvas& c = ImagePendule->Canvas();
    const int W = ImagePendule->width(), H = ImagePendule->height();
    const int X = W / 2, Y = H / 2;
    const int rayon = Arr(0.45 * W);
    // Angles clockwise from the top, in degrees.
    auto point = [&](double longueur, double degres) {
        const double a = degres * DegVersRad;
        return QPoint(Arr(X + longueur * std::sin(a)), Arr(Y - longueur * std::cos(a)));
    };
    auto trait = [&](QPoint a, QPoint b) {
        c.MoveTo(a.x(), a.y());
        c.LineTo(b.x(), b.y());
    };
    c.Brush.Color = 0xFFFFFF;
    c.Brush.Style = bsSolid;
    c.Pen.Style = psSolid;
    c.Pen.Color = 0x96C8F0;  // red 240, green 200, blue 150
    c.Pen.Width = 4;
    c.Ellipse(X - rayon - 1, Y - rayon - 1, X + rayon + 1, Y + rayon + 1);
    const int h = rayon - 1;
    c.Pen.Color = 0xFF0000;
    c.Pen.Width = 2;
    for (int i = 0; i < 12; ++i) trait(point(h, 30 * i), point(0.85 * h, 30 * i));
    c.Font = PoliceTaille(QStringLiteral("Arial"), 8);
    c.Font.Color = 0;
    c.Brush.Style = bsClear;
    for (int i = 1; i <= 4; ++i) {
        const QString texte = QString::number(3 * i);
        const QPoint p = point(Arr(0.8 * h), 90 * i);
        c.TextOut(p.x() - c.TextWidth(texte) / 2, p.y() - c.TextHeight(texte) / 2, texte);
    }
    const QPoint centre(X, Y);
    c.Pen.Color = 0xCC0066;  // red 102, green 0, blue 204
    c.Pen.Width = 3;
    trait(centre, point(Arr(0.35 * W), heure.minute() * 6));
    trait(centre, point(Arr(0.25 * W), (heure.minute() / 720.0 + (heure.hour() % 12) / 12.0) * 360));
    c.Pen.Color = 0x0000FF;
    c.Pen.Width = 1;
    trait(centre, point(Arr(0.4 * W), heure.second() * 6));
    c.Brush.Style = bsSolid;
    c.Brush.Color = 0x0000FF;
    c.Ellipse(X - 3, Y - 3, X + 4, Y + 4);
    c.Pen.Width = 1;
    ImagePendule->show();
}

void TFormAffSmpl::BitBtn1Click()
{
    ArreterHorlogeThemes();
    setFocus();
}

// ============================================================================================
// The handlers of the window's menus built here
// ============================================================================================

namespace {

const bool enregistres = [] {
    for (const auto& [nom, g] : std::initializer_list<std::pair<const char*, TGestionnaireTheme>>{
             {"CopierthemeClick", &TFormAffSmpl::CopierthemeClick},
             {"CopierdonneesClick", &TFormAffSmpl::CopierdonneesClick},
             {"Copiergrilleaspects1Click", &TFormAffSmpl::Copiergrilleaspects1Click},
             {"CopierDeclinaisonsClick", &TFormAffSmpl::CopierDeclinaisonsClick},
             {"Copierlongitudes1Click", &TFormAffSmpl::Copierlongitudes1Click},
             {"Copierquivdcllong1Click", &TFormAffSmpl::Copierquivdcllong1Click},
             {"Timer1Timer", &TFormAffSmpl::Timer1Timer},
             {"Timer2Timer", &TFormAffSmpl::Timer2Timer},
         })
        EnregistrerGestionnaireTheme(nom, g);
    return true;
}();

}  // namespace
