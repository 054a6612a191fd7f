/*
 * Charts the current player's points per day over a 15-day window through a chart movie, which
 * movie() loads on first use and which is driven only through call() and callIfDefined().
 * showResults stores the chart id, and redraw rebuilds the whole chart. It reads either a game's
 * results per level or the daily test's workouts into per-day maps through note(). note() also
 * tracks the earliest and latest result of the whole chart, and those bounds decide whether Back
 * and Forward may move the window and whether the arrows are enabled. SkinUp paints the backdrop
 * and arrows onto m_surface, which paintEvent copies, and resends the skin's colours to a movie
 * already loaded.
 */
#include "screens/progress_chart.h"

#include "app/app_error.h"
#include "app/clock.h"
#include "app/dates.h"
#include "app/message_presenter.h"
#include "app/program_texts.h"
#include "app/resources.h"
#include "data/game.h"
#include "data/game_played.h"
#include "data/selection.h"
#include "movie/cflash_call.h"
#include "movie/image_provider.h"
#include "movie/movie_player.h"
#include "screens/backdrop.h"
#include "screens/logging.h"
#include "screens/screen_fonts.h"
#include "skin/anim_button.h"
#include "skin/controls/trans_picture_box.h"
#include "skin/cskin.h"
#include "skin/skin_values.h"

#include <QLocale>
#include <QPainter>

namespace {

// Identifiers of texts in the string library; the month names take twelve consecutive identifiers,
// so January is kFirstMonth and a month m is kFirstMonth + m - 1.
enum Text {
    kLevelWord = 9,
    kTitle = 307,
    kFirstMonth = 3001, // 3001 to 3012: January to December
    kEmptyChart = 3013,
    kValueAxis = 3014,
    kDailyTestName = 4001,
};

// The same id the result picker emits for its daily test entry; any other selection is read as a
// game key.
const QString kDailyTestId = QStringLiteral("dailytest");
const QChar kBar = QLatin1Char('|');

constexpr QSize kTitleSize(449, 47);
constexpr QSize kArrowSize(50, 50);
constexpr QSize kDesignedSize(628, 601);

// Day numbers count from here.
const QDate kDayZero(2000, 1, 1);
// Earliest and latest before a chart's results are read: any result is later, and earlier.
const QDate kNoEarliest(9999, 1, 1);
const QDate kNoLatest(1000, 1, 1);

// Colours a skin may set in [Chart], with the chart's own calm ones where it does not: one
// series colour for the daily test, then one per level.
struct ChartColour {
    const char* key;   // Skin.ini key
    const char* style; // name in the movie's style
    QColor fallback;
};
// The order matters: series0 is the daily test and seriesN is level N, the same indexes redraw
// fills in m_series.
const ChartColour kColours[] = {
    {"Background", "background", QColor(0xff, 0xff, 0xff)},
    {"Grid", "grid", QColor()}, // none: the movie shades the text colour
    {"Daily", "series0", QColor(0x2f, 0x7f, 0xc1)},
    {"Level1", "series1", QColor(0x2f, 0x7f, 0xc1)},
    {"Level2", "series2", QColor(0xe0, 0x7b, 0x39)},
    {"Level3", "series3", QColor(0x3c, 0x9d, 0x5d)},
    {"Level4", "series4", QColor(0xc4, 0x48, 0x6f)},
    {"Level5", "series5", QColor(0x7a, 0x5c, 0xc4)},
};

// A text of the library as one argument of a movie call: line breaks as "\n", no bars.
QString movieText(QString text)
{
    // Bars are turned into spaces because the movie's arguments are lists joined with '|', so a
    // bar inside a text would split it.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(kBar, QLatin1Char(' '));
    return text;
}

} // namespace

