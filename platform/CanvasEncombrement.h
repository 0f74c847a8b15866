// What a surface already shows, as the places a text written now must keep off: the boxes of its
// level texts and the strokes of its lines and shapes (their outline, and their inside when
// filled), since it was last wiped. A fill, a picture or a filled rectangle wipes what lies wholly
// under it; a new size or a new page wipes all. The pictures of windows and the printer's pages
// remember; other surfaces (a test's recording) do not.
#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/Canvas.h"

class TEncombrement {
public:
    // True when the box meets no stroke and no text's box, and a number keeps a blank from a
    // number beside it on its line (else the two read as one). A text already written at the same
    // corner with the same words is the one about to be written again (a picture repainted).
    bool Libre(const QRect& boite, const QString& texte = {}, QPoint coin = {}) const;
    // The same, a filled shape counting by its outline only: a label may stand inside a disc or
    // a face drawn as a background, not across its edge.
    bool LibreSurFonds(const QRect& boite) const;
    // The boxes of the texts the surface shows: what a panel laid over it should leave in view.
    std::vector<QRect> BoitesTextes() const;
    void Retenir(const TTrace& t, const QRect& boiteTexte);
    void Vider();
    // A surface given another size has lost what it showed.
    void Cadrer(const TRect& cadre);
    const TRect& Cadre() const { return cadre_; }
    // The strokes it remembers (tests: what a redraw leaves).
    size_t NombreTraits() const { return traits_.size(); }

private:
    TRect cadre_;
    struct Texte {
        QRect boite;
        QString texte;
    };
    struct Trait {
        QRectF etendue;
        std::vector<QLineF> segments;
        double demiLargeur;
        QPolygonF plein;
    };
    void Effacer(const QRect& zone);
    // The strokes whose extent may meet the box, each once: a map's coasts are thousands of
    // strokes, and each label placed on it asks about a few of them.
    const std::vector<uint32_t>& TraitsPres(const QRectF& boite) const;
    void Indexer() const;
    std::vector<Texte> textes_;
    std::vector<Trait> traits_;
    // The strokes by square of the surface, built as they are asked about: the first
    // `indexes_` strokes are in it; a wipe rebuilds it.
    mutable std::vector<std::vector<uint32_t>> cases_;
    mutable int colonnes_ = 0, rangees_ = 0, cote_ = 1;
    mutable size_t indexes_ = 0;
    mutable std::vector<uint32_t> vus_;
    mutable uint32_t tour_ = 0;
    mutable std::vector<uint32_t> pres_;
};

// What is drawn on the surface so far, or nullptr for a surface that does not remember
// (TCanvas::Encombrement).
const TEncombrement* EncombrementDe(const TCanvas& surface);
