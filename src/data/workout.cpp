#include "data/workout.h"

#include "app/app_error.h"
#include "app/message_presenter.h"
#include "app/program_texts.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/game_played.h"
#include "data/row_reader.h"

#include <algorithm>
#include <limits>

CWorkout::CWorkout(DataContext& ctx) : m_ctx(ctx) {}

CWorkout::~CWorkout() = default;

colGamePlayed& CWorkout::GamesPlayed()
{
    if (!m_results) {
        // Kept only once loaded whole: a list cut short by a failed load would show played games
        // as open and complete the workout with part of its points.
        auto results = std::make_unique<colGamePlayed>(m_ctx);
        results->Workout = Key;
        results->Load(-1);
        m_results = std::move(results);
    }
    return *m_results;
}

bool CWorkout::Save()
{
    return m_ctx.db.StoreOrKeep(
               this, weak_from_this().lock(), [this] { store(); },
               [&ctx = m_ctx](const AppError& error) {
                   ctx.presenter.ShowError(ProgramText::SaveWorkoutFailed, error.description());
               }) == Database::Outcome::Stored;
}

void CWorkout::store()
{
    Key = m_ctx.db.StoreRecord(QStringLiteral("Workout"), QStringLiteral("WorkoutKey"), Key,
                               {{QStringLiteral("WorkoutPlayer"), Player},
                                {QStringLiteral("WorkoutPoints"), Points},
                                {QStringLiteral("WorkoutStatus"), Status},
                                {QStringLiteral("WorkoutMode"), Mode},
                                {QStringLiteral("WorkoutTimestamp"), DateToStored(Timestamp)}});
    // Results added from now on belong to the stored workout, and so do results added
    // while it waited to be stored (they are kept after it, and stored naming it).
    if (m_results) {
        m_results->Workout = Key;
        for (const auto& result : *m_results)
            if (result->Workout == 0)
                result->Workout = Key;
    }
}

void CWorkout::Complete()
{
    Status = 1;
    // Points come from what the games reported: a sum beyond 32 bits stops at the nearest
    // 32-bit value instead of wrapping round to the opposite sign.
    qint64 sum = 0;
    for (const colGamePlayed::Ptr& result : GamesPlayed())
        sum += result->Points;
    Points = static_cast<int>(
        std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    Save();
}

colWorkout::Ptr colWorkout::Add()
{
    auto workout = std::make_shared<CWorkout>(m_ctx);
    workout->Player = PlayerKey;
    workout->Status = 0;
    workout->Mode = 0;
    workout->Timestamp = m_ctx.Today();
    workout->Save();
    const QString key = workout->Key != 0 ? KeyedList<CWorkout>::KeyText(workout->Key)
                                          : QStringLiteral("0K#%1").arg(m_list.count() + 1);
    m_list.append(key, workout);
    return workout;
}

void colWorkout::Load()
{
    KeyedList<CWorkout> fresh;
    std::optional<QSqlQuery> query =
        m_ctx.db.QueryRecords(QStringLiteral("select * from Workout where WorkoutPlayer=? "
                                             "order by WorkoutTimestamp, WorkoutKey"),
                              {PlayerKey});
    const RowReader row(*query);
    while (query->next()) {
        auto workout = std::make_shared<CWorkout>(m_ctx);
        workout->Key = row.Int("WorkoutKey");
        workout->Player = row.Int("WorkoutPlayer");
        workout->Timestamp = row.Date("WorkoutTimestamp");
        workout->Status = row.Int("WorkoutStatus");
        workout->Mode = row.IntOr("WorkoutMode", 0);
        workout->Points = row.IntOr("WorkoutPoints", 0);
        const int key = workout->Key;
        fresh.append(key, std::move(workout));
    }
    m_list = std::move(fresh);
}

colWorkout::Ptr colWorkout::Current(int mode) const
{
    for (auto it = m_list.rbegin(); it != m_list.rend(); ++it) {
        if ((*it)->Mode == mode && (*it)->Status == 0)
            return *it;
    }
    return nullptr;
}

colWorkout::Ptr colWorkout::MostRecent(int mode) const
{
    for (auto it = m_list.rbegin(); it != m_list.rend(); ++it) {
        if ((*it)->Mode == mode)
            return *it;
    }
    return nullptr;
}

int colWorkout::NumComplete() const
{
    int count = 0;
    for (const Ptr& workout : m_list)
        count += workout->Status == 1 ? 1 : 0;
    return count;
}
