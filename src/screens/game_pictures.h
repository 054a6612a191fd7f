#pragma once

#include <QColor>
#include <QImage>

// Pictures of the screens shown while a game runs and when it ends, drawn in code when asked
// for: the summary bar's progress strips and the score dialog's award star.
namespace GamePictures {

// The strips' size.
inline constexpr int kStripWidth = 132;
inline constexpr int kStripHeight = 20;

enum class Strip { Green, Red };

// A progress strip, kStripWidth x kStripHeight: a rounded bar with a soft gradient and a gloss
// over its upper half, on the key colour key (its top-left pixel), for drawing with that key.
// Its rounded edges are smoothed towards key, so a key close to the colour the strip is drawn
// over gives soft edges there. 32-bit without alpha.
QImage SummaryStrip(Strip strip, QColor key);

// The score dialog's award star, size x size: a gold five-pointed star with a darker rim, a
// highlight and a soft shadow, on transparent pixels (32-bit, premultiplied alpha).
QImage AwardStar(int size);

} // namespace GamePictures
