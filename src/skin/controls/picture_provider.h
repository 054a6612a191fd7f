#pragma once

#include "controls_export.h"

#include <QImage>
#include <QString>

// Where the controls find pictures asked for by name: the program's current skin, or whatever
// a game's host hands over. A name that is not found gives a null picture.
class TRELLIS_CONTROLS_EXPORT PictureProvider {
public:
    virtual ~PictureProvider() = default;
    virtual QImage NamedPicture(const QString& name) = 0;
};
