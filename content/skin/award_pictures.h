#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// The awards display's pictures: a star (1 award), a medal (3), a trophy (9) and a crown (27),
// each 20 x 20 on a key colour that the program leaves undrawn (the picture's top-left pixel).
// The key is the glass column's blue under the awards, so the smoothed edges blend into it.
namespace AwardPictures {

inline const QColor Key{0x24, 0x46, 0x7a};

QImage Star();
QImage Medal();
QImage Trophy();
QImage Crown();

// Writes AwardStar.gif, AwardMedal.gif, AwardTrophy.gif and AwardCrown.gif into folder.
// Returns false when a file cannot be written.
bool Write(const QString& folder);

} // namespace AwardPictures