ctlProgress::ctlProgress(Selection& selection, colGame& games, const CResource& strings,
                         CSkin& skin, const Backdrop& backdrop, MessagePresenter& presenter,
                         const Clock& clock, const QString& programFolder, const QString& language,
                         QWidget* parent, MovieWatchdog* watchdog)
    : QWidget(parent), m_selectionState(selection), m_games(games), m_strings(strings),
      m_skin(skin), m_backdrop(backdrop), m_presenter(presenter),
      m_title(new cTransPictureBox(this)), m_back(new AnimButton(this)),
      m_forward(new AnimButton(this)), m_watchdog(watchdog), m_programFolder(programFolder),
      m_language(language), m_titleFont(ScreenFont(QStringLiteral("Tahoma"), 20.25, true))
{
    // The title, arrows and later the movie are placed from this designed size until the main
    // window resizes the control.
    resize(kDesignedSize);
    m_title->setGeometry(QRect(QPoint((width() - kTitleSize.width()) / 2, 0), kTitleSize));
    m_title->setFont(m_titleFont);
    m_title->setAlign(1);

    const std::pair<AnimButton*, const char*> arrows[] = {{m_back, "butBack"},
                                                          {m_forward, "butForward"}};
    for (const auto& [button, id] : arrows) {
        button->resize(kArrowSize);
        button->SetButtonID(QLatin1String(id));
        button->SetShowCaption(false);
        button->SetUseAlphaBlend(true);
        // The arrows stay disabled until a redraw finds results outside the window.
        button->SetButtonEnabled(false);
    }
    connect(m_back, &AnimButton::Click, this, &ctlProgress::Back);
    connect(m_forward, &AnimButton::Click, this, &ctlProgress::Forward);

    layoutChildren();

    m_end = clock.now().date();
    // kStep days before today, so the window holds kStep + 1 = 15 days counting both ends.
    m_start = m_end.addDays(-kStep);
}

ctlProgress::~ctlProgress() = default;

MoviePlayer& ctlProgress::movie()
{
    if (m_movie)
        return *m_movie;
    // m_movie is set before the calls below: each call goes through movie() again and must find
    // the player already made rather than make another.
    m_movie = new MoviePlayer(this, m_watchdog);
    // The chart is drawn over the screen's background: the movie's own surface is clear.
    m_movie->setAttribute(Qt::WA_AlwaysStackOnTop);
    m_movie->setClearColor(Qt::transparent);
    InstallMoviePictures(*m_movie->engine(), &m_skin, m_programFolder);
    m_movie->setMovie(m_programFolder + QStringLiteral("chart/Chart2d.swf"));
    m_movie->hide(); // shown with the first chart
    layoutChildren();

    // A movie that failed to load receives none of these; call() logs and drops each one.
    call(QStringLiteral("setMonths"), {MonthNames(m_strings, m_language).join(kBar)});
    callIfDefined(QStringLiteral("setTexts"),
                  {QStringList{movieText(m_strings.GetString(kEmptyChart)),
                               movieText(m_strings.GetString(kValueAxis)),
                               movieText(m_strings.GetString(kDailyTestName))}
                       .join(kBar)});
    callIfDefined(QStringLiteral("setStyle"), {style()});
    return *m_movie;
}

int ctlProgress::DayNumber(const QDate& date)
{
    // Negative for dates before day zero; ten days after it gives 10.
    return static_cast<int>(kDayZero.daysTo(date));
}

QStringList ctlProgress::MonthNames(const CResource& strings, const QString& language)
{
    // An unknown or empty code yields the C locale, which is taken to mean no language was named.
    QLocale locale(language.trimmed().toLower());
    if (locale.language() == QLocale::C)
        locale = QLocale(); // a code that names no language: the user's own
    QStringList names;
    for (int month = 1; month <= 12; ++month) {
        const QString name = strings.GetString(kFirstMonth + month - 1);
        // A month name from the library wins over the locale's, and only the library's text needs
        // the bar cleaning.
        names << (name.isEmpty() ? locale.monthName(month, QLocale::ShortFormat) : movieText(name));
    }
    return names;
}

