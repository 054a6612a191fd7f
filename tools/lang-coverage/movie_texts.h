#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The text table of a movie (a QML file): the expression after "property var texts:" that
// maps language codes to objects of texts, for example
//     readonly property var texts: ({ "EN": { "title": "Quick Sums" }, "FR": { ... } })
// The expression is taken as far as its brackets close (strings and comments skipped) and
// evaluated as plain JavaScript, so it may join strings with "+" but must not name anything of
// the movie.
struct MovieTexts {
    QMap<QString, QStringList> keys; // language code as written -> the names of its texts
    QString error;                   // why the table could not be read; empty when it was
};

// The movie's table; nothing when the movie has none.
std::optional<MovieTexts> ReadMovieTexts(const QString& qmlSource);
