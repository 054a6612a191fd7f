#pragma once

#include "app/dates.h"
#include "data/keyed_list.h"

#include <memory>

struct DataContext;
class colGamePlayed;

// One daily workout of a player. Maps table Workout; its results are the GamePlayed rows that
// name it.
class CWorkout : public std::enable_shared_from_this<CWorkout> {
public:
    explicit CWorkout(DataContext& ctx);
    ~CWorkout();
    CWorkout(const CWorkout&) = delete;
    CWorkout& operator=(const CWorkout&) = delete;

    int Key = 0;
    int Player = 0;
    DayCount Timestamp = 0; // the day it was started, 00:00
    int Status = 0;         // 0 open, 1 complete
    int Mode = 0;           // 1 daily test; 0 until set
    int Points = 0;         // the sum of its results' points once complete

    // The workout's results, oldest first: loaded on first use, then kept.
    colGamePlayed& GamesPlayed();

    // Stores the workout; reports "Error saving Workout info." and returns false on failure.
    // While another process holds the database it is kept and stored once the database is free
    // (before its results, which then name it); false then too.
    bool Save();
    // Marks it complete with the sum of its results' points, and stores it.
    void Complete();

private:
    void store();

    DataContext& m_ctx;
    std::unique_ptr<colGamePlayed> m_results;
};

// One player's workouts, oldest first (by day, then key); added ones are appended.
class colWorkout {
public:
    using Ptr = std::shared_ptr<CWorkout>;

    explicit colWorkout(DataContext& ctx) : m_ctx(ctx) {}

    int PlayerKey = 0;

    // A new open workout of today, stored at once and appended.
    Ptr Add();
    // Replaces the list from the database; errors go to the caller.
    void Load();

    Ptr Item(int position) const { return m_list.at(position); }
    Ptr Item(const QString& key) const { return m_list.get(key); }
    int Count() const { return m_list.count(); }
    auto begin() const { return m_list.begin(); }
    auto end() const { return m_list.end(); }

    // The newest open workout of that mode, or none.
    Ptr Current(int mode) const;
    // The newest workout of that mode, open or complete, or none.
    Ptr MostRecent(int mode) const;
    // Complete workouts of any mode.
    int NumComplete() const;

private:
    DataContext& m_ctx;
    KeyedList<CWorkout> m_list;
};
