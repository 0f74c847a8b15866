// What every window takes from the desktop: the program's icon, and the part of the screen a
// window may cover without hiding any of its controls under the desktop's panels or off screen.
#pragma once

#include <QIcon>
#include <QRect>

#include <vector>

class QWidget;

// The program's icon: the wheel of the start-up picture.
QIcon IconeVespra();
// Gives that icon to the application, so that every window shows it instead of the toolkit's.
void InstallerIconeVespra();

// The screen area left free by the desktop's panels (the primary screen's; 1024 x 768 when
// there is no screen).
QRect ZoneBureau();
// Tests give the desktop a size of their choosing (an empty rectangle gives the screen back).
void ForcerZoneBureau(QRect zone);
// The whole primary screen, panels included (what a test forced, else the real one).
QRect EcranBureau();
void ForcerEcranBureau(QRect ecran);

// Keeps a top-level window whole on the desktop: moved and, when larger, reduced so that its frame
// and title bar lie inside ZoneBureau(). A window whose content cannot shrink with it gets its
// content put in a scroll area, so that nothing is out of reach.
void TenirDansBureau(QWidget* fenetre);

// Places a top-level window at `voulu` (its client rectangle), reduced so that the window with
// its frame lies inside ZoneBureau(). The frame is the window's own once it has been shown, else
// the title bar and borders the toolkit's style gives.
void PlacerDansBureau(QWidget* fenetre, QRect voulu);

// The client rectangle of a window whose frame and title bar lie on ZoneBureau()'s edges: the
// room a picture sized to the screen may take without the frame cutting it (the window's frame as
// PlacerDansBureau counts it; without a window, the frame the application's style gives).
QRect ClientBureau(const QWidget* fenetre = nullptr);
// Gives a top-level window that client rectangle; returns the client size it then has.
QSize OccuperBureau(QWidget* fenetre);

// Moves a panel, inside its parent, to the place where it covers the least of the `occupes`
// rectangles (parent coordinates) and of the other children shown in the parent, the `fonds`
// (the pictures under the panels) excepted: the first such place from the top right leftwards,
// then downwards.
void PlacerPanneauMoinsCouvrant(QWidget* panneau, std::vector<QRect> occupes,
                                const std::vector<const QWidget*>& fonds);

// A rectangle (parent coordinates) a panel should leave in view, and what hiding it costs by
// pixel covered. `Intouchable` weighs more than any panel could cover of the others together.
struct TZoneCouverte {
    QRect rect;
    int poids = 1;
};
constexpr int Intouchable = 1 << 20;
// Moves a panel inside `dans` (parent coordinates) to the place where the covered pixels of the
// zones, each by its weight, cost the least: the first such place from the top right leftwards,
// then downwards. A panel larger than `dans` keeps its top left corner in it. Returns that cost,
// 0 when the panel covers none of the zones.
long long PlacerPanneauMoinsCouvrant(QWidget* panneau, const std::vector<TZoneCouverte>& zones, QRect dans);
// The other children shown in the panel's parent (parent coordinates), the `fonds` and windows
// excepted, each at `poids`: the panels and controls a panel should leave in view.
std::vector<TZoneCouverte> ZonesVoisines(const QWidget* panneau, const std::vector<const QWidget*>& fonds,
                                         int poids = 1);
