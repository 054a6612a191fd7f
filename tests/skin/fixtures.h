#pragma once

#include <QColor>
#include <QImage>
#include <QString>

class ProgramFolder;

// Pictures and skin folders written at test time through FreeImage.
namespace fixtures {

// The key colour of test button pictures: their corners.
inline const QColor kKey(255, 0, 255);

// A width x height picture filled with colour, its corners (a 3-pixel triangle each) in the
// key colour, so that the top-left pixel is the key and the centre is opaque.
QImage ButtonPicture(int width, int height, const QColor& colour);

// A solid picture.
QImage Solid(int width, int height, const QColor& colour);

// Writes picture at path in the format of the path's extension (.tif, .gif, .jpg). Returns path.
QString Write(const QString& path, const QImage& picture);

// Makes skins/<name>/ in folder with the three button pictures and the given Skin.ini text.
// Returns the skin's folder (ending with "/").
QString WriteSkin(const ProgramFolder& folder, const QString& name, const QByteArray& skinIni);

} // namespace fixtures
