#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// The awards display's pictures: a star (1 award), a medal (3), a trophy (9) and a crown (27),
// each 20 x 20 on a key colour that the program leaves undrawn (the picture's top-left pixel).
// The key is the colour of the glass column under the awards, so the smoothed edges blend into
// it; Key is the default skin's.
namespace AwardPictures {

inline const QColor Key{0x24, 0x46, 0x7a};

QImage Star(const QColor& key = Key);
QImage Medal(const QColor& key = Key);
QImage Trophy(const QColor& key = Key);
QImage Crown(const QColor& key = Key);

// Writes AwardStar.gif, AwardMedal.gif, AwardTrophy.gif and AwardCrown.gif into folder.
// Returns false when a file cannot be written.
bool Write(const QString& folder, const QColor& key = Key);

} // namespace AwardPictures
