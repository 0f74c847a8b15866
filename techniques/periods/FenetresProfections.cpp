#include "techniques/periods/FenetresProfections.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/kstrgrid.h"
#include "core/Varglob.h"
#include "data/EnterData.h"
#include "platform/Canvas.h"
#include "techniques/progressions/FenetresProgressions.h"

QLineEdit* ChampMasque(QWidget* parent, const QString& masque, int largeur)
{
    auto* e = new QLineEdit(parent);
    e->setInputMask(masque);
    e->setFixedWidth(largeur);
    return e;
}

std::string TexteChamp(const QLineEdit* champ) { return TFormEnterData::TexteMasque(champ).toStdString(); }

void AjouterBoutonsPas(QHBoxLayout* ligne, QWidget* parent, std::initializer_list<const char*> libelles,
                       QPushButton** boutons, const std::function<void(int)>& pas)
{
    int tag = 1;
    for (const char* libelle : libelles) {
        CreerPaireDePas(ligne, parent, libelle, boutons[tag], boutons[tag + 1], 24);
        for (int t : {tag, tag + 1}) QObject::connect(boutons[t], &QPushButton::clicked, parent, [pas, t] { pas(t); });
        tag += 2;
    }
}

TKStringGrid* GrilleProfection(QWidget* parent, const std::vector<QString>& titres, const std::vector<int>& largeurs,
                               const std::vector<bool>& symboles, int lignes)
{
    auto* g = new TKStringGrid(parent);
    const int a = QFontMetrics(g->font()).horizontalAdvance('A');
    int largeur = 6 * a;
    for (size_t c = 0; c < titres.size(); ++c) {
        TKGridColumn* colonne = g->Columns().Add();
        colonne->SetCaption(titres[c]);
        colonne->SetWidth(largeurs[c] * a);
        colonne->SetAlignment(taCenter);
        if (symboles[c]) {
            TFont f = colonne->Font();
            f.SetName(NomPoliceSymboles);
            f.Size = 12;
            colonne->SetFont(f);
        }
        largeur += largeurs[c] * a + 3;
    }
    g->SetRowCount(lignes);
    g->resize(largeur, (lignes + 2) * (g->DefaultRowHeight() + 2));
    return g;
}

QString TexteSymboles(const std::string& lettres)
{
    QString r;
    for (unsigned char c : lettres) r += CarAnsi(c);
    return r;
}
