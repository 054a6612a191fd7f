#pragma once

#include <QString>
#include <QStringList>

class CSkin;

// What a skin author needs to fix (problems) or may want to know (notes).
struct SkinReport {
    QStringList problems;
    QStringList notes;
};

// A button section of Skin.ini: its name, and whether it places a category's games.
struct SectionInfo {
    QString name;
    bool category = false;
};

// The sections of the skin's Skin.ini that hold buttons: MainMenu, Categories, CommonOptions
// (plain) and every other section with a Button1 key (a game category's section).
QList<SectionInfo> ButtonSections(const CSkin& skin);

// Checks every Skin.ini value the program converts, naming the section, key and value of each
// that does not convert, and the keys and button ids the main window needs.
void CheckSettings(const CSkin& skin, SkinReport& report);

// Checks every picture file the program loads from the skin folder: whole-window and fixed
// pictures, the frame sets the screens load by name, and the frame sets of the Skin.ini
// buttons, then every other picture file of the folder. Names each file that is missing or does
// not decode, with its format and depth when its header reads.
void CheckPictures(CSkin& skin, SkinReport& report);
