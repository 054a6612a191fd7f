#include "data/game.h"

#include "app/app_error.h"
#include "app/ini.h"
#include "app/message_presenter.h"
#include "app/paths.h"
#include "app/program_texts.h"
#include "app/regular_file.h"
#include "app/rounding.h"
#include "data/category.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/game_played.h"
#include "data/logging.h"
#include "data/numbers.h"
#include "data/row_reader.h"
#include "sound/sound_collection.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

const QString kConfig = QStringLiteral("config");
// A level count beyond this is taken as this: the per-level data of a game is sized by it.
constexpr int kMostLevels = 1000;

int roundedLeadingNumber(const QString& text)
{
    const double value = LeadingValue(text);
    if (std::fabs(value) >= 2147483647.0)
        return value < 0 ? -kMostLevels : kMostLevels;
    return RoundToInt(value);
}

// The detail of a game folder that is left out: 'Game folder "<folder>": <reason>'.
QString gameFolderDetail(const MessagePresenter& presenter, const QString& entry,
                         const QString& reason)
{
    return FillIn(presenter.Text(ProgramText::GameFolder), u"<folder>", entry) +
           QStringLiteral(": ") + reason;
}

} // namespace

CGame::CGame(DataContext& ctx) : m_ctx(ctx), m_sounds(std::make_unique<colSound>(ctx.soundDevice))
{
    m_sounds->setSoundOn(ctx.soundOn);
}

CGame::~CGame() = default;

QString CGame::Name() const
{
    // The settings file is read once per language: menus ask for every game's name.
    if (!m_localName || m_localName->first != m_ctx.language) {
        const QString local =
            IniFile.isEmpty() ? QString()
                              : ReadIni(m_ctx.language, QStringLiteral("Name"), QString(), IniFile);
        m_localName.emplace(m_ctx.language, local);
    }
    return m_localName->second.isEmpty() ? m_storedName : m_localName->second;
}

int CGame::TimeLimit(int level) const
{
    if (level >= 1 && level <= 5 && !IniFile.isEmpty()) {
        const int own = roundedLeadingNumber(
            ReadIni(kConfig, QStringLiteral("TimeLimit%1").arg(level), QString(), IniFile));
        if (own != 0)
            return own;
    }
    return m_timeLimit;
}

void CGame::SetRewards(const QString& text)
{
    if (text.contains(QLatin1Char(',')))
        m_rewards = text.split(QLatin1Char(','));
    else
        m_rewards = QStringList(Levels(), QString());
}

std::optional<int> CGame::RewardIfListed(int level) const
{
    if (level < 1 || level > m_rewards.size())
        return std::nullopt;
    return roundedLeadingNumber(m_rewards.at(level - 1));
}

int CGame::Reward(int level) const
{
    const std::optional<int> reward = RewardIfListed(level);
    if (!reward)
        throw AppError(9, QStringLiteral("CGame.Reward"), QStringLiteral("Subscript out of range"));
    return *reward;
}

bool CGame::FlashGame() const
{
    return ComponentName.right(4).toLower() == QLatin1String(".swf");
}

QString CGame::ID() const
{
    QString id = ComponentName;
    return id.remove(QStringLiteral(".swf"), Qt::CaseSensitive);
}

QString CGame::LangString(const QString& name) const
{
    if (IniFile.isEmpty())
        return QString();
    QString value = ReadIni(m_ctx.language, name, QString(), IniFile);
    if (value.isEmpty())
        value = ReadIni(QStringLiteral("default"), name, QString(), IniFile);
    return value == QLatin1String("_") ? QString() : value;
}

void CGame::SetPath(const QString& folder)
{
    m_path = folder;
    m_sounds->setPath(folder);
}

colSound& CGame::Sounds()
{
    return *m_sounds;
}