void ctlProgress::showResults(const QString& id)
{
    m_selection = id;
    redraw();
}

void ctlProgress::Back()
{
    // Nothing happens until a chart is shown or while no result lies before the window; before any
    // result is read m_earliest is far in the future, so the test fails.
    if (m_selection.isEmpty() || !(m_earliest < m_start))
        return;
    // The window keeps its length and stops at the earliest result: with a window of day 100 to
    // 114 and the earliest result on day 90, start becomes max(86, 90) = 90 and end 104.
    m_start = std::max(m_start.addDays(-kStep), m_earliest);
    m_end = m_start.addDays(kStep);
    redraw();
}

void ctlProgress::Forward()
{
    if (m_selection.isEmpty() || !(m_latest > m_end))
        return;
    // Mirrors Back: from day 100 to 114 with the latest result on day 120, end becomes min(128,
    // 120) = 120 and start 106.
    m_end = std::min(m_end.addDays(kStep), m_latest);
    m_start = m_end.addDays(-kStep);
    redraw();
}

void ctlProgress::redraw()
{
    if (m_selection.isEmpty())
        return;
    // The movie's series and the copies kept for SeriesTexts are emptied together, so a series the
    // new chart leaves unused does not keep the old chart's text.
    call(QStringLiteral("clearSeries"));
    for (QString& series : m_series)
        series.clear();

    QStringList days;
    // The x axis always lists every day of the window as day numbers, even days without results.
    for (QDate day = m_start; day <= m_end; day = day.addDays(1))
        days << QString::number(DayNumber(day));
    call(QStringLiteral("setXaxis"), {days.join(kBar)});

    // The bounds are reset to sentinels so only this chart's results set them; with no result at
    // all both arrows end up disabled.
    m_earliest = kNoEarliest;
    m_latest = kNoLatest;
    // One map per series, indexed like m_series: 0 for the daily test, 1 to 5 for levels.
    std::array<Days, kSeries> results;
    const bool daily = m_selection == kDailyTestId;
    try {
        if (daily)
            readDailyTest(results);
        else
            readGame(m_selection.toInt(), results);
    } catch (const AppError& error) {
        // What was read so far is charted; the arrows keep to it.
        m_presenter.ShowError(ProgramText::ChartReadFailed, error.description(), this);
    }

    QStringList labels;
    if (daily) {
        // A daily-test chart sends a single series and an empty label list, so setButtons gets an
        // empty string.
        m_series[0] = seriesText(results[0]);
        call(QStringLiteral("addSeries"), {m_series[0]});
    } else {
        // Every level from 1 to 5 is sent, even an empty one, so the movie's series keep their
        // level order.
        for (int level = 1; level < kSeries; ++level) {
            m_series[size_t(level)] = seriesText(results[size_t(level)]);
            call(QStringLiteral("addSeries"), {m_series[size_t(level)]});
            labels << m_strings.GetString(kLevelWord) + QLatin1Char(' ') + QString::number(level);
        }
    }
    call(QStringLiteral("refreshChart"));
    call(QStringLiteral("setButtons"), {labels.join(kBar)});

    // The first redraw is what first shows the movie, which movie() keeps hidden.
    movie().show();
    // Enabled exactly when Back or Forward would move the window.
    m_back->SetButtonEnabled(m_earliest < m_start);
    m_forward->SetButtonEnabled(m_latest > m_end);
}

void ctlProgress::readGame(int key, std::array<Days, kSeries>& days)
{
    // The title is set before the player check, so a game's name shows even without a current
    // player.
    const colGame::Ptr game = m_games.Item(key);
    showTitle(game->Name());
    const colPlayer::Ptr player = m_selectionState.CurrentPlayer();
    if (!player)
        return;
    // Read afresh: the game just played is among them.
    for (const colGamePlayed::Ptr& result : player->GamesPlayed(0, true)) {
        // Results of other games or at levels outside 1 to 5 are skipped; a result out of the
        // window still widens the earliest and latest bounds through note().
        if (result->Game != game->Key || result->Level < 1 || result->Level >= kSeries)
            continue;
        note(days, result->Level, FromDayCount(result->Timestamp).date(), result->Points);
    }
}

