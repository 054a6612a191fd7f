#pragma once

#include <QString>
#include <cstdint>

// Conversions of Skin.ini values.

// A colour written in hexadecimal (as if "&h" stood before it): reading stops at the first
// character that is not a hexadecimal digit, no digit at all gives 0. At most four digits are
// a signed 16-bit number ("FFFF" is -1), five to eight digits a 32-bit number. Red is the
// lowest byte, then green, then blue. Raises AppError (ErrorNumber::Overflow) for more than
// eight significant digits.
std::int32_t SkinColour(const QString& text);

// A field that must hold a colour: spaces around it aside, the text must be hexadecimal digits
// only (read with the same width rule); anything else raises AppError (type mismatch).
std::int32_t RequiredSkinColour(const QString& text);

// A whole number written in decimal, spaces around it allowed; a fraction is rounded to the
// nearest integer, halves to the even neighbour. Raises AppError (type mismatch) for text that
// is not a number and Overflow beyond 32 bits.
std::int32_t SkinInteger(const QString& text);

// The number at the start of the text, as far as it forms one ("250ms" is 250, "abc" is 0),
// rounded half to even. Raises AppError (Overflow) beyond 32 bits.
std::int32_t LeadingNumber(const QString& text);

// The colour number as a QColor (red in the lowest byte).
class QColor;
QColor ColourFromNumber(std::int32_t colour);
