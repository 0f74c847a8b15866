/*
 * Encodes a picture as a GIF in memory, then writes it to disk. Octets gives each pixel an index
 * into a colour table, exact or quantised, and passes both to giflib, whose output Ecrire gathers
 * in a string. An encoding failure travels as an empty string; SaveToFile turns it into an error
 * box, and EnregistrerGifDansDossier makes the folder before calling it.
 */
#include "platform/GIF.h"

#include <filesystem>
#include <system_error>

#include <gif_lib.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/Messages.h"

namespace {

// giflib's output callback: UserData is the string given to EGifOpen, which must outlive the
// encoder. Returning n reports that all the bytes were taken; a smaller count would be a write
// error.
int Ecrire(GifFileType* gif, const GifByteType* octets, int n)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(octets), n);
    return n;
}

// The smallest power of two (2 at least, as the format wants) that holds n colours.
int TailleTable(int n)
{
    // For 5 colours t goes 2, 4, 8; 0 or 1 colour gives 2. GifMakeMapObject returns null for a
    // size that is not a power of two.
    int t = 2;
    while (t < n) t *= 2;
    return t;
}

// Frees the colour map on each way out of Octets, including the early returns; a null map is
// accepted. The encoder keeps its own copy of the map, so the two releases don't collide.
struct TTable {
    ColorMapObject* carte = nullptr;
    ~TTable() { GifFreeMapObject(carte); }
};

}  // namespace

std::string TGIFImage::Octets() const
{
    if (image_.isNull()) return {};
    const QImage rgb = image_.convertToFormat(QImage::Format_RGB888);
    const int W = rgb.width(), H = rgb.height();
    // Packed without padding: row y starts at y * W. The scan lines of the QImage are padded to
    // four bytes (5 pixels take 16 bytes, not 15), hence constScanLine for each row.
    std::vector<GifPixelType> indices(static_cast<size_t>(W) * H);
    TTable table;

    // The exact palette when the picture has few enough colours.
    std::unordered_map<uint32_t, int> couleurs;
    // Colours in order of first appearance: a colour's position here is its index in the table,
    // and couleurs finds that position again.
    std::vector<uint32_t> ordre;
    bool exacte = true;
    for (int y = 0; y < H && exacte; ++y) {
        const uchar* l = rgb.constScanLine(y);
        for (int x = 0; x < W; ++x) {
            // Packed as 0xRRGGBB: (255, 128, 0) gives 0xFF8000. The byte casts that fill the table
            // undo this.
            const uint32_t c = (uint32_t(l[3 * x]) << 16) | (uint32_t(l[3 * x + 1]) << 8) | l[3 * x + 2];
            auto [it, nouvelle] = couleurs.try_emplace(c, static_cast<int>(ordre.size()));
            if (nouvelle) {
                // The 257th distinct colour ends the exact attempt. The indices written so far
                // don't matter, since the quantiser fills them all again.
                if (ordre.size() == 256) {
                    exacte = false;
                    break;
                }
                ordre.push_back(c);
            }
            indices[static_cast<size_t>(y) * W + x] = static_cast<GifPixelType>(it->second);
        }
    }
    if (exacte) {
        table.carte = GifMakeMapObject(TailleTable(static_cast<int>(ordre.size())), nullptr);
        if (!table.carte) return {};
        for (size_t i = 0; i < ordre.size(); ++i)
            table.carte->Colors[i] = {GifByteType(ordre[i] >> 16), GifByteType(ordre[i] >> 8), GifByteType(ordre[i])};
    } else {
        // The quantiser takes each channel as a separate plane, laid out like indices.
        std::vector<GifByteType> r(indices.size()), g(indices.size()), b(indices.size());
        for (int y = 0; y < H; ++y) {
            const uchar* l = rgb.constScanLine(y);
            for (int x = 0; x < W; ++x) {
                const size_t i = static_cast<size_t>(y) * W + x;
                r[i] = l[3 * x];
                g[i] = l[3 * x + 1];
                b[i] = l[3 * x + 2];
            }
        }
        // Passed by address because the quantiser may lower it; the map keeps its 256 entries, so
        // any byte index stays within the table and within sommes.
        int taille = 256;
        table.carte = GifMakeMapObject(taille, nullptr);
        if (!table.carte ||
            GifQuantizeBuffer(W, H, &taille, r.data(), g.data(), b.data(), indices.data(), table.carte->Colors) ==
                GIF_ERROR)
            return {};
        // The quantiser keeps five bits a channel, so that white comes back as (248, 248, 248):
        // each entry becomes the mean of the pixels it stands for, exact for a flat area.
        std::vector<std::array<uint64_t, 4>> sommes(256, {0, 0, 0, 0});
        for (size_t i = 0; i < indices.size(); ++i) {
            auto& s = sommes[indices[i]];
            s[0] += r[i];
            s[1] += g[i];
            s[2] += b[i];
            ++s[3];
        }
        for (int k = 0; k < 256; ++k) {
            const auto& s = sommes[k];
            // An entry that no pixel uses would divide by zero; it keeps the quantiser's colour.
            if (s[3] == 0) continue;
            // Adding half the count rounds to nearest: a sum of 7 over 2 pixels gives (7 + 1) / 2
            // = 4.
            auto moyenne = [&](uint64_t v) { return GifByteType((v + s[3] / 2) / s[3]); };
            table.carte->Colors[k] = {moyenne(s[0]), moyenne(s[1]), moyenne(s[2])};
        }
    }

    std::string octets;
    int erreur = 0;
    GifFileType* gif = EGifOpen(&octets, Ecrire, &erreur);
    if (!gif) return {};
    bool ok = EGifPutScreenDesc(gif, W, H, table.carte->BitsPerPixel, 0, table.carte) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, W, H, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < H; ++y)
        ok = EGifPutLine(gif, indices.data() + static_cast<size_t>(y) * W, W) != GIF_ERROR;
    // Closed even after a failed step, to release the encoder. Closing also writes the end of the
    // file, so octets is complete only afterwards and a failure here discards it.
    if (EGifCloseFile(gif, &erreur) == GIF_ERROR) ok = false;
    return ok ? octets : std::string();
}

bool TGIFImage::SaveToFile(const std::string& chemin) const
{
    // Encoding finishes before the disk is touched, so a failure leaves an existing file as it
    // was.
    const std::string octets = Octets();
    std::string erreur;
    if (octets.empty())
        erreur = "Impossible d'écrire le fichier " + chemin + " : aucune image à enregistrer";
    else if (EcrireFichierOctets(chemin, octets, &erreur))
        return true;
    AfficherMessage(TypeMessage::Erreur, erreur);
    return false;
}

bool EnregistrerGifDansDossier(const QImage& image, const std::string& chemin)
{
    const std::filesystem::path fichier(chemin);
    std::error_code e;
    // A folder that already exists is not an error and leaves e clear.
    std::filesystem::create_directories(fichier.parent_path(), e);
    if (e) {
        AfficherMessage(TypeMessage::Erreur, "Impossible d'écrire le fichier " + chemin + " : le dossier " +
                                                 fichier.parent_path().string() + " ne peut être créé (" +
                                                 TexteErreurFichier(e) + ")");
        return false;
    }
    TGIFImage gif;
    // A null picture stays null through the conversion, and SaveToFile then reports it.
    gif.Assign(image.convertToFormat(QImage::Format_RGB32));
    return gif.SaveToFile(chemin);
}