int CGame::Levels()
{
    if (m_levels != 0)
        return m_levels;
    const int levels =
        IniFile.isEmpty()
            ? 0
            : roundedLeadingNumber(ReadIni(kConfig, QStringLiteral("levels"), QString(), IniFile));
    // Fewer than one level means one; the per-level data of a game is sized by this count.
    m_levels = std::clamp(levels, 1, kMostLevels);
    return m_levels;
}

bool CGame::Save()
{
    try {
        Key = m_ctx.db.StoreRecord(QStringLiteral("Game"), QStringLiteral("GameKey"), Key,
                                   {{QStringLiteral("GameName"), StoredText(m_storedName)},
                                    {QStringLiteral("GameComponent"), StoredText(ComponentName)},
                                    {QStringLiteral("GameTimeLimit"), m_timeLimit},
                                    {QStringLiteral("GameCategory"), Category},
                                    {QStringLiteral("GameOrder"), Order}});
        return true;
    } catch (const AppError& error) {
        m_ctx.presenter.ShowError(ProgramText::SaveGameFailed, error.description());
        return false;
    }
}

QString CGame::GetSetting(const QString& section, const QString& key,
                          const QString& defaultValue) const
{
    return ReadIni(section, key, defaultValue, IniFile);
}

void CGame::SaveSetting(const QString& section, const QString& key, const QString& value) const
{
    WriteIni(section, key, IniFile, value);
    m_localName.reset();
}

std::unique_ptr<colGamePlayed> CGame::BestTimes(int level, int mode, int maxRecords) const
{
    return PlayerBestTimes(0, level, mode, maxRecords);
}

std::unique_ptr<colGamePlayed> CGame::PlayerBestTimes(int player, int level, int mode,
                                                      int maxRecords) const
{
    auto results = std::make_unique<colGamePlayed>(m_ctx);
    if (Key < 1)
        return results; // a game never stored has no results (and no key to select them by)
    results->Player = player;
    results->Game = Key;
    results->Level = level;
    results->Mode = mode;
    results->Load(maxRecords);
    return results;
}

colGame::colGame(DataContext& ctx, colCategory& categories) : m_ctx(ctx), m_categories(&categories)
{}

colGame::colGame(DataContext& ctx, const colGame& catalogue, int cat)
    : Cat(cat), m_ctx(ctx), m_catalogue(&catalogue)
{}

colGame::Ptr colGame::GameByID(const QString& id) const
{
    for (const Ptr& game : m_list) {
        if (game->ID() == id)
            return game;
    }
    return nullptr;
}

void colGame::fillFromDatabase()
{
    m_list.clear();
    // Names sort as a reader expects, "apple" before "Banana"; names that differ only in case
    // keep a fixed order.
    std::optional<QSqlQuery> query = m_ctx.db.QueryRecords(
        QStringLiteral("select * from Game order by GameOrder, GameName collate nocase, GameName"));
    const RowReader row(*query);
    while (query->next()) {
        auto game = std::make_shared<CGame>(m_ctx);
        game->Key = row.Int("GameKey");
        game->SetName(row.TextOr("GameName"));
        game->ComponentName = row.TextOr("GameComponent");
        game->SetTimeLimit(row.IntOr("GameTimeLimit", 0));
        game->Category = row.IntOr("GameCategory", 0);
        game->Order = row.IntOr("GameOrder", 0);
        const int key = game->Key;
        m_list.append(key, std::move(game));
    }
}

void colGame::Load()
{
    if (Cat != 0 || !m_categories) {
        m_list.clear();
        if (!m_catalogue)
            return;
        for (const Ptr& game : *m_catalogue) {
            if (game->Category == Cat)
                m_list.append(game->Key, game);
        }
        return;
    }

    m_reportedFolders.clear();
    QString failure;
    try {
        // One transaction for both scans: every start rewrites each game row twice.
        Database::Transaction transaction(m_ctx.db);
        try {
            fillFromDatabase();
            LoadUpdates();
            m_categories->Load();
            fillFromDatabase();
            LoadUpdates();
        } catch (const AppError& error) {
            failure = error.description();
        }
        // What was stored before a failure stays stored.
        transaction.commit();
    } catch (const AppError& error) {
        if (failure.isEmpty())
            failure = error.description();
    }
    if (!failure.isEmpty())
        m_ctx.presenter.ShowError(ProgramText::LoadGamesFailed, failure);
}

