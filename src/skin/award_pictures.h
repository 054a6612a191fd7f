#pragma once

#include <QColor>
#include <QImage>

// The awards display's pictures: a star (1 award), a medal (3), a trophy (9) and a crown (27),
// each 20 x 20 on a key colour that is left undrawn (the picture's top-left pixel). The skin
// generator writes them into every skin on the colour of the glass under the awards, so that
// their smoothed edges blend into it; the awards display draws them itself for a skin that
// brings none, on kAwardKey (the default skin's glass).
enum class Award { Crown, Trophy, Medal, Star };

inline const QColor kAwardKey{0x24, 0x46, 0x7a};

QImage AwardPicture(Award award, const QColor& key = kAwardKey);
