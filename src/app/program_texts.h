#pragma once

#include <QList>
#include <QString>

class CResource;

// The program's own messages: what it says when something goes wrong, the start-up boxes and
// the help window's texts. Each is a string id of the libraries (content/lang/<code>/
// strings.txt) with its English text built in: that shows while no library is open (early in
// start-up, a library that cannot be read, tests) and for an id the open library lacks, so a
// message is never empty. Captions of the screens are read from the library alone.
//
// Placeholders (<game>, [N] ...) are filled in with FillIn.
namespace ProgramText {
enum Id : int {
    // The help window.
    HelpTitle = 6001,
    HelpTitleOf = 6002, // <title>
    HelpBack = 6003,
    HelpForward = 6004,
    HelpContents = 6005,
    HelpPageNotFound = 6006, // <page>
    HelpFileMissing = 6007,  // <file>
    HelpGoToContents = 6008,
    // Start-up and closing.
    CriticalError = 7001,
    CannotStart = 7002, // <reason>
    ScreenTooSmall = 7003,
    DataFolderFailed = 7004,
    DatabaseFailed = 7005,
    StartFailedAt = 7006, // [N]: the start-up step
    LoadDataFailedAt = 7007,
    CloseFailedAt = 7008,
    NoSoundOutput = 7009,
    // Reading and saving players, games and results.
    SavePlayerFailed = 7010,
    GetPlayerGameFailed = 7011,
    SetPlayerGameFailed = 7012,
    AddPlayerFailed = 7013,
    DeletePlayerFailed = 7014,
    SaveGameFailed = 7015,
    LoadGamesFailed = 7016,
    SaveCategoryFailed = 7017,
    LoadCategoriesFailed = 7018,
    SaveGamePlayedFailed = 7019,
    SavePlayerGameFailed = 7020,
    SaveWorkoutFailed = 7021,
    ChartReadFailed = 7022,
    StartDailyTestFailed = 7023,
    GameFolder = 7024, // <folder>
    // Games and the main window's commands.
    LoadGameFailed = 7030,         // <game>
    ShowInstructionsFailed = 7031, // <game>
    SendMessageFailed = 7032,      // <command>
    GameCallFailed = 7033,         // <command>
    GameFailed = 7034,
    GameHung = 7035,    // <game>
    GameCrashed = 7036, // <game>
    GameProcessEnded = 7037,
    MovieRanTooLong = 7038, // [N]: seconds
    EndGameFailedAt = 7039, // [N]: the step
    GetGameInfoFailed = 7040,
    SaveGameInfoFailed = 7041,
    CommandFailed = 7042,    // <command>
    SkinLacksValue = 7043,   // <skin>, <key>, <section>
    SkinLacksButton = 7044,  // <skin>, <button>
    MovieNotFound = 7045,    // <file>
    MovieDoesNotPlay = 7046, // <file>
    MovieStoppedLoading = 7047,
};
} // namespace ProgramText

// The English text built in for a program text, line breaks as CR LF; empty for other ids.
QString BuiltInText(int id);

// The ids that have a built-in text, in increasing order.
QList<int> BuiltInTextIds();

// The text of id in strings when that is open and has it, else the built-in English text.
QString ProgramTextOf(const CResource* strings, int id);

// text with every placeholder (letter case not counting) replaced by value; an empty
// placeholder changes nothing.
QString FillIn(QString text, QStringView placeholder, const QString& value);
