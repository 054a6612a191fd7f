/*
 * Loads, stores and looks up game categories: colCategory reads every Category row into a keyed
 * list of shared CCategory objects. Each CCategory reads its translated name from an ini file and
 * builds its game list from a catalogue only on first request. Both write through the database and
 * report failures via the presenter in DataContext.
 */
#include "data/category.h"

#include "app/app_error.h"
#include "app/ini.h"
#include "app/message_presenter.h"
#include "app/paths.h"
#include "app/program_texts.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/game.h"
#include "data/row_reader.h"

namespace {

// A category name comes from a game folder's settings; it may only name a file inside the
// Categories folder.
bool usableAsFileName(const QString& name)
{
    // Rejects an empty name, ".", "..", any slash or backslash, and NUL, so Name + ".ini" stays
    // inside Categories.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

} // namespace

CCategory::CCategory(DataContext& ctx) : m_ctx(ctx) {}

CCategory::~CCategory() = default;

QString CCategory::LocalName()
{
    // An empty translated name is never cached, so it is read again on each call.
    if (!m_localName.isEmpty())
        return m_localName;
    if (!usableAsFileName(Name))
        return Name;
    const QString file =
        ResolvePath(JoinPath(m_ctx.programFolder, QStringLiteral("Categories"), Name + ".ini"));
    // The section is the current language and the default is Name itself, so an untranslated
    // category shows its stored name.
    m_localName = ReadIni(m_ctx.language, QStringLiteral("Name"), Name, file);
    return m_localName;
}

colGame& CCategory::Games(const colGame& catalogue)
{
    if (!m_games) {
        m_games = std::make_unique<colGame>(m_ctx, catalogue, Key);
        m_games->Load();
    }
    return *m_games;
}

QList<GameEntry> CCategory::GameEntries(const colGame& catalogue)
{
    QList<GameEntry> entries;
    for (const colGame::Ptr& game : Games(catalogue))
        entries.append({game->ID(), game->Name()});
    return entries;
}

bool CCategory::Save()
{
    try {
        // Key is replaced by what StoreRecord returns, and left unchanged if it throws.
        Key = m_ctx.db.StoreRecord(QStringLiteral("Category"), QStringLiteral("CategoryKey"), Key,
                                   {{QStringLiteral("CategoryName"), StoredText(Name)}});
        return true;
    } catch (const AppError& error) {
        m_ctx.presenter.ShowError(ProgramText::SaveCategoryFailed, error.description());
        return false;
    }
}

void colCategory::Load()
{
    try {
        // Name order without regard to case ("bonus" before "Core"), then case by case.
        std::optional<QSqlQuery> query = m_ctx.db.QueryRecords(QStringLiteral(
            "select * from Category order by CategoryName collate nocase, CategoryName"));
        // Rows go into a fresh list that is swapped in at the end, so a throw mid-read keeps the
        // old list.
        KeyedList<CCategory> fresh;
        const RowReader row(*query);
        while (query->next()) {
            auto category = std::make_shared<CCategory>(m_ctx);
            category->Key = row.Int("CategoryKey");
            category->Name = row.Text("CategoryName");
            const int key = category->Key;
            fresh.append(key, std::move(category));
        }
        m_list = std::move(fresh);
    } catch (const AppError& error) {
        m_ctx.presenter.ShowError(ProgramText::LoadCategoriesFailed, error.description());
    }
}

colCategory::Ptr colCategory::Add(const QString& name)
{
    auto category = std::make_shared<CCategory>(m_ctx);
    category->Name = name;
    category->Save();
    // A category whose store failed is kept for this run under a key of its own.
    const QString key = category->Key != 0 ? KeyedList<CCategory>::KeyText(category->Key)
                                           : QStringLiteral("0K#%1").arg(m_list.count() + 1);
    m_list.append(key, category);
    return category;
}

colCategory::Ptr colCategory::CategoryByName(const QString& name) const
{
    // A linear scan in list order; the comparison is case-sensitive.
    for (const Ptr& category : m_list) {
        if (category->Name == name)
            return category;
    }
    return nullptr;
}
