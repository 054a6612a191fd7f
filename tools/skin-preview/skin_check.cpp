/*
 * Checks a skin folder against what the program reads from it, collecting problems to fix and
 * notes into a SkinReport. ButtonSections lists the button sections from the Skin.ini headers.
 * CheckSettings passes each converted value through the program's own conversion functions via
 * converts(), which turns a thrown AppError into a problem line, and it collects button ids across
 * plain sections to catch duplicates and missing required ids. CheckPictures loads the fixed
 * pictures and the frame sets through the skin and the frame-set loader, then tries every other
 * picture file in the folder. Each picture problem line begins with the file name and a space, and
 * the final folder scan relies on that to avoid naming a file twice.
 */
#include "skin_check.h"

#include "app/app_error.h"
#include "app/paths.h"
#include "skin/cskin.h"
#include "skin/frame_set.h"
#include "skin/picture.h"
#include "skin/skin_values.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <algorithm>

namespace {

// Always listed first by ButtonSections as plain (non-category) sections; their lowercased names
// also go into the seen set, so a header repeating one of them is not added a second time.
const QStringList kPlainSections = {"MainMenu", "Categories", "CommonOptions"};
// State suffixes in the order checkFrameSet tries them; a found count of 4 means every state
// picture was present.
const QStringList kStates = {"normal", "hover", "clicked", "disabled"};

// Frame sets that the program's screens load by name.
const QStringList kScreenFrameSets = {"Button244",  "PlayerNameSideTab", "PlayerTab",
                                      "PlayerEdit", "PlayerDelete",      "ArrowLeft",
                                      "ArrowRight", "Button120"};

// Quoting keeps empty values and values with spaces visible in messages, e.g. an empty value shows
// as "".
QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// For example, where("Position", "MinX") gives "Skin.ini [Position] MinX"; the tests match on the
// "[Section] Key" part.
QString where(const QString& section, const QString& key)
{
    return QStringLiteral("Skin.ini [%1] %2").arg(section, key);
}

// Why a picture the loader refused cannot be shown, for its author: the loader's reason when it
// gives one beyond naming the file (a picture claiming too large a size); otherwise the file's
// format and depth, read from its header: "cannot be read: TIFF RGBA, 32-bit float per channel
// (FIT_RGBAF)" for a sample type the program has no reading of, "does not decode (GIF)" for a
// damaged file.
QString decodeFailure(const QString& description, const QString& file)
{
    // The loader's description names the resolved path, so that path is what gets searched for.
    const QString resolved = ResolvePath(file);
    // This is -1 when the path is empty or does not occur in the description, and then no reason
    // is taken from it.
    const qsizetype named = resolved.isEmpty() ? -1 : description.indexOf(resolved);
    // The reason is whatever follows the path. For a description of the form "<path> claims 18188
    // x 16969", the reason is "claims 18188 x 16969".
    const QString reason =
        named < 0 ? QString() : description.mid(named + resolved.size()).trimmed();
    if (!reason.isEmpty())
        return QStringLiteral("does not decode: ") + reason;
    // Without a reason from the loader, the file header decides. A header that reads but whose
    // sample type is not shown gives "cannot be read". An empty description means no known format
    // matched.
    const PictureFileKind kind = DescribePictureFile(file);
    if (kind.headerRead && !kind.typeShown)
        return QStringLiteral("cannot be read: %1").arg(kind.description);
    if (kind.description.isEmpty())
        return QStringLiteral("does not decode (not a picture format the program knows)");
    return QStringLiteral("does not decode (%1)").arg(kind.description);
}

// Overload for a caught AppError; it uses only the error's description text.
QString decodeFailure(const AppError& error, const QString& file)
{
    return decodeFailure(error.description(), file);
}

// Converts with the program's own conversion; on failure records the value and the reason.
template <typename Convert>
bool converts(const QString& section, const QString& key, const QString& value, Convert convert,
              SkinReport& report)
{
    // The conversion's result is thrown away: only whether it throws matters. Only AppError is
    // caught, so any other exception leaves the check.
    try {
        convert(value);
        return true;
    } catch (const AppError& error) {
        report.problems << QStringLiteral("%1 = %2 does not convert: %3")
                               .arg(where(section, key), quoted(value), error.description());
        return false;
    }
}

// An empty value counts as absent. A required key then gives a problem, and an optional key is
// skipped without being converted.
void checkInteger(const CSkin& skin, const QString& section, const QString& key, bool required,
                  SkinReport& report)
{
    const QString value = skin.GetSetting(section, key);
    if (value.isEmpty()) {
        if (required)
            report.problems << QStringLiteral("%1 is missing; the main window needs it")
                                   .arg(where(section, key));
        return;
    }
    converts(
        section, key, value, [](const QString& v) { SkinInteger(v); }, report);
}

// Records where a button id was declared, so a later duplicate can name the section and key of the
// first one.
struct ButtonEntry {
    QString section;
    QString key;
    QString id;
};

// Every Button key of a section, up to the first missing one, checked field by field.
QList<ButtonEntry> checkButtons(const CSkin& skin, const SectionInfo& section, SkinReport& report)
{
    QList<ButtonEntry> entries;
    // Category sections need 5 fields, plain sections 6. For example, "exit,900,612,40" has 4
    // fields, so it fails in either kind of section.
    const int needed = section.category ? 5 : 6;
    // The scan stops at the first empty ButtonN, so keys after a gap are never looked at.
    for (int i = 1;; ++i) {
        const QString key = QStringLiteral("Button%1").arg(i);
        const QString value = skin.GetSetting(section.name, key);
        if (value.isEmpty())
            break;
        // split keeps empty fields, so "a,,1" gives three fields, the middle one empty.
        const QStringList fields = value.split(QLatin1Char(','));
        if (fields.size() < needed) {
            report.problems << QStringLiteral("%1 = %2 has %3 fields; %4 are needed "
                                              "(id,left,top,width,height,caption)")
                                   .arg(where(section.name, key), quoted(value))
                                   .arg(fields.size())
                                   .arg(needed);
            // A short entry is reported and skipped, but numbering goes on with the next key.
            continue;
        }
        // Fields 1 to 4 must be integers. Messages count from 1, so fields[1] is reported as
        // "field 2".
        for (int f = 1; f <= 4; ++f)
            converts(
                section.name, key + QStringLiteral(" field %1").arg(f + 1), fields[f],
                [](const QString& v) { SkinInteger(v); }, report);
        // Ids are only collected from plain sections; a category section's first field is not
        // checked for duplicates.
        if (!section.category) {
            if (fields[0].isEmpty())
                report.problems
                    << QStringLiteral("%1 has no button id").arg(where(section.name, key));
            else
                entries.append({section.name, key, fields[0]});
        }
    }
    return entries;
}

void checkSectionLook(const CSkin& skin, const QString& section, SkinReport& report)
{
    // Each key is converted even when absent, so an empty value is reported only if LeadingNumber
    // throws on it.
    for (const char* key : {"FrameDelay", "AlphaBlend", "CaptionY"}) {
        const QString value = skin.GetSetting(section, QLatin1String(key));
        converts(
            section, QLatin1String(key), value, [](const QString& v) { LeadingNumber(v); }, report);
    }
    const QString font = skin.GetSetting(section, QStringLiteral("Font"));
    // A missing Font is not a problem; only a Font that is present is checked.
    if (font.isEmpty())
        return;
    const QStringList fields = font.split(QLatin1Char(','));
    // At least face, size and colour are needed; a fourth style field is accepted and not checked.
    if (fields.size() < 3) {
        report.problems << QStringLiteral("%1 = %2 needs face,size,colour[,style]")
                               .arg(where(section, "Font"), quoted(font));
        return;
    }
    bool sizeOk = false;
    const double size = fields[1].trimmed().toDouble(&sizeOk);
    if (!sizeOk || size <= 0)
        report.problems << QStringLiteral("%1 = %2 does not convert: font size %3 is not a "
                                          "positive number")
                               .arg(where(section, "Font"), quoted(font), quoted(fields[1]));
    // The colour must pass RequiredSkinColour; "GGGGGG" fails here.
    converts(
        section, QStringLiteral("Font (colour field)"), fields[2],
        [](const QString& v) { RequiredSkinColour(v); }, report);
}

// The files of a frame set in the order the program loads them; the state pictures from
// stateBase, the animation frames (consecutive, from 01) from animBase.
void checkFrameSet(CSkin& skin, const QString& stateBase, const QString& animBase,
                   const QString& extension, const QString& usedBy, SkinReport& report)
{
    // scratch exists only as a target for AddFrameIfExists; the frames it collects are discarded.
    const QString folder = skin.Folder();
    int found = 0;
    FrameSet scratch;
    // Returns whether the file exists. A decode failure is reported and still counts as present,
    // so a broken file is not also called missing, and the animation scan continues past it.
    const auto tryFile = [&](const QString& name) {
        try {
            return AddFrameIfExists(scratch, folder + name, &skin.Pictures());
        } catch (const AppError& error) {
            report.problems << QStringLiteral("%1 (%2) %3")
                                   .arg(name, usedBy, decodeFailure(error, folder + name));
            return true; // it exists
        }
    };
    // Every state picture is required; each absent one is its own problem.
    for (const QString& state : kStates) {
        const QString name = stateBase + state + extension;
        if (tryFile(name))
            ++found;
        else
            report.problems << QStringLiteral("%1 (%2) is missing").arg(name, usedBy);
    }
    int frames = 0;
    // Frames are numbered with two digits from 01, e.g. Button244anim01.tif, Button244anim02.tif,
    // and the scan stops at the first absent number.
    while (tryFile(animBase + QStringLiteral("anim%1").arg(frames + 1, 2, 10, QLatin1Char('0')) +
                   extension))
        ++frames;
    // Missing animation is only noted when all four states exist, so a set that is already broken
    // gets no extra note.
    if (found == 4 && frames == 0)
        report.notes << QStringLiteral("%1 has no animation frames (%2)").arg(animBase, usedBy);
}

template <typename Load>
void checkFixed(const QString& name, Load load, CSkin& skin, SkinReport& report, const QString& use)
{
    // Existence is checked first, so a missing file reads "is missing" rather than carrying a
    // loader error.
    if (!FileExists(skin.Folder() + name)) {
        report.problems << QStringLiteral("%1 (%2) is missing").arg(name, use);
        return;
    }
    try {
        // load calls the skin accessor; an AppError thrown by that accessor is what marks the file
        // as undecodable.
        load();
    } catch (const AppError& error) {
        report.problems << QStringLiteral("%1 (%2) %3")
                               .arg(name, use, decodeFailure(error, skin.Folder() + name));
    }
}

} // namespace

