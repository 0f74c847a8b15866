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
#include <functional>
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
    // The same for its texts alone: the box meets no text's box and reads as one with none.
    bool TextesLibres(const QRect& boite, const QString& texte = {}, QPoint coin = {}) const;
    // The boxes of the texts the surface shows: what a panel laid over it should leave in view.
    std::vector<QRect> BoitesTextes() const;
    void Retenir(const TTrace& t, const QRect& boiteTexte);
    // Forgets the texts whose box `repeinte` finds painted over (a flood fill's work, whose reach
    // only the pixels tell).
    void OublierTextes(const std::function<bool(const QRect&)>& repeinte);
    void Vider();
    // A surface given another size has lost what it showed.
    void Cadrer(const TRect& cadre);
    const TRect& Cadre() const { return cadre_; }
    // The strokes it remembers (tests: what a redraw leaves).
    size_t NombreTraits() const { return traits_.size(); }
    // The segments of strokes tested against a box so far, wipes included (benchmarks: what the
    // labels placed on the surface cost).
    uint64_t SegmentsEssayes() const { return segmentsEssayes_; }
    // The boxes asked about the texts so far, and the texts gathered to answer them (benchmarks: a
    // label's search reads the texts of the squares it covers, a few, not every text shown).
    uint64_t RecherchesTextes() const { return recherchesTextes_; }
    uint64_t TextesLus() const { return textesLus_; }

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
    // What the squares hold: a segment of a stroke, or the inside of a filled stroke.
    struct Morceau {
        uint32_t trait;
        uint32_t segment;  // Interieur: the stroke's inside
    };
    static constexpr uint32_t Interieur = 0xFFFFFFFFu;
    // The pieces of strokes that may meet the box, each once: a label asks only about the few
    // segments of the squares it covers, not about every segment of a stroke that passes near
    // (a wheel's ring is one stroke of hundreds of segments whose extent covers the whole wheel;
    // a map's coasts are thousands of strokes).
    const std::vector<uint32_t>& MorceauxPres(const QRectF& boite) const;
    void Indexer() const;
    // The squares' side and count, from the surface's frame.
    void Quadriller() const;
    // The texts whose box may meet `zone` (not empty), each once: a label asks only about the
    // texts of the squares it covers, not about every text of a wheel.
    const std::vector<uint32_t>& TextesPres(const QRect& zone) const;
    void IndexerTextes() const;
    // The items of the squares from (gauche, haut) to (droite, bas), each once (`vus` marks those
    // taken at this `tour`): the strokes' pieces or the texts, through their own squares.
    const std::vector<uint32_t>& RecueillirDesCases(const std::vector<std::vector<uint32_t>>& cases, size_t nombre,
                                                    std::vector<uint32_t>& vus, uint32_t& tour,
                                                    std::vector<uint32_t>& pres, double gauche, double haut,
                                                    double droite, double bas) const;
    // The square's column and row of a point, those beyond the surface's edges clamped to them.
    int Colonne(double x) const;
    int Rangee(double y) const;
    std::vector<Texte> textes_;
    std::vector<Trait> traits_;
    // The pieces by square of the surface, built as they are asked about: the first `indexes_`
    // strokes are in it; a wipe rebuilds it.
    mutable std::vector<Morceau> morceaux_;
    mutable std::vector<std::vector<uint32_t>> cases_;
    mutable int colonnes_ = 0, rangees_ = 0, cote_ = 1;
    mutable size_t indexes_ = 0;
    mutable std::vector<uint32_t> vus_;
    mutable uint32_t tour_ = 0;
    mutable std::vector<uint32_t> pres_;
    // The texts by square, built as they are asked about: the first `textesIndexes_` texts are in
    // it; a wipe or a text forgotten rebuilds it.
    mutable std::vector<std::vector<uint32_t>> casesTextes_;
    mutable size_t textesIndexes_ = 0;
    mutable std::vector<uint32_t> textesVus_;
    mutable uint32_t tourTextes_ = 0;
    mutable std::vector<uint32_t> textesPres_;
    mutable uint64_t segmentsEssayes_ = 0;
    mutable uint64_t recherchesTextes_ = 0, textesLus_ = 0;
};

// Two texts on one line that read as one ("09°0712°07", "IX23°"): the one on the left ends in a
// figure or a degree sign and the one on the right starts with a figure, or one of them is a house
// numeral beside a number; their boxes share most of their height and less than a blank parts
// them. Whatever keeps the places of its labels keeps them so apart.
bool TextesSeLisentEnUn(const QRect& a, const QString& ta, const QRect& b, const QString& tb);

// What is drawn on the surface so far, or nullptr for a surface that does not remember
// (TCanvas::Encombrement).
const TEncombrement* EncombrementDe(const TCanvas& surface);
