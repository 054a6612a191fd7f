#pragma once

#include <QByteArray>

// Checks a Qt binary resource bundle (the output of "rcc -binary") before Qt reads it: Qt
// trusts every offset inside, so a damaged file could make it read outside the data. True when
// the header is known and every node, name and data block of the tree lies inside the bytes.
bool IsWellFormedBundle(const QByteArray& bytes);
