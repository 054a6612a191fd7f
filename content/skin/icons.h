#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// Simple vector emblems drawn on the skin's buttons and pictures. Each fills the square box it
// is given (centred in it), in one colour with a soft shadow below so that it reads on any
// button colour.
enum class Emblem {
    ArrowLeft,
    ArrowRight,
    House,
    Person,
    Question,
    SpeakerOn,
    SpeakerOff,
    Power,
    Pencil,
    Cross,
    Sun,
    Target,
    Star,
    Chart,
    Puzzle,
    Tick,
    Trophy,
    Pause,
    Sprout,
    Gear,
};

void DrawEmblem(QPainter& painter, Emblem emblem, const QRectF& box, const QColor& colour,
                bool shadow = true);