QList<SectionInfo> ButtonSections(const CSkin& skin)
{
    QList<SectionInfo> sections;
    for (const QString& name : kPlainSections)
        sections.append({name, false});
    // If Skin.ini cannot be opened, only the three plain sections are returned.
    QFile file(ResolvePath(skin.Folder() + QStringLiteral("Skin.ini")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return sections;
    // The pattern matches optional leading space, then "[", then a name up to the first "]";
    // anything after it is ignored. "  [Puzzles] ;x" yields "Puzzles".
    static const QRegularExpression header(QStringLiteral("^\\s*\\[([^\\]]+)\\]"));
    QSet<QString> seen;
    for (const QString& name : kPlainSections)
        seen.insert(name.toLower());
    QTextStream in(&file);
    while (!in.atEnd()) {
        const auto match = header.match(in.readLine());
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(1).trimmed();
        // Names are compared lowercased, so the first spelling of a section wins and later headers
        // differing only in case are skipped.
        if (seen.contains(name.toLower()))
            continue;
        seen.insert(name.toLower());
        // A section is listed only when the skin returns a non-empty Button1 for it. Sections keep
        // the order of their headers in the file.
        if (!skin.GetSetting(name, QStringLiteral("Button1")).isEmpty())
            sections.append({name, true});
    }
    return sections;
}

void CheckSettings(const CSkin& skin, SkinReport& report)
{
    // Without Skin.ini, no other setting is checked.
    if (!FileExists(skin.Folder() + QStringLiteral("Skin.ini"))) {
        report.problems << QStringLiteral("Skin.ini is missing");
        return;
    }
    const QString colour = skin.GetSetting("font", "Colour");
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    // A colour with any non-hex character gets a note. The note shows SkinColour's own result for
    // it.
    if (!colour.isEmpty() && !hex.match(colour).hasMatch())
        report.notes << QStringLiteral("%1 = %2 is read only up to its first non-hexadecimal "
                                       "character (gives %3)")
                            .arg(where("font", "Colour"), quoted(colour))
                            .arg(SkinColour(colour));
    // This also runs for an empty colour; a problem appears only if SkinColour throws.
    converts(
        "font", "Colour", colour, [](const QString& v) { SkinColour(v); }, report);

    for (const char* key :
         {"GameAreaLeft", "GameAreaTop", "GameAreaWidth", "GameAreaHeight", "MenuLeft", "MenuTop"})
        checkInteger(skin, "Position", QLatin1String(key), false, report);
    for (const char* key : {"PlayerNameLeft", "PlayerNameTop", "levelleft", "leveltop"})
        checkInteger(skin, "Position", QLatin1String(key), true, report);
    for (const char* key : {"MinX", "MinY"})
        checkInteger(skin, "Graphics", QLatin1String(key), false, report);

    // Keys are lowercased, so "Exit" and "exit" count as the same id.
    QHash<QString, ButtonEntry> ids;
    for (const SectionInfo& section : ButtonSections(skin)) {
        checkSectionLook(skin, section.name, report);
        for (const ButtonEntry& entry : checkButtons(skin, section, report)) {
            const QString key = entry.id.toLower();
            // The first declaration is kept, and each later one is reported against it.
            if (ids.contains(key)) {
                const ButtonEntry& first = ids.value(key);
                report.problems << QStringLiteral("%1: button id %2 is already used by [%3] %4")
                                       .arg(where(entry.section, entry.key), quoted(entry.id),
                                            first.section, first.key);
                continue;
            }
            ids.insert(key, entry);
        }
    }
    // Each required id must appear, in any case, among the plain sections' buttons.
    for (const char* id : {"back", "SoundOn", "exit", "Practice", "Daily", "Progress", "SoundOff"})
        if (!ids.contains(QString::fromLatin1(id).toLower()))
            report.problems << QStringLiteral("no button section holds the button id %1, which "
                                              "the main window needs")
                                   .arg(quoted(QLatin1String(id)));
}

void CheckPictures(CSkin& skin, SkinReport& report)
{
    // Each lambda loads through the skin's own accessor, so the check exercises the same loading
    // the program does.
    checkFixed(
        "bg.jpg", [&] { skin.Frame(); }, skin, report, "menu background");
    checkFixed(
        "bgarea.jpg", [&] { skin.FrameArea(); }, skin, report, "area background");
    checkFixed(
        "ButtonBackground.gif", [&] { skin.ButtonBackground(); }, skin, report,
        "needed for the skin to be usable");
    checkFixed(
        "ButtonHighlight.gif", [&] { skin.ButtonHighlight(); }, skin, report,
        "needed for the skin to be usable");
    checkFixed(
        "ButtonSelected.gif", [&] { skin.ButtonSelected(); }, skin, report,
        "needed for the skin to be usable");
    checkFixed(
        "DialogPicture.gif", [&] { skin.DialogPicture(); }, skin, report, "message box background");
    checkFixed(
        "WideButton.gif", [&] { skin.WideButton(); }, skin, report, "games' buttons");
    checkFixed(
        "WideButtonPressed.gif", [&] { skin.WideButtonPressed(); }, skin, report, "games' buttons");
    checkFixed(
        "VeryWideButton.gif", [&] { skin.VeryWideButton(); }, skin, report, "games' buttons");
    checkFixed(
        "VeryWideButtonPressed.gif", [&] { skin.VeryWideButtonPressed(); }, skin, report,
        "games' buttons");

    // The pause background is optional, but a file that is there must decode.
    bool pauseFile = false;
    // pauseFile becomes true if any one of the three extensions exists.
    for (const char* extension : {".tif", ".gif", ".jpg"})
        pauseFile = pauseFile || FileExists(skin.Folder() + QStringLiteral("BGPause") +
                                            QLatin1String(extension));
    if (!pauseFile)
        report.notes << QStringLiteral("BGPause (.tif, .gif or .jpg) is absent: the pause "
                                       "screen shows no background");
    else if (skin.Pic(QStringLiteral("BGPause")).isNull()) {
        // The program takes the first of these that exists.
        for (const char* extension : {".tif", ".gif", ".jpg"}) {
            // Only the first existing file, in program order, is reported. The empty description
            // makes decodeFailure rely on the file header alone.
            const QString name = QStringLiteral("BGPause") + QLatin1String(extension);
            if (!FileExists(skin.Folder() + name))
                continue;
            report.problems << QStringLiteral("%1 (pause background) %2")
                                   .arg(name, decodeFailure(QString(), skin.Folder() + name));
            break;
        }
    }

    // Screen frame sets use the same base name for states and animation, always in .tif.
    for (const QString& set : kScreenFrameSets)
        checkFrameSet(skin, set, set, QStringLiteral(".tif"), QStringLiteral("frame set"), report);
    checkFrameSet(skin, QStringLiteral("DefaultGame"), QStringLiteral("DefaultGame"),
                  QStringLiteral(".tif"), QStringLiteral("game buttons without pictures"), report);

    // The frame sets of the plain sections' buttons, by the naming the button sets use.
    for (const SectionInfo& section : ButtonSections(skin)) {
        // Category sections are skipped here; only plain sections' buttons get frame sets checked.
        if (section.category)
            continue;
        bool alpha = false;
        try {
            // A nonzero AlphaBlend selects .tif frames, otherwise .gif. If AlphaBlend does not
            // convert, the whole section is skipped.
            alpha = LeadingNumber(skin.GetSetting(section.name, "AlphaBlend")) != 0;
        } catch (const AppError&) {
            continue; // reported with the settings
        }
        for (int i = 1;; ++i) {
            const QString key = QStringLiteral("Button%1").arg(i);
            const QString value = skin.GetSetting(section.name, key);
            if (value.isEmpty())
                break;
            // The id is the text before the first comma; entries without an id are skipped, since
            // CheckSettings already reports them.
            const QString id = value.section(QLatin1Char(','), 0, 0);
            if (id.isEmpty())
                continue;
            const QString usedBy = QStringLiteral("button %1 of [%2]").arg(id, section.name);
            // With alpha, a button lacking <id>normal.tif falls back to DefaultGame and gets only
            // a note. Without alpha, its missing .gif states are problems.
            if (alpha && !FileExists(skin.Folder() + id + QStringLiteral("normal.tif"))) {
                report.notes << QStringLiteral("%1 has no %2normal.tif and shows the DefaultGame "
                                               "pictures")
                                    .arg(usedBy, id);
                continue;
            }
            checkFrameSet(skin, id, id, alpha ? QStringLiteral(".tif") : QStringLiteral(".gif"),
                          usedBy, report);
        }
    }

    // Every other picture of the folder may be asked for by name (award pictures, games'
    // pictures): each must decode too. Files already named above are not named twice.
    const QDir folder(ResolvePath(skin.Folder()));
    // Files come back sorted by name ignoring case. Pictures that loaded above are loaded again
    // here.
    for (const QString& name : folder.entryList({"*.tif", "*.tiff", "*.gif", "*.jpg", "*.jpeg"},
                                                QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // A file already opening a problem line, such as "DialogPicture.gif (message box
        // background) ...", is not reported a second time.
        const bool named = std::any_of(
            report.problems.cbegin(), report.problems.cend(),
            [&](const QString& problem) { return problem.startsWith(name + QLatin1Char(' ')); });
        if (named)
            continue;
        try {
            // Loads the file directly by path rather than through the skin.
            LoadPictureFile(folder.filePath(name));
        } catch (const AppError& error) {
            report.problems << QStringLiteral("%1 (named picture) %2")
                                   .arg(name, decodeFailure(error, folder.filePath(name)));
        }
    }
}
