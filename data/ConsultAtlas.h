// The atlas window: lets the cartography, cosmogram and interpretation windows pick a town from
// the per-country atlas files and receive its name and coordinates.
//
// The asking window connects to VilleRemise of the window it created. On "Ok" (or a double click
// on a row) VilleRemise gives the town, longitude, latitude and country texts as the window's
// fields hold them, and only to its asker: the cartography window keeps the town as its paran
// place, the interpretation window takes the place into its own record, the cosmogram fills its
// place fields and recomputes itself. The atlas writes nothing any other window reads: two askers
// with an atlas open each get their own town, and an atlas left by "Exit" hands nothing over.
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

class TFormConsultAtlas;

// What a window that opens the atlas hands it: the place it shows now, written in the atlas's
// fields and looked for as it opens (the cosmogram's town and coordinates). Empty: the atlas's own.
struct TOuvertureAtlas {
    QString ville, longitude, latitude;
};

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

signals:
    // A town has just been handed over.
    void VilleRemise(const QString& ville, const QString& longitude, const QString& latitude, const QString& pays);

private:
    void Remplir(int32_t premiere);
    void EcrireLignes(const std::vector<TFicheVille>& fiches);
    TFichierAtlas atlas;
    bool atlasOuvert = false;
    bool remplissage = false;
};
