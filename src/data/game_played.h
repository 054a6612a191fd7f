#pragma once

#include "app/dates.h"
#include "data/keyed_list.h"

#include <memory>

struct DataContext;
class colGame;

// One recorded game: who played which game, when, how and with what result. Maps table
// GamePlayed; Workout 0 (no workout) is stored as Null.
class CGamePlayed : public std::enable_shared_from_this<CGamePlayed> {
public:
    explicit CGamePlayed(DataContext& ctx) : m_ctx(ctx) {}

    int Key = 0;
    int Player = 0;
    int Game = 0;
    DayCount Timestamp = 0;
    int Score = 0;
    int Points = 0;
    int Time = 0; // seconds left with a time limit, seconds taken without one
    int Mode = 0; // 1 daily workout, 3 practice or reward game
    int Level = 0;
    int Award = 0;
    bool Uploaded = false;
    int Workout = 0;

    // Stores the result; reports "Error saving GamePlayed info." and returns false on failure.
    // While another process holds the database the result is kept and stored once it is free
    // (Database::StoreOrKeep); false then too.
    bool Save();

private:
    void store();
    DataContext& m_ctx;
};

// A list of results chosen by its selection (Workout, or Game/Level/Mode with or without
// Player, or Player over numDays). Results of a workout or a player come oldest first, a
// best-score selection best first (higher score, then shorter time, then older).
class colGamePlayed {
public:
    using Ptr = std::shared_ptr<CGamePlayed>;

    explicit colGamePlayed(DataContext& ctx) : m_ctx(ctx) {}

    int Workout = 0;
    int Player = 0;
    int Game = 0;
    int Level = 0;
    int Mode = 0;
    int numDays = 0; // 0 all dates; n the last n calendar days, today included

    // Replaces the list with the selection's results; maxRecords above 0 limits their number.
    // Errors go to the caller.
    void Load(int maxRecords);

    // A new result of now, tied to this list's Workout, stored at once and appended.
    Ptr Add(int player, int game, int score, int time, int points, int mode, int level, int award);

    // Keeps one best result per game, level and day: adds the first of today, and replaces the
    // values of today's one only when the new points are higher.
    Ptr Update(int player, int game, int score, int time, int points, int mode, int level,
               int award);

    Ptr Item(int position) const { return m_list.at(position); }
    Ptr Item(const QString& key) const { return m_list.get(key); }
    int Count() const { return m_list.count(); }
    auto begin() const { return m_list.begin(); }
    auto end() const { return m_list.end(); }

    Ptr ByGame(int game) const;
    // The newest result of that game and level, when it is later than minTimeStamp.
    Ptr ByGameAndLevel(int game, int level, DayCount minTimeStamp) const;
    // The first result whose game is in category cat; a game missing from games is an error.
    Ptr ByCat(int cat, const colGame& games) const;

private:
    DataContext& m_ctx;
    KeyedList<CGamePlayed> m_list;
};
