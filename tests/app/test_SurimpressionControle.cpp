// The overlap check's own rules, on surfaces of their own: what it finds, and what it leaves.
#include "tests/app/SurimpressionEssai.h"

namespace surimpression {
namespace {

// The check's own rule for closed strokes, on a surface of its own: a circle whose rim runs
// through a text is found by the whole length it runs there, on a page too, where each of the
// short segments it is drawn with is shorter than the tolerance; a dot (a body's place, a
// retrograde point) is found where it covers a text, drawn over it or under it, not where it only
// grazes its edge; a fill with no outline under a text is the ground the text is written on.
TEST(SurimpressionControle, TheCheckFindsACircleThroughATextAndADotOnItButNotOneBesideIt)
{
    enum class Forme { Disque, Rond, Fond, Cercle };
    const struct {
        const char* nom;
        int resolution;
        Forme forme;
        int rayon;
        bool bord;   // a dot at the ink's left edge, a circle's top above the ink; else in its middle
        bool avant;  // drawn before the text
        bool constat;
    } cas[] = {
        {"disc over the text", 96, Forme::Disque, 2, false, false, true},
        {"disc grazing the text's edge", 96, Forme::Disque, 2, true, false, false},
        {"outlined dot under the text", 96, Forme::Rond, 2, false, true, true},
        {"outlined dot beside the text", 96, Forme::Rond, 2, true, true, false},
        {"fill with no outline under the text", 96, Forme::Fond, 3, false, true, false},
        {"circle through the text", 96, Forme::Cercle, 100, false, false, true},
        {"circle through the text on a page", 600, Forme::Cercle, 2000, false, true, true},
        {"circle above the text on a page", 600, Forme::Cercle, 2000, true, true, false},
    };
    for (const auto& k : cas) {
        TCanvasEnregistreur c(10 * k.resolution, 10 * k.resolution);
        c.Resolution = k.resolution;
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 10;
        const QPoint origine(k.resolution, k.resolution);
        const QRect encre = EncrePeinte(c.PoliceQt(), QStringLiteral("XII")).translated(origine);
        const int marge = 4 * k.resolution / 96;
        const QPoint centre = k.forme == Forme::Cercle
                                  ? QPoint(encre.center().x(), (k.bord ? encre.top() - marge : encre.center().y()) + k.rayon)
                                  : QPoint(k.bord ? encre.left() - 1 : encre.center().x(), encre.center().y());
        const auto forme = [&] {
            c.Pen.Style = k.forme == Forme::Fond ? psClear : psSolid;
            c.Brush.Style = k.forme == Forme::Disque || k.forme == Forme::Fond ? bsSolid : bsClear;
            c.Ellipse(centre.x() - k.rayon, centre.y() - k.rayon, centre.x() + k.rayon + 1, centre.y() + k.rayon + 1);
        };
        const auto texte = [&] {
            c.Brush.Style = bsClear;
            c.TextOut(origine.x(), origine.y(), QStringLiteral("XII"));
        };
        if (k.avant) forme();
        texte();
        if (!k.avant) forme();
        Observation vue;
        for (const TTrace& t : c.Traces) vue.Voir(c, t);
        const std::vector<Constat> constats = vue.Constats();
        EXPECT_EQ(std::any_of(constats.begin(), constats.end(), [](const Constat& x) { return x.trait; }), k.constat)
            << k.nom << (constats.empty() ? "" : ": " + constats.front().texte);
    }
}

// The check's own rule for fills, on a surface of its own: a line is hidden where a box filled
// solid after it, before a text, covers its piece under the text (alone or with the box beside
// it), and seen where the fills leave a part of that piece bare or where it was drawn over them.
TEST(SurimpressionControle, TheCheckSeesNoLineUnderTheFillATextIsWrittenOn)
{
    enum class Fond { Aucun, Entier, DeuxMoities, Moitie, AvantLaLigne };
    const struct {
        const char* nom;
        Fond fond;
        int largeur;  // the line's pen
        bool constat;
    } cas[] = {
        {"line through the text", Fond::Aucun, 1, true},
        {"line under a fill", Fond::Entier, 1, false},
        {"wide line under a fill", Fond::Entier, 2, false},
        {"line under two fills side by side, its pixels on both", Fond::DeuxMoities, 2, false},
        {"line under a fill that leaves the text's lower half bare", Fond::Moitie, 1, true},
        {"line drawn over the fill", Fond::AvantLaLigne, 1, true},
    };
    for (const auto& k : cas) {
        TCanvasEnregistreur c(200, 200);
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 10;
        const QRect encre = EncrePeinte(c.PoliceQt(), QStringLiteral("XII")).translated(50, 50);
        const int x = encre.center().x();
        const auto remplir = [&](int gauche, int droite, int bas) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = 0xFF8080;
            c.FillRect(TRect{gauche, encre.top() - 4, droite, bas});
        };
        const auto fond = [&] {
            switch (k.fond) {
            case Fond::Aucun: break;
            case Fond::Entier:
            case Fond::AvantLaLigne: remplir(x - 5, x + 6, encre.bottom() + 5); break;
            case Fond::DeuxMoities:
                remplir(x - 5, x, encre.bottom() + 5);
                remplir(x, x + 6, encre.bottom() + 5);
                break;
            case Fond::Moitie: remplir(x - 5, x + 6, encre.center().y()); break;
            }
        };
        if (k.fond == Fond::AvantLaLigne) fond();
        c.Pen.Width = k.largeur;
        c.MoveTo(x, 10);
        c.LineTo(x, 150);
        if (k.fond != Fond::AvantLaLigne) fond();
        c.Brush.Style = bsClear;
        c.TextOut(50, 50, QStringLiteral("XII"));
        Observation vue;
        for (const TTrace& t : c.Traces) vue.Voir(c, t);
        const std::vector<Constat> constats = vue.Constats();
        EXPECT_EQ(std::any_of(constats.begin(), constats.end(), [](const Constat& x) { return x.trait; }), k.constat)
            << k.nom << (constats.empty() ? "" : ": " + constats.front().texte);
    }
}

// The maps' exemption, on a surface of its own: a map may write a town's name on a halo over a
// coast, and nothing else goes. A name on a halo across a line, a name written over another and
// a plain name a line runs through: the maps' findings keep the last two, another window's all
// three.
TEST(SurimpressionControle, TheMapsExemptionLetsOnlyANameOnAHaloBe)
{
    TCanvasEnregistreur c(400, 200);
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 10;
    for (int x : {60, 260}) {
        c.MoveTo(x, 10);
        c.LineTo(x, 190);
    }
    c.Brush.Style = bsHalo;
    c.Brush.Color = 0xFFFFFF;
    c.TextOut(50, 40, QStringLiteral("Lyon"));
    c.Brush.Style = bsClear;
    c.TextOut(150, 100, QStringLiteral("Paris"));
    c.TextOut(155, 102, QStringLiteral("Lille"));
    c.TextOut(250, 150, QStringLiteral("Nice"));
    Observation vue;
    for (const TTrace& t : c.Traces) vue.Voir(c, t);
    const auto nommes = [](const std::vector<Constat>& v) {
        std::set<std::string> n;
        for (const Constat& k : v)
            for (const char* nom : {"Lyon", "Paris", "Nice"})
                if (k.texte.find(nom) != std::string::npos) n.insert(nom);
        return n;
    };
    const std::vector<Constat> constats = vue.Constats();
    ASSERT_EQ(nommes(constats), (std::set<std::string>{"Lyon", "Paris", "Nice"}));
    for (const Exception& carte : HalosAdmis)
        EXPECT_EQ(nommes(Retenus(carte.texte, constats)), (std::set<std::string>{"Paris", "Nice"})) << carte.texte;
    EXPECT_EQ(nommes(Retenus("TFormAffSmpl", constats)), (std::set<std::string>{"Lyon", "Paris", "Nice"}));
}

}  // namespace
}  // namespace surimpression
