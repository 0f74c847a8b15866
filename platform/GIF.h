// The GIF writer of the pictures the program saves (the horizon's steps): a picture is assigned,
// then written as one GIF image. A picture of at most 256 colours keeps them exactly; a richer
// one is reduced to 256 by the library's median-cut quantiser.
#pragma once

#include <QImage>

#include <string>

class TGIFImage {
public:
    void Assign(const QImage& image) { image_ = image; }
    const QImage& Picture() const { return image_; }

    // The GIF file's bytes; empty when no picture was assigned or the encoder failed.
    std::string Octets() const;
    // Writes the file whole or not at all (a temporary file renamed over it); false after a French
    // error box naming the file.
    bool SaveToFile(const std::string& chemin) const;

private:
    QImage image_;
};

// Saves a picture as a GIF file, making its folder (the program folder's "Images") when missing.
// False after a French error box naming the file, and the folder when it cannot be made.
bool EnregistrerGifDansDossier(const QImage& image, const std::string& chemin);
