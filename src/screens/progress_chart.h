#pragma once

#include "skin/frame_set.h"

#include <QDate>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <map>

class AnimButton;
class Backdrop;
class CResource;
class CSkin;
class Clock;
class MessagePresenter;
class MoviePlayer;
class MovieWatchdog;
class colGame;
class cTransPictureBox;
struct Selection;

// The progress screen: the current player's points day by day over a window of 15 days, drawn
// by the chart movie chart/Chart2d.swf (played from chart/Chart2d.qml) of the program folder.
// The screen works out the series and hands them to the movie as named calls:
//
//   setMonths(m)      at start: twelve month abbreviations, January first, joined with "|"
//   setTexts(t)       at start: the empty chart's text, the value axis' title and the daily
//                     test's legend, joined with "|"
//   setStyle(s)       at every SkinUp: "key=value" pairs joined with "|" (colours as #rrggbb:
//                     background, text, grid, series0 to series5; font: the face of the texts)
//   clearSeries, setXaxis(days), addSeries(series)..., refreshChart, setButtons(labels)
//                     at every redraw
//
// setTexts and setStyle are made only when the movie defines them: a chart movie without them
// keeps its own texts and looks.
//
// Days are day numbers, whole days from 1 January 2000. A series holds one entry per day from
// the window's first day up to its last result (a day without a result is "0"); a day with
// several results shows the highest points. A game's chart has the series of levels 1 to 5
// (results at other levels are left out) and the level buttons "Level 1" to "Level 5"; the
// daily test's chart has one series, the points of each completed daily workout, and no
// buttons.
//
// The window keeps its dates when another chart is chosen; back and forward move it by 14 days
// but never beyond the earliest and latest result of the chart shown.
//
// Skin.ini may colour the chart in its section [Chart]: Background, Text, Grid, Daily, Level1
// to Level5 (hexadecimal like every skin colour); Text defaults to [font] Colour.
//
// The main window places the control over its picture area (the game area) and passes the
// result picker's choices to showResults.
class ctlProgress : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWindowDays = 15;
    static constexpr int kStep = 14;
    static constexpr int kSeries = 6;

    // programFolder ends with "/"; language is the string library's code (month names the
    // library lacks come from that language's locale). Loads the movie and sends setMonths and
    // setTexts; the window ends on the clock's today. The watchdog, when given, watches the
    // chart movie.
    ctlProgress(Selection& selection, colGame& games, const CResource& strings, CSkin& skin,
                const Backdrop& backdrop, MessagePresenter& presenter, const Clock& clock,
                const QString& programFolder, const QString& language, QWidget* parent,
                MovieWatchdog* watchdog = nullptr);
    ~ctlProgress() override;

    // Shows the chart of id: "dailytest", or a game's key in decimal.
    void showResults(const QString& id);
    // Takes the skin: the picture area's background, the arrows "ArrowLeft" and "ArrowRight",
    // the title face and colour (title text 307), and the chart's colours.
    void SkinUp();

    // Moves the window back or forward (what the arrows do); nothing when the chart has no
    // result beyond that side of the window.
    void Back();
    void Forward();

    // What the screen shows, for the main window's tests.
    QDate WindowStart() const { return m_start; }
    QDate WindowEnd() const { return m_end; }
    QString SelectionId() const { return m_selection; }
    const std::array<QString, kSeries>& SeriesTexts() const { return m_series; }
    cTransPictureBox* Title() const { return m_title; }
    AnimButton* BackButton() const { return m_back; }
    AnimButton* ForwardButton() const { return m_forward; }
    // The chart movie, loaded on first use.
    MoviePlayer* Movie() { return &movie(); }

    // Whole days from 1 January 2000 to date (31 December 1999 is -1).
    static int DayNumber(const QDate& date);
    // The twelve month abbreviations: texts 3001 to 3012 of the library, each missing one from
    // the locale of language.
    static QStringList MonthNames(const CResource& strings, const QString& language);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    using Days = std::map<QDate, int>; // a series' highest points of each day

    MoviePlayer& movie();
    void redraw();
    void readGame(int key, std::array<Days, kSeries>& days);
    void readDailyTest(std::array<Days, kSeries>& days);
    void note(std::array<Days, kSeries>& days, int series, const QDate& date, int points);
    QString seriesText(const Days& days) const;
    void call(const QString& function, const QStringList& arguments = {});
    void callIfDefined(const QString& function, const QStringList& arguments);
    void showTitle(const QString& caption);
    QString style() const;
    void layoutChildren();

    Selection& m_selectionState;
    colGame& m_games;
    const CResource& m_strings;
    CSkin& m_skin;
    const Backdrop& m_backdrop;
    MessagePresenter& m_presenter;

    cTransPictureBox* m_title;
    AnimButton* m_back;
    AnimButton* m_forward;
    MoviePlayer* m_movie = nullptr; // loaded with the first chart: the first screen shows none
    MovieWatchdog* m_watchdog;
    QString m_programFolder;
    QString m_language;
    FrameSet m_backPictures;
    FrameSet m_forwardPictures;
    QFont m_titleFont;
    QImage m_surface;

    QDate m_start;
    QDate m_end;
    QString m_selection;
    std::array<QString, kSeries> m_series;
    QDate m_earliest;
    QDate m_latest;
};
