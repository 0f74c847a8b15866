// The atlas window: lets the cartography, cosmogram and interpretation windows pick a town from
// the per-country atlas files and receive its name and coordinates.
//
// The asking window sets one of the three flags below, then creates the window. On "Ok" (or a
// double click on a row) the town always goes into FicheVille (Ville, Lat, Long); then, by flag:
//  - AtlasPourCartographie: the flag is cleared; the cartography window reads FicheVille itself
//    (it may connect to VilleRemise to know when);
//  - AtlasPourInterpretation: FicheInterpretation := FicheCourante with the town, longitude and
//    latitude of the choice; the flag is cleared;
//  - AtlasPourCosmogramme: RemiseLieuCosmogramme receives the town, longitude, latitude and
//    country texts (the cosmogram window installs it: it fills its place fields and recomputes
//    itself); the flag is cleared.
#pragma once

#include <QString>
#include <QWidget>

#include <vector>

#include "core/FicheClient.h"

#include <functional>
#include <string>

#include "core/FicheClient.h"
#include "data/Atlas.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTableWidget;

extern bool AtlasPourCartographie;
extern bool AtlasPourCosmogramme;
extern bool AtlasPourInterpretation;
// The interpretation window's own chart record.
extern TFicheClient FicheInterpretation;
// The cosmogram window's hand-over: town, longitude, latitude, country (as the atlas window's
// fields hold them).
using TRemiseLieu = std::function<void(const QString& ville, const QString& longitude,
                                       const QString& latitude, const QString& pays)>;
extern TRemiseLieu RemiseLieuCosmogramme;

class TFormConsultAtlas;
extern TFormConsultAtlas* FormConsultAtlas;

class TFormConsultAtlas : public QWidget {
    Q_OBJECT
public:
    static constexpr int LignesAtlas = 16;

    explicit TFormConsultAtlas(QWidget* parent = nullptr);
    ~TFormConsultAtlas() override;

    QListWidget* FileListBoxDB = nullptr;
    QLineEdit* EditVilleCherchee = nullptr;
    QTableWidget* GridAtlas = nullptr;
    QScrollBar* ScrollBarAtlas = nullptr;
    QLineEdit* EditVille = nullptr;
    QLineEdit* EditLongitude = nullptr;
    QLineEdit* EditLatitude = nullptr;
    QLineEdit* EditPays = nullptr;
    QPushButton* BtnCloseAtlas = nullptr;
    QPushButton* Button2 = nullptr;

    void FormCreate();
    void FileListBoxDBClick();
    void EditVilleChercheeChange();
    void ScrollBarAtlasChange();
    void GridAtlasSelectCell(int col, int row);
    void GridAtlasClick();
    void BtnCloseAtlasClick();
    void Button2Click();

    bool AtlasOuvert() const { return atlasOuvert; }

signals:
    // A town has just been handed over (FicheVille holds it).
    void VilleRemise();

private:
    void Remplir(int32_t premiere);
    void EcrireLignes(const std::vector<TFicheVille>& fiches);
    TFichierAtlas atlas;
    bool atlasOuvert = false;
    bool remplissage = false;
};