void colGame::LoadUpdates()
{
    QDir folder(m_ctx.programFolder);
    const QStringList entries = folder.entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& entry : entries)
        scanFolder(entry);
}

void colGame::scanFolder(const QString& entry)
{
    const QString folder = JoinPath(m_ctx.programFolder, entry) + QLatin1Char('/');
    QString settings = ResolvePath(folder + QStringLiteral("GameSettings.ini"));
    // A folder or a pipe of that name is a game folder gone wrong, reported below.
    if (!QFileInfo::exists(settings))
        return;
    // An installed program keeps the user's copy of the game's settings in the data folder.
    if (!m_ctx.dataFolder.isEmpty()) {
        const QString copy = JoinPath(m_ctx.dataFolder, entry, QStringLiteral("GameSettings.ini"));
        if (FileExists(copy))
            settings = copy;
    }

    // A pipe or device in the file's place would stop or swamp the scan: the folder is left out.
    if (const std::optional<FileRefusal> refusal = CheckRegularFile(settings, FileBound::Ini)) {
        if (!m_reportedFolders.contains(entry)) {
            m_reportedFolders.insert(entry);
            m_ctx.presenter.ShowError(ProgramText::LoadGamesFailed,
                                      gameFolderDetail(m_ctx.presenter, entry, refusal->reason));
        }
        return;
    }

    // Read once for all the keys below (a catalogue scan reads many folders).
    const IniValues ini(settings);
    const auto config = [&ini](const char* key) {
        return ini.value(kConfig, QString::fromLatin1(key));
    };
    const QString component = config("component");
    const QString id = QString(component).remove(QStringLiteral(".swf"), Qt::CaseSensitive);
    const QString name = config("name");
    int timeLimit = 0;
    int order = 0;
    try {
        timeLimit = WholeNumber(config("timelimit"));
        // A game without an order goes last, and the file is given one.
        QString orderText = config("order");
        if (orderText.isEmpty())
            orderText =
                ReadIni(kConfig, QStringLiteral("order"), QStringLiteral("99999"), settings);
        order = WholeNumber(orderText);
    } catch (const AppError& error) {
        // One bad folder must not keep every game after it out of the catalogue.
        if (!m_reportedFolders.contains(entry)) {
            m_reportedFolders.insert(entry);
            m_ctx.presenter.ShowError(
                ProgramText::LoadGamesFailed,
                gameFolderDetail(m_ctx.presenter, entry, error.description()));
            qCWarning(lcData) << "skipped game folder" << entry << error.description();
        }
        return;
    }

    Ptr game = GameByID(id);
    const bool isNew = !game;
    if (isNew)
        game = std::make_shared<CGame>(m_ctx);
    // What the database keeps of the game: stored again only when the folder changed it.
    const auto stored = [](const CGame& g) {
        return std::make_tuple(g.StoredName(), g.ComponentName, g.GeneralTimeLimit(), g.Order,
                               g.Category);
    };
    const auto before = stored(*game);
    game->SetName(name);
    game->IniFile = settings;
    game->m_localName.emplace(m_ctx.language, ini.value(m_ctx.language, QStringLiteral("Name")));
    game->ComponentName = component;
    game->SetTimeLimit(timeLimit);
    game->Order = order;
    game->SetRewards(config("Reward"));
    game->SetPath(folder);

    QString categoryName = config("category");
    if (categoryName.isEmpty())
        categoryName = QStringLiteral("zzz");
    colCategory::Ptr category = m_categories->CategoryByName(categoryName);
    if (!category)
        category = m_categories->Add(categoryName);
    game->Category = category->Key;

    if ((isNew || stored(*game) != before) && !game->Save())
        return;
    if (isNew)
        m_list.append(game->Key, game);
}
