#pragma once

#include "data/keyed_list.h"

#include <QString>
#include <memory>

struct DataContext;
class colGame;
class colGamePlayed;
class colPlayerGame;
class colWorkout;

// One person who plays. Maps table Player; the player's progress records, workouts and
// results are loaded on first use and kept with the object.
class CPlayer {
public:
    explicit CPlayer(DataContext& ctx);
    ~CPlayer();
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    int Key = 0;
    QString Name;

    colPlayerGame& GameData();
    colWorkout& Workouts();

    // Stores the player; reports "Error saving player info." and returns false on failure.
    bool Save();
    // Removes the player's row (only that row); errors go to the caller.
    void Delete();

    // The data a game keeps for this player: level 0 or less the whole text, otherwise the
    // level's part of the "|"-separated text. Failures are reported; the result is then empty.
    QString GameInfo(int gameKey, int level);
    // Stores value as the whole text (level 0) or as the level's part, the text then holding
    // exactly as many parts as the game in games has levels. Failures are reported and change
    // nothing.
    void SetGameInfo(const colGame& games, int gameKey, int level, const QString& value);

    // The player's results of the last numDays calendar days (0 all days), loaded again when
    // the span changes or forceLoad is set.
    colGamePlayed& GamesPlayed(int numDays, bool forceLoad);
    // Whether the results list last returned by GamesPlayed holds a result of that game (at any
    // level; level is not compared).
    bool AlreadyPlayed(int gameIndex, int level) const;

private:
    DataContext& m_ctx;
    std::unique_ptr<colPlayerGame> m_progress;
    std::unique_ptr<colWorkout> m_workouts;
    std::unique_ptr<colGamePlayed> m_results;
    int m_resultDays = 0;
};

// Every player, in the order the database gives (order of creation).
class colPlayer {
public:
    using Ptr = std::shared_ptr<CPlayer>;

    explicit colPlayer(DataContext& ctx) : m_ctx(ctx) {}

    // Replaces the list from the database; errors go to the caller.
    void Load();
    // A new player named "Player " + (Count + 1), stored at once and appended.
    Ptr Add();

    // The player of that key; a key not in the list is an error to the caller.
    Ptr Item(int key) const { return m_list.get(KeyedList<CPlayer>::KeyText(key)); }
    Ptr Item(const QString& key) const { return m_list.get(key + QLatin1Char('K')); }
    int Count() const { return m_list.count(); }
    auto begin() const { return m_list.begin(); }
    auto end() const { return m_list.end(); }

private:
    DataContext& m_ctx;
    KeyedList<CPlayer> m_list;
};