void ctlProgress::readDailyTest(std::array<Days, kSeries>& days)
{
    showTitle(m_strings.GetString(kDailyTestName));
    const colPlayer::Ptr player = m_selectionState.CurrentPlayer();
    if (!player)
        return;
    for (const colWorkout::Ptr& workout : player->Workouts()) {
        // Only workouts whose Status and Mode are both 1 count for the daily test chart.
        if (workout->Status == 1 && workout->Mode == 1)
            note(days, 0, FromDayCount(workout->Timestamp).date(), workout->Points);
    }
}

void ctlProgress::note(std::array<Days, kSeries>& days, int series, const QDate& date, int points)
{
    if (!date.isValid())
        return;
    // Only results inside the window are stored, but every valid date below moves the bounds.
    if (m_start <= date && date <= m_end) {
        Days& values = days[size_t(series)];
        // try_emplace stores the first result of a day; a later one on the same day replaces it
        // only if higher, so 40 then 55 then 30 leaves 55.
        const auto [day, added] = values.try_emplace(date, points);
        if (!added && points > day->second)
            day->second = points;
    }
    if (date < m_earliest)
        m_earliest = date;
    if (date > m_latest)
        m_latest = date;
}

QString ctlProgress::seriesText(const Days& days) const
{
    // An empty series is sent as an empty string.
    if (days.empty())
        return {};
    QStringList entries;
    // The map is sorted by date, so its last key is the latest stored day; entries stop there
    // rather than at the window's end.
    const QDate last = days.rbegin()->first;
    // With the window starting on day 100 and results of 5 on day 102 and 7 on day 104, the text
    // is "0|0|5|0|7".
    for (QDate day = m_start; day <= last; day = day.addDays(1)) {
        const auto value = days.find(day);
        entries << (value == days.end() ? QStringLiteral("0") : QString::number(value->second));
    }
    return entries.join(kBar);
}

void ctlProgress::call(const QString& function, const QStringList& arguments)
{
    // A chart movie that is missing or broken was reported to the log when it was loaded; the
    // screen then shows no chart rather than an error for each call.
    MoviePlayer& player = movie();
    // Calling movie() here also loads the movie on the first call.
    if (!player.isLoaded()) {
        qCDebug(lcScreens) << "progress chart: no movie for" << function;
        return;
    }
    CFlashCall request(m_presenter);
    request.create(function);
    // Every argument goes to the movie typed as a string, numbers included.
    for (const QString& argument : arguments)
        request.addArgument(argument, QStringLiteral("string"));
    request.callFunction(player);
}

// The program's own calls (texts and looks) are extras a chart movie may lack: it then keeps
// its own texts and colours.
void ctlProgress::callIfDefined(const QString& function, const QStringList& arguments)
{
    // When the movie did not load, the check is skipped and call() logs and returns instead.
    if (movie().isLoaded() && !movie().HasFunction(function)) {
        qCDebug(lcScreens) << "progress chart: the movie has no" << function;
        return;
    }
    call(function, arguments);
}

void ctlProgress::showTitle(const QString& caption)
{
    // The title font shrinks, down to no less than 12 points in pixels, so the caption fits the
    // title's width.
    m_title->setFont(FittedFont(m_titleFont, caption, m_title->width(), PixelsOfPoints(12)));
    m_title->setCaption(caption);
}

