/*
 * Keeps the English texts of the program's messages in a table sorted by id, and chooses between
 * them and an open string library. ProgramTextOf asks the library first and falls back to the
 * table, so an id missing from both gives an empty string. BuiltInText finds rows by binary
 * search, which relies on the ids increasing down the table. FillIn then substitutes placeholders
 * in whichever text was chosen.
 */
#include "app/program_texts.h"

#include "app/resources.h"

#include <algorithm>
#include <iterator>

namespace {

// One row of the table: a string id and its English text as a UTF-16 literal.
struct BuiltIn {
    int id;
    const char16_t* text;
};

// The same texts as content/lang/EN/strings.txt, in the order of their ids (a test compares
// them with the staged English library).
constexpr BuiltIn kTexts[] = {
    {6001, u"Help"},
    {6002, u"Help \u2013 <title>"},
    {6003, u"Back"},
    {6004, u"Forward"},
    {6005, u"Contents"},
    {6006, u"This help page could not be found: <page>"},
    {6007, u"The help file <file> is missing or cannot be read."},
    {6008, u"Go to the contents"},
    {7001, u"Critical Error"},
    {7002, u"The program cannot start: <reason>"},
    {7003,
     u"The game cannot run at this resolution. Please try increasing your screen resolution."},
    {7004, u"Could not prepare your data folder, program exiting."},
    {7005, u"Could not open database, program exiting."},
    {7006, u"Error starting program @[N]"},
    {7007, u"Error loading data @[N]"},
    {7008, u"Error closing @[N]"},
    {7009, u"No sound output was found, sound effects will be disabled.\r\nPlease connect or "
           u"enable a sound device.\r\nYou can check the outputs in your system's sound settings."},
    {7010, u"Error saving player info."},
    {7011, u"Error getting player/game info."},
    {7012, u"Error setting player/game info."},
    {7013, u"Error adding player."},
    {7014, u"Error deleting player."},
    {7015, u"Error saving Game info."},
    {7016, u"Error loading Games."},
    {7017, u"Error saving Category info."},
    {7018, u"Error loading categories."},
    {7019, u"Error saving GamePlayed info."},
    {7020, u"Error saving PlayerGame info."},
    {7021, u"Error saving Workout info."},
    {7022, u"Error reading the results for the chart."},
    {7023, u"Error starting the Daily Test."},
    {7024, u"Game folder \"<folder>\""},
    {7030, u"Error loading game: <game>"},
    {7031, u"Error showing instructions: <game>"},
    {7032, u"Error sending message: <command>"},
    {7033, u"Error in game call: <command>"},
    {7034, u"The game failed."},
    {7035, u"Error: the game <game> stopped responding and was ended."},
    {7036, u"Error: the game <game> stopped unexpectedly and was ended."},
    {7037, u"Its process ended: it may have crashed or run out of memory."},
    {7038, u"Its movie ran for more than [N] seconds without returning."},
    {7039, u"Error ending game@[N]"},
    {7040, u"Error getting game information."},
    {7041, u"Error saving game information."},
    {7042, u"Error carrying out \"<command>\"."},
    {7043, u"The skin \"<skin>\" lacks the value <key> of section [<section>]."},
    {7044, u"The skin \"<skin>\" has no button \"<button>\"."},
    {7045, u"The game's movie <file> was not found."},
    {7046, u"The game's movie <file> could not be played."},
    {7047, u"The game's movie stopped while it was loaded."},
};

} // namespace

QString BuiltInText(int id)
{
    // lower_bound returns the first row whose id is not below id. For 7025, which has no row, it
    // lands on 7030, and the id check below rejects it. A table that is out of order makes lookups
    // miss ids that are present.
    const auto found =
        std::lower_bound(std::begin(kTexts), std::end(kTexts), id,
                         [](const BuiltIn& entry, int key) { return entry.id < key; });
    // An id past the last row, such as 8000, gives the end iterator and so an empty string, like
    // any other unknown id.
    return found != std::end(kTexts) && found->id == id ? QString::fromUtf16(found->text)
                                                        : QString();
}

QList<int> BuiltInTextIds()
{
    QList<int> ids;
    // The ids come out in table order, which is increasing only while the table stays sorted.
    for (const BuiltIn& entry : kTexts)
        ids << entry.id;
    return ids;
}

QString ProgramTextOf(const CResource* strings, int id)
{
    if (strings) {
        // An empty string from the library counts as missing, so an id left blank in a library
        // still shows its English text.
        QString text = strings->GetString(id, 1000);
        if (!text.isEmpty())
            return text;
    }
    // Without a library, or when the library lacks the id, the built-in row decides, and it is
    // empty for ids outside the table.
    return BuiltInText(id);
}

QString FillIn(QString text, QStringView placeholder, const QString& value)
{
    // An empty placeholder returns text unchanged, without handing an empty pattern to replace.
    if (placeholder.isEmpty())
        return text;
    // Every occurrence is replaced regardless of case: FillIn("Error loading game: <GAME>",
    // u"<game>", "Chess") gives "Error loading game: Chess".
    return text.replace(placeholder.toString(), value, Qt::CaseInsensitive);
}
