#pragma once

#include "app/picture_bounds.h"

#include <QImage>
#include <QString>
#include <optional>

// Pictures of skins, frame sets and the program's images folder: GIF, JPEG and TIFF files
// decoded with FreeImage (Qt's own image plugins are not used for them).
//
// A decoded picture is a QImage: 32-bit files keep their alpha channel and come back as
// Format_ARGB32_Premultiplied (the frames of alpha-blended buttons are stored premultiplied);
// every other depth comes back as Format_RGB32. Nothing is scaled. Pictures with 16 bits per
// channel (RGB, RGBA and grey, as skin authors' tools write TIFF frames) are brought down to 8
// bits per channel and show as the 8-bit file of the same picture would; pictures of other
// sample types (floating point, 32-bit integers) cannot be shown and are invalid.

// Decodes file in the format its name's extension names. Raises AppError
// (ErrorNumber::InvalidPicture) when the extension names no readable format (the file is not
// opened then), the file is missing, truncated or not a picture of that format, or part of its
// pixel data is missing. Flaws the decoder passes over without losing data (stray bytes between
// the parts of a JPEG) do not make a picture invalid.
//
// The header is read first, and a picture whose claimed size passes the bounds of
// app/picture_bounds.h is refused before any pixel is decoded, with a description naming the
// file and the size it claims. So is a file whose header does not read, or of a format whose
// header FreeImage cannot read alone.
QImage LoadPictureFile(const QString& file);

// The size the file's header claims, read as LoadPictureFile reads it before decoding (the
// format named by the extension). Nothing when the extension names no readable format or the
// header does not read.
std::optional<PictureHeader> ReadPictureHeader(const QString& file);

// Decodes file as TIFF whatever its extension, within the same bounds. Never fails: a file that
// does not decode or is refused gives a null picture.
QImage LoadTiffPicture(const QString& file);

// What a picture file holds, read from its header alone, for telling an author why a picture
// cannot be read: "TIFF RGBA, 32-bit float per channel (FIT_RGBAF)". The format is found from the
// file's content (from its name when the content names none).
struct PictureFileKind {
    QString format;      // FreeImage's name of the format ("TIFF", "GIF", "JPEG"); empty if unknown
    QString description; // format, samples and FreeImage's type; the format alone if no header
    bool headerRead = false;
    bool typeShown = false; // a sample type the program can show
};
PictureFileKind DescribePictureFile(const QString& file);