void ctlProgress::SkinUp()
{
    try {
        // The surface is rebuilt at the control's current size on each SkinUp; paintEvent draws
        // nothing until the first one.
        m_surface = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        m_surface.fill(Qt::white);
        {
            QPainter painter(&m_surface);
            painter.drawImage(0, 0, m_backdrop.DrawBackground(true));
        }
        LoadFrameSet(m_backPictures, m_skin.Folder(), QStringLiteral("ArrowLeft"),
                     &m_skin.Pictures());
        LoadFrameSet(m_forwardPictures, m_skin.Folder(), QStringLiteral("ArrowRight"),
                     &m_skin.Pictures());

        SetScreenFace(m_titleFont, m_skin.TitleFontName());
        m_title->setForecolor(ColourFromNumber(m_skin.FontColour()));
        showTitle(m_strings.GetString(kTitle));

        m_back->SetPics(m_backPictures);
        m_forward->SetPics(m_forwardPictures);
        for (AnimButton* button : {m_back, m_forward}) {
            button->GetBackground(m_surface);
            button->Draw();
        }
        // Style errors inside the movie call do not stop the rest of SkinUp.
        if (m_movie) // else it takes the style when it is loaded
            callIfDefined(QStringLiteral("setStyle"), {style()});
    } catch (const AppError& error) {
        m_presenter.Ask(error.description(), MsgBoxOption::OkOnly, this);
    }
    update();
}

QString ctlProgress::style() const
{
    QStringList pairs;
    const auto colourText = [](const QColor& colour) {
        return colour.isValid() ? colour.name(QColor::HexRgb) : QString();
    };
    // Each colour starts from its fallback and is replaced by the skin's [Chart] value only when
    // that parses; a bad value is logged and the fallback stays.
    for (const ChartColour& entry : kColours) {
        QColor colour = entry.fallback;
        const QString value =
            m_skin.GetSetting(QStringLiteral("Chart"), QLatin1String(entry.key)).trimmed();
        if (!value.isEmpty()) {
            try {
                colour = ColourFromNumber(RequiredSkinColour(value));
            } catch (const AppError&) {
                qCWarning(lcScreens)
                    << "progress chart: [Chart]" << entry.key << "is no colour:" << value;
            }
        }
        // An invalid colour, as Grid's fallback, gives an empty value such as "grid=", leaving the
        // choice to the movie.
        pairs << QLatin1String(entry.style) + QLatin1Char('=') + colourText(colour);
    }
    // The text colour defaults to the skin's font colour instead of a fixed fallback.
    QColor text = ColourFromNumber(m_skin.FontColour());
    const QString textValue = m_skin.GetSetting(QStringLiteral("Chart"), QStringLiteral("Text"));
    if (!textValue.trimmed().isEmpty()) {
        try {
            text = ColourFromNumber(RequiredSkinColour(textValue));
        } catch (const AppError&) {
            qCWarning(lcScreens) << "progress chart: [Chart] Text is no colour:" << textValue;
        }
    }
    pairs << QStringLiteral("text=") + colourText(text);
    QFont face;
    SetScreenFace(face, m_skin.TitleFontName());
    pairs << QStringLiteral("font=") + movieText(face.family());
    // Gives for example "background=#ffffff|grid=|series0=#2f7fc1|...|text=#rrggbb|font=Face".
    return pairs.join(kBar);
}

void ctlProgress::resizeEvent(QResizeEvent*)
{
    layoutChildren();
}

void ctlProgress::layoutChildren()
{
    m_title->move((width() - m_title->width()) / 2, m_title->y());
    // The movie fills the area under the title; its height is clamped at 0 when the control is
    // shorter than the title.
    if (m_movie)
        m_movie->setGeometry(0, m_title->height(), width(),
                             std::max(0, height() - m_title->height()));
    m_back->move(0, 0);
    m_forward->move(width() - m_forward->width(), 0);
    // The arrows are raised so they stay above siblings made later, such as the movie.
    m_back->raise();
    m_forward->raise();
}

void ctlProgress::paintEvent(QPaintEvent*)
{
    // Before the first SkinUp there is no surface and the control paints nothing.
    if (m_surface.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}
