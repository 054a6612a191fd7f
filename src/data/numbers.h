#pragma once

#include <QString>

// The numeric value at the start of text ("12abc" -> 12, " 7.5" -> 7.5); text without a
// leading number gives 0.
double LeadingValue(const QString& text);

// The whole number that text holds as a whole: surrounding spaces allowed, a fraction rounded
// half to even. Empty or non-numeric text, or a value outside 32 bits, throws AppError.
int WholeNumber(const QString& text);
