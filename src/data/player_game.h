#pragma once

#include "data/keyed_list.h"

#include <QString>
#include <algorithm>
#include <limits>
#include <memory>

struct DataContext;

// One player's progress in one game. Maps table PlayerGame, whose rows are identified by the
// pair (player, game); there is at most one row per pair.
class CPlayerGame : public std::enable_shared_from_this<CPlayerGame> {
public:
    explicit CPlayerGame(DataContext& ctx) : m_ctx(ctx) {}

    int Player = 0;
    int Game = 0;
    QString GameData; // the game's own data for this player; per-level values split by "|"
    int Awards = 0;
    int MaxLevel = 0; // highest level offered for choosing; 0 means every level
    int UnspentAwards = 0;

    int Level() const { return m_level; }
    void SetLevel(int level) { m_level = level == 0 ? 1 : level; }

    // Awards and UnspentAwards both grow, held within the int range (a stored count may be
    // anything); nothing is stored.
    void AddAward(int awardValue)
    {
        Awards = addHeld(Awards, awardValue);
        UnspentAwards = addHeld(UnspentAwards, awardValue);
    }

    // Stores the record; reports "Error saving PlayerGame info." and returns false on failure.
    // While another process holds the database it is kept and stored once the database is free;
    // false then too.
    bool Save();

private:
    void store();
    static int addHeld(int count, int value)
    {
        return int(std::clamp<qint64>(qint64(count) + value, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
    }

    DataContext& m_ctx;
    int m_level = 1;
};

// One player's progress records, filed under the game key followed by "K".
class colPlayerGame {
public:
    using Ptr = std::shared_ptr<CPlayerGame>;

    explicit colPlayerGame(DataContext& ctx) : m_ctx(ctx) {}

    int Player = 0;

    // Replaces the list from the database; errors go to the caller.
    void Load();
    // The record of game, made and stored at once when the player has none.
    Ptr Item(int game);
    int Count() const { return m_list.count(); }
    auto begin() const { return m_list.begin(); }
    auto end() const { return m_list.end(); }

private:
    DataContext& m_ctx;
    KeyedList<CPlayerGame> m_list;
};
