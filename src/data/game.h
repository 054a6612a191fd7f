#pragma once

#include "data/keyed_list.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

struct DataContext;
class colCategory;
class colGamePlayed;
class colSound;

// One installed game. Maps table Game (key, stored name, component, general time limit,
// category, order); the folder scan adds what only the game's folder knows: its settings file
// GameSettings.ini, its folder and its reward list.
class CGame {
public:
    explicit CGame(DataContext& ctx);
    ~CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    int Key = 0;
    QString ComponentName; // a movie file name ending ".swf", or a game library's base name
    int Category = 0;
    int Order = 0;
    QString IniFile; // full path of GameSettings.ini; empty when the folder was not found

    // The untranslated name kept in the database; Name() prefers the language's "Name".
    const QString& StoredName() const { return m_storedName; }
    void SetName(const QString& name) { m_storedName = name; }
    QString Name() const;

    // Seconds: the level's own limit for levels 1 to 5 when not 0, else the general limit.
    int TimeLimit(int level) const;
    int GeneralTimeLimit() const { return m_timeLimit; }
    void SetTimeLimit(int seconds) { m_timeLimit = seconds; }

    // Text with a "," gives one entry per part; any other text gives Levels() empty entries.
    void SetRewards(const QString& text);
    const QStringList& RewardList() const { return m_rewards; }
    // The number of completed workouts that unlocks level (an empty entry is 0). A level
    // outside the list throws AppError; RewardIfListed gives nothing instead.
    int Reward(int level) const;
    std::optional<int> RewardIfListed(int level) const;

    bool FlashGame() const;
    QString ID() const; // ComponentName without ".swf" (lower case only)
    QString LangString(const QString& name) const;

    // The game's folder, ending with "/"; setting it also points Sounds() there.
    const QString& path() const { return m_path; }
    void SetPath(const QString& folder);

    int Levels();
    colSound& Sounds();

    // Stores the game; reports "Error saving Game info." and returns false on failure.
    bool Save();

    QString GetSetting(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    void SaveSetting(const QString& section, const QString& key, const QString& value) const;

    // Every player's results of this game at level and mode, best first; maxRecords above 0
    // keeps only that many of the best (an index search instead of reading them all).
    std::unique_ptr<colGamePlayed> BestTimes(int level, int mode, int maxRecords = -1) const;
    // One player's results of this game at level and mode (player 0: every player's), best
    // first, at most maxRecords (all when it is 0 or less).
    std::unique_ptr<colGamePlayed> PlayerBestTimes(int player, int level, int mode,
                                                   int maxRecords) const;

private:
    friend class colGame; // the folder scan fills the caches from the file it has read

    DataContext& m_ctx;
    QString m_storedName;
    int m_timeLimit = 0;
    QStringList m_rewards;
    QString m_path;
    int m_levels = 0;
    mutable std::optional<std::pair<QString, QString>> m_localName; // language, its "Name"
    std::unique_ptr<colSound> m_sounds;
};

// An ordered list of games. The catalogue (Cat 0) is built from the database and the game
// folders under the program folder; a category's list (Cat = its key) holds the catalogue's
// games of that category in catalogue order.
class colGame {
public:
    using Ptr = std::shared_ptr<CGame>;

    // The catalogue, which adds the categories it meets to categories.
    colGame(DataContext& ctx, colCategory& categories);
    // The games of category cat, taken from catalogue.
    colGame(DataContext& ctx, const colGame& catalogue, int cat);

    int Cat = 0;

    // The catalogue: the games known to the database, updated from and completed by the game
    // folders, in order then name. A folder whose settings cannot be read is reported and
    // left out; a database failure is reported and ends the build with what was built.
    void Load();
    // One scan of the game folders (part of Load).
    void LoadUpdates();

    // The game of that key (a number or its decimal text); a key not in the list is an error
    // to the caller.
    Ptr Item(int key) const { return m_list.get(KeyedList<CGame>::KeyText(key)); }
    Ptr Item(const QString& key) const { return m_list.get(key + QLatin1Char('K')); }
    Ptr ByPosition(int position) const { return m_list.at(position); }
    int Count() const { return m_list.count(); }
    auto begin() const { return m_list.begin(); }
    auto end() const { return m_list.end(); }

    // The first game whose ID equals id, case counting; none when there is none.
    Ptr GameByID(const QString& id) const;

private:
    void fillFromDatabase();
    void scanFolder(const QString& entry);

    DataContext& m_ctx;
    colCategory* m_categories = nullptr;
    const colGame* m_catalogue = nullptr;
    KeyedList<CGame> m_list;
    QSet<QString> m_reportedFolders; // folders already reported during this build
};
