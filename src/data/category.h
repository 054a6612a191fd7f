#pragma once

#include "data/keyed_list.h"

#include <QList>
#include <QString>
#include <memory>

struct DataContext;
class colGame;

// A game as a skin's category section shows it: the game's ID and its caption.
struct GameEntry {
    QString id;
    QString caption;
};

// A group of games. Maps table Category; its translated name comes from
// Categories/<name>.ini in the program folder.
class CCategory {
public:
    explicit CCategory(DataContext& ctx);
    ~CCategory();
    CCategory(const CCategory&) = delete;
    CCategory& operator=(const CCategory&) = delete;

    int Key = 0;
    QString Name; // exactly as the game folders give it; "zzz" for games that name none

    // The translated name, read once (and written back with Name when the file lacks it).
    QString LocalName();

    // The category's games in catalogue order, taken from catalogue on first use and kept.
    colGame& Games(const colGame& catalogue);
    // The same games as (ID, translated name) pairs.
    QList<GameEntry> GameEntries(const colGame& catalogue);

    // Stores the category; reports "Error saving Category info." and returns false on failure.
    bool Save();

    // The name in the program's language is read again at its next use.
    void LanguageChanged() { m_localName.clear(); }

private:
    DataContext& m_ctx;
    QString m_localName;
    std::unique_ptr<colGame> m_games;
};

// Every category, in name order after a load.
class colCategory {
public:
    using Ptr = std::shared_ptr<CCategory>;

    explicit colCategory(DataContext& ctx) : m_ctx(ctx) {}

    // Replaces the list from the database; a failure is reported as "Error loading
    // categories." and leaves the list as it was.
    void Load();
    // A new category of that name, stored at once and appended.
    Ptr Add(const QString& name);

    Ptr Item(const QString& key) const { return m_list.get(key); }
    int Count() const { return m_list.count(); }
    auto begin() const { return m_list.begin(); }
    auto end() const { return m_list.end(); }

    // The first category whose Name equals name, case counting; none when there is none.
    Ptr CategoryByName(const QString& name) const;

private:
    DataContext& m_ctx;
    KeyedList<CCategory> m_list;
};
