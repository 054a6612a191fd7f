#pragma once

#include <QString>
#include <QStringList>

// What lang-coverage checks in a program folder, each gap one line naming the file it is in:
//   string libraries  every <code>.dll beside EN.dll must have a text for each id English has,
//                     keeping English's placeholders (<name>, <x>, [N], [L], [G] ...);
//   game names        every game folder (one holding GameSettings.ini) must name the game in
//                     each library's language ([<code>] Name=) and give that section every
//                     key its [EN] section has;
//   categories        every file of Categories/ must name its category in each language;
//   movie texts       every movie of a game folder and of Instructions/ with a text table (see
//                     movie_texts.h) must have a table for each library's language holding every
//                     text of its English table;
//   help pages        Help.chm, when there is one, must hold each English page (its top level)
//                     in the folder of each library's language (FR/, DE/ ...);
//   skin captions     a button caption of skins/<name>/Skin.ini that names a string id
//                     ("#4001") must have that text in every library, English included.
// The libraries present decide the languages; EN.dll is the reference and must be there.
// Paths in the lines are relative to the program folder. Files are only read.
QStringList LanguageGaps(const QString& programFolder);

// The language codes of the libraries in the folder (file names ending ".dll", any case),
// sorted, EN first.
QStringList LibraryLanguages(const QString& programFolder);
