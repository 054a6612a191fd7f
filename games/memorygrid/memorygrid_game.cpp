/*
 * The game's widget: the host drives it through Message, whose "start" sets the level's rules and
 * begins the first of memorygrid::kRounds rounds at once. A single-shot timer carries the play:
 * step lights the sequence's cells one at a time, then switches to Input; choose checks each
 * answer against expectedCell and calls endRound on a miss or on the last right cell; after the
 * feedback pause the next step begins another round or calls finish. paintEvent draws everything
 * from the shared state (phase, sequence, m_shown/m_lit, m_entered, cursor, flash and hint cells),
 * so state changes are followed by update(). While paused, step, choose, key and arrow all return
 * early.
 */
#include "memorygrid_game.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <exception>
#include <trellis/framework.h>

namespace {

// The default skin's colours, so that the game sits on the program's cards.
const QColor kCardTop{0xfb, 0xfd, 0xff};
const QColor kCardBottom{0xe4, 0xef, 0xfb};
const QColor kCardBorder{0xa9, 0xcb, 0xec};
const QColor kStripe{0xd9, 0xe9, 0xfa};
const QColor kInk{0x1e, 0x2d, 0x5a};
const QColor kSoftInk{0x5d, 0x6c, 0x84};
const QColor kSun{0xff, 0xd8, 0x6b};
const QColor kGlow{0xff, 0xe0, 0x70};
const QColor kAmber{0xef, 0x9a, 0x2c};
const QColor kGreen{0x23, 0x94, 0x4e};
const QColor kLightGreen{0x74, 0xdd, 0x8c};
const QColor kCoral{0xd7, 0x3f, 0x4a};
const QColor kLightCoral{0xff, 0x94, 0x88};
const QColor kIndigo{0x3a, 0x3c, 0xb8};
const QColor kBlue{0x1f, 0x5f, 0xc4};

// Character codes of "keypress" (Enter, main or keypad, is 13).
constexpr int kKeySpace = ' ';
constexpr int kKey1 = '1';
constexpr int kKey9 = '9';
constexpr int kKeyEnter = 13;

// The size never drops below 10 pixels; for example a request of 8.4 gives 10.
QFont boldFont(const QWidget& widget, qreal pixels)
{
    QFont font = widget.font();
    font.setPixelSize(qMax(10, qRound(pixels)));
    font.setBold(true);
    return font;
}

// The bold font of at most pixels, made smaller (down to 10 pixels) until text, wrapped at
// word boundaries, fits room.
QFont fittedFont(const QWidget& widget, qreal pixels, const QRectF& room, const QString& text)
{
    // The loop shrinks one pixel at a time and stops at 10 pixels even if the text still does not
    // fit. For example, starting at 20 for text that needs 16, it measures 20, 19, 18, 17 and
    // keeps 16.
    QFont font = boldFont(widget, pixels);
    while (font.pixelSize() > 10) {
        const QRectF needed =
            QFontMetricsF(font).boundingRect(room, Qt::AlignHCenter | Qt::TextWordWrap, text);
        if (needed.width() <= room.width() && needed.height() <= room.height())
            break;
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

// The game's texts: the key of each in the language sections of GameSettings.ini ("getstring")
// and the English text used when the settings have none.
const PluginGameBase::Text kTexts[] = {
    {"Title", "Memory Grid"},
    {"Start", "Start"},
    {"Level", "Level %1"},
    {"Round", "Round %1 of %2"},
    {"Points", "Points %1"},
    {"Watch", "Watch closely..."},
    {"YourTurn", "Your turn: repeat it"},
    {"YourTurnReversed", "Your turn: repeat it backwards"},
    {"WellDone", "Well done!  +%1"},
    {"NotQuite", "Not quite - the right cell is marked"},
    {"Finished", "Finished: %1 points"},
    {"Grid", "%1 x %1 grid"},
    {"IntroForward", "Cells light up one by one. Repeat them in the same order."},
    {"IntroReversed", "Cells light up one by one. Repeat them in REVERSE order: the last one "
                      "first."},
    {"KeysSmall", "Click the cells or press 1 to 9."},
    {"KeysLarge", "Click the cells, or move with the arrow keys and press Space."},
    {"Paused", "Paused"},
    {"WellPlayed", "Well played!"},
    {"Scored", "You scored %1 points."},
};

} // namespace

// Seeding from std::random_device gives each game its own sequences.
MemoryGridGame::MemoryGridGame(QWidget* parent) : QWidget(parent), m_random(std::random_device{}())
{
    // paintEvent covers every pixel with the cached backdrop before drawing, so Qt need not clear
    // the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Single-shot, because each stage arms the timer again with its own duration.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &MemoryGridGame::step);
}

// Only "score" returns a value; every other command returns an empty QVariant. The second info
// argument is not used.
QVariant MemoryGridGame::Message(const QString& cmd, const QVariant& info1, const QVariant&)
{
    if (cmd == QLatin1String("start")) {
        start(info1.toInt());
    } else if (cmd == QLatin1String("keypress")) {
        key(info1.toInt());
    } else if (cmd == QLatin1String("keydown")) {
        arrow(info1.toString());
    } else if (cmd == QLatin1String("pause")) {
        // The guard makes a repeated "pause" harmless.
        if (!m_paused) {
            m_paused = true;
            m_timer.stop();
            update();
        }
    } else if (cmd == QLatin1String("unpause")) {
        if (m_paused) {
            m_paused = false;
            // Only Showing and Feedback run on the timer; Input waits for the player. Resuming
            // waits a fresh 400 ms, scaled by the tempo, instead of the time left when paused.
            if (m_phase == Phase::Showing || m_phase == Phase::Feedback)
                m_timer.start(ms(400));
            update();
        }
    } else if (cmd == QLatin1String("score")) {
        return m_points;
    } else if (cmd == QLatin1String("timeup") || cmd == QLatin1String("gameover") ||
               cmd == QLatin1String("unload")) {
        m_timer.stop();
        // A game never started stays in Waiting, so the end cover is not drawn over an empty
        // board.
        if (m_phase != Phase::Waiting)
            m_phase = Phase::Finished;
        update();
    }
    return {};
}

void MemoryGridGame::start(int level)
{
    // Out-of-range levels are clamped to 1..kLevels.
    m_level = qBound(1, level, memorygrid::kLevels);
    m_rules = memorygrid::RulesFor(m_level);
    m_length = m_rules.firstLength;
    m_round = 0;
    m_points = 0;
    // Puts the cursor in the middle of the grid: side 3 gives cell 4, the centre. Side 4 gives
    // cell 8, row 2, column 0.
    m_cursor = (m_rules.side * m_rules.side) / 2;
    // The test hook, off in normal play: [test] solver=1 announces the right moves, tempo=N
    // plays at N percent of the normal durations.
    const auto testSetting = [this](const char* key) {
        return call(QStringLiteral("getsetting"), QStringLiteral("test"), QLatin1String(key))
            .toString()
            .trimmed();
    };
    m_solver = testSetting("solver") == QLatin1String("1");
    const int tempo = testSetting("tempo").toInt();
    // Values outside 1..99, including a missing setting (which toInt reads as 0), mean normal
    // speed. With tempo=50, ms(700) is 350.
    m_tempo = tempo > 0 && tempo < 100 ? tempo : 100;
    // Loaded before anything is drawn, since paintEvent fetches its texts through say.
    loadTexts(kTexts);
    // Play begins with the first round: the clock runs from "start", so no card holds it up.
    call(QStringLiteral("progress"), 0);
    beginRound();
}

void MemoryGridGame::beginRound()
{
    // Draws a new sequence of the current length over the grid's cells. The per-round counters
    // below are reset so that paint and input start clean.
    m_sequence = memorygrid::MakeSequence(m_random, m_rules.side * m_rules.side, m_length);
    m_shown = 0;
    m_lit = false;
    m_entered = 0;
    m_flashCell = -1;
    m_hintCell = -1;
    m_phase = Phase::Showing;
    m_timer.start(ms(700));
    update();
}

// The timer's step: the next light of the sequence, or the next round after the feedback.
void MemoryGridGame::step()
{
    if (m_paused)
        return;
    // Showing alternates between lit and dark. A lit cell goes dark, m_shown advances and the gap
    // follows. A dark pause lights the next cell for litMs with its row's note: side 4, cell 9 is
    // row 2, so it plays "note3". Once every cell is shown, the phase becomes Input, with no timer
    // armed.
    if (m_phase == Phase::Showing) {
        if (m_lit) {
            m_lit = false;
            ++m_shown;
            m_timer.start(ms(m_rules.gapMs));
        } else if (m_shown < m_sequence.size()) {
            m_lit = true;
            const int cell = m_sequence.at(m_shown);
            call(QStringLiteral("playsound"),
                 QStringLiteral("note%1").arg(cell / m_rules.side + 1));
            m_timer.start(ms(m_rules.litMs));
        } else {
            m_phase = Phase::Input;
            announceMove();
        }
    } else if (m_phase == Phase::Feedback) {
        // After the last round the game finishes instead of drawing another sequence.
        if (m_round >= memorygrid::kRounds)
            return finish(); // nothing of the game is touched after this
        beginRound();
        return;
    }
    update();
}

// Returns -1 once the whole sequence is entered. When reversed, the sequence [5, 2, 7] expects 7,
// then 2, then 5.
int MemoryGridGame::expectedCell() const
{
    if (m_entered >= m_sequence.size())
        return -1;
    return m_rules.reversed ? m_sequence.at(m_sequence.size() - 1 - m_entered)
                            : m_sequence.at(m_entered);
}

void MemoryGridGame::choose(int cell)
{
    // Also drops clicks in a margin or gap, for which cellAt gives -1.
    if (m_phase != Phase::Input || m_paused || cell < 0 || cell >= m_rules.side * m_rules.side)
        return;
    m_cursor = cell;
    const int expected = expectedCell();
    m_flashCell = cell;
    // A wrong cell ends the round at once, marking the cell that was wanted.
    if (cell != expected) {
        m_flashGood = false;
        m_hintCell = expected;
        endRound(false);
        return;
    }
    m_flashGood = true;
    ++m_entered;
    // The last right cell plays no note, because endRound plays "good" instead.
    if (m_entered == m_sequence.size()) {
        endRound(true);
        return;
    }
    call(QStringLiteral("playsound"), QStringLiteral("note%1").arg(cell / m_rules.side + 1));
    announceMove();
    update();
}

void MemoryGridGame::endRound(bool completed)
{
    m_lastCompleted = completed;
    // Points depend on how far the player got, even on a miss.
    m_roundPoints = memorygrid::RoundPoints(m_sequence.size(), m_entered, completed);
    m_points += m_roundPoints;
    ++m_round;
    m_length = memorygrid::NextLength(m_rules, m_length, completed);
    call(QStringLiteral("playsound"), completed ? QStringLiteral("good") : QStringLiteral("miss"));
    // Integer percentage of rounds done: 3 of 8 rounds gives 37.
    call(QStringLiteral("progress"), m_round * 100 / memorygrid::kRounds);
    m_phase = Phase::Feedback;
    // The feedback lasts longer after a miss (1900 ms against 1200), so the hint can be seen. It
    // is scaled by the tempo like every other duration.
    m_timer.start(ms(completed ? 1200 : 1900));
    update();
}

void MemoryGridGame::finish()
{
    // State and repaint come before the calls, because the host may remove this game inside
    // "gameover".
    m_phase = Phase::Finished;
    update();
    call(QStringLiteral("playsound"), QStringLiteral("done"));
    // The host may remove this game inside the call: nothing of it is touched after.
    call(QStringLiteral("gameover"));
}

// A "keypress": Space or Enter starts and picks the cell under the cursor, 1 to 9 pick a cell of
// the small grid.
void MemoryGridGame::key(int code)
{
    if (m_paused)
        return;
    const bool confirm = code == kKeySpace || code == kKeyEnter;
    if (m_phase == Phase::Intro) {
        if (confirm)
            beginRound();
        return;
    }
    if (m_phase != Phase::Input)
        return;
    // The digit keys work only on the 3 x 3 grid: '1' is cell 0 and '5' is cell 4, the centre.
    if (m_rules.side == 3 && code >= kKey1 && code <= kKey9)
        return choose(code - kKey1);
    if (confirm)
        choose(m_cursor);
}

// A "keydown": the arrows move the cursor; other keys without a character do nothing.
void MemoryGridGame::arrow(const QString& name)
{
    if (m_paused || m_phase != Phase::Input)
        return;
    const int side = m_rules.side;
    int row = m_cursor / side;
    int column = m_cursor % side;
    // The cursor stops at the edges: on side 4, Right from cell 7 (row 1, column 3) leaves it at
    // 7. Names other than the four arrows return without announcing or repainting.
    if (name == QLatin1String("Left"))
        column = qMax(0, column - 1);
    else if (name == QLatin1String("Right"))
        column = qMin(side - 1, column + 1);
    else if (name == QLatin1String("Up"))
        row = qMax(0, row - 1);
    else if (name == QLatin1String("Down"))
        row = qMin(side - 1, row + 1);
    else
        return;
    m_cursor = row * side + column;
    announceMove();
    update();
}

// The test hook (setting [test] solver=1): the next key of the right play, as a line
// "solver memorygrid: press <key>" (key names as xdotool spells them) in the host's debug list
// and on the program's output.
void MemoryGridGame::announceMove()
{
    if (!m_solver)
        return;
    QString key;
    // On the 3 x 3 grid it names the digit. On larger grids it fixes the column first, then the
    // row, then presses space. Each arrow announces again, so one key is printed per step. For
    // example, side 5 with the cursor at 12 and the target at 3 gives Right, then Up twice, then
    // space.
    if (m_phase == Phase::Input && expectedCell() >= 0) {
        const int side = m_rules.side;
        const int target = expectedCell();
        if (side == 3)
            key = QString::number(target + 1);
        else if (m_cursor % side != target % side)
            key =
                m_cursor % side < target % side ? QStringLiteral("Right") : QStringLiteral("Left");
        else if (m_cursor / side != target / side)
            key = m_cursor / side < target / side ? QStringLiteral("Down") : QStringLiteral("Up");
        else
            key = QStringLiteral("space");
    } else {
        return;
    }
    const QString line = QStringLiteral("solver memorygrid: press ") + key;
    call(QStringLiteral("debug"), line);
    qInfo("%s", qPrintable(line));
}

QRectF MemoryGridGame::boardRect() const
{
    // A square from 20% to 90% of the height, no wider than the width less 80, centred
    // horizontally. At 800 x 600 it is 420 wide at left 190, top 120.
    const qreal top = height() * 0.2;
    const qreal bottom = height() * 0.9;
    const qreal size = qMin(bottom - top, width() - 80.0);
    return QRectF((width() - size) / 2, top, size, size);
}

QRectF MemoryGridGame::cellRect(int cell) const
{
    const QRectF board = boardRect();
    const int side = m_rules.side;
    // On a 420-wide board of side 3, the margin is 18.9, the gap 14.7 and each cell (420 - 37.8 -
    // 29.4) / 3 = 117.6.
    const qreal margin = board.width() * 0.045;
    const qreal gap = board.width() * (side >= 5 ? 0.025 : 0.035);
    const qreal size = (board.width() - 2 * margin - (side - 1) * gap) / side;
    return QRectF(board.left() + margin + (cell % side) * (size + gap),
                  board.top() + margin + (cell / side) * (size + gap), size, size);
}

int MemoryGridGame::cellAt(QPointF point) const
{
    // A linear search is enough for at most side * side cells. Points in margins or gaps give -1.
    for (int cell = 0; cell < m_rules.side * m_rules.side; ++cell)
        if (cellRect(cell).contains(point))
            return cell;
    return -1;
}

void MemoryGridGame::mousePressEvent(QMouseEvent* event)
{
    // Other buttons go to QWidget, which leaves them to the parent.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    choose(cellAt(event->position()));
}

void MemoryGridGame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The host's own background around the card's rounded corners (fetched once for each
    // size), then the card the game sits on.
    if (m_backdrop.size() != size()) {
        m_backdrop = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        m_backdrop.fill(kCardBottom);
        QPainter backdrop(&m_backdrop);
        if (CogwellFramework* framework = host()) {
            try {
                framework->DrawBackground(backdrop, true);
            } catch (const std::exception&) {
            }
        }
    }
    p.drawImage(0, 0, m_backdrop);
    QLinearGradient card(0, 0, 0, height());
    card.setColorAt(0, kCardTop);
    card.setColorAt(1, kCardBottom);
    p.setPen(QPen(kCardBorder, 2));
    p.setBrush(card);
    p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 22, 22);

    // Heading: the game's name, the round and the points.
    const qreal unit = qMax<qreal>(12, height() / 28.0);
    p.setPen(kInk);
    p.setFont(boldFont(*this, unit * 1.15));
    const QRectF heading(28, 14, width() - 56, unit * 2);
    // During Feedback and after the end, m_round already counts the round just played, so no 1 is
    // added, and the clamp keeps the finished game at "Round 8 of 8". After round 3 ends, the
    // feedback shows 3 and the next round shows 4.
    if (m_phase != Phase::Waiting && m_phase != Phase::Intro) {
        p.drawText(
            heading, Qt::AlignLeft | Qt::AlignVCenter,
            say("Round")
                .arg(qMin(m_round + (m_phase == Phase::Feedback ? 0 : 1), memorygrid::kRounds))
                .arg(memorygrid::kRounds));
    } else {
        p.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter, say("Level").arg(m_level));
    }
    p.drawText(heading, Qt::AlignRight | Qt::AlignVCenter, say("Points").arg(m_points));

    // The line that says what to do.
    QString status;
    QColor statusColour = kInk;
    switch (m_phase) {
    case Phase::Waiting:
    case Phase::Intro:
        break;
    case Phase::Showing:
        status = say("Watch");
        statusColour = kBlue;
        break;
    case Phase::Input:
        status = m_rules.reversed ? say("YourTurnReversed") : say("YourTurn");
        statusColour = m_rules.reversed ? kIndigo : kGreen;
        break;
    case Phase::Feedback:
        status = m_lastCompleted ? say("WellDone").arg(m_roundPoints) : say("NotQuite");
        statusColour = m_lastCompleted ? kGreen : kCoral;
        break;
    case Phase::Finished:
        status = say("Finished").arg(m_points);
        break;
    }
    p.setPen(statusColour);
    const QRectF board = boardRect();
    const QRectF statusRoom(20, heading.bottom(), width() - 40, board.top() - heading.bottom() - 6);
    // The status line takes the room between the heading and the board, shrunk to fit.
    p.setFont(fittedFont(*this, unit * 1.45, statusRoom, status));
    p.drawText(statusRoom, Qt::AlignCenter | Qt::TextWordWrap, status);

    // While the first sequence shows, what to do and the keys, in a line under the board.
    if (m_phase == Phase::Showing && m_round == 0 && !m_paused) {
        const QString line = say(m_rules.reversed ? "IntroReversed" : "IntroForward") +
                             QLatin1Char(' ') + say(m_rules.side == 3 ? "KeysSmall" : "KeysLarge");
        const QRectF room(20, board.bottom() + 4, width() - 40, height() - board.bottom() - 10);
        p.setPen(kSoftInk);
        p.setFont(fittedFont(*this, unit * 0.95, room, line));
        p.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, line);
    }

    // The board.
    p.setPen(QPen(kCardBorder, 2));
    QLinearGradient tray(board.topLeft(), board.bottomLeft());
    tray.setColorAt(0, kStripe);
    tray.setColorAt(1, kCardBorder.lighter(112));
    p.setBrush(tray);
    p.drawRoundedRect(board, board.width() * 0.05, board.width() * 0.05);

    const int cells = m_rules.side * m_rules.side;
    // A cell counts as lit only while m_lit is set and m_shown still indexes the sequence.
    const int litCell = (m_phase == Phase::Showing && m_lit && m_shown < m_sequence.size())
                            ? m_sequence.at(m_shown)
                            : -1;
    for (int cell = 0; cell < cells; ++cell) {
        const QRectF r = cellRect(cell);
        const qreal radius = r.width() * 0.18;
        QColor top(0xff, 0xff, 0xff);
        QColor bottom(0xea, 0xf2, 0xfc);
        QColor border = kCardBorder;
        if (cell == litCell) {
            top = kGlow.lighter(108);
            bottom = kAmber;
            border = kAmber.darker(120);
        } else if (m_phase == Phase::Input && cell == m_flashCell && m_flashGood) {
            top = kLightGreen;
            bottom = kGreen;
            border = kGreen.darker(120);
        } else if (m_phase == Phase::Feedback && cell == m_flashCell) {
            top = m_lastCompleted ? kLightGreen : kLightCoral;
            bottom = m_lastCompleted ? kGreen : kCoral;
            border = bottom.darker(120);
        }
        // A soft shadow, then the cell.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x0a, 0x1a, 0x38, 40));
        p.drawRoundedRect(r.translated(0, r.height() * 0.04), radius, radius);
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        p.setBrush(fill);
        p.setPen(QPen(border, 1.5));
        p.drawRoundedRect(r, radius, radius);
        if (cell == litCell) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 110));
            p.drawEllipse(r.center() - QPointF(r.width() * 0.12, r.height() * 0.12),
                          r.width() * 0.18, r.height() * 0.12);
        }
        // After a miss, the cell that was expected gets a green ring.
        if (m_phase == Phase::Feedback && !m_lastCompleted && cell == m_hintCell) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(kGreen, qMax<qreal>(3, r.width() * 0.06)));
            p.drawRoundedRect(r.adjusted(4, 4, -4, -4), radius * 0.8, radius * 0.8);
        }
        if (m_phase == Phase::Input && cell == m_cursor) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(kIndigo, qMax<qreal>(2.5, r.width() * 0.045), Qt::DashLine));
            p.drawRoundedRect(r.adjusted(-3, -3, 3, 3), radius * 1.1, radius * 1.1);
        }
        // Digit labels are drawn only on the 3 x 3 grid, where the keys 1 to 9 choose cells.
        if (m_rules.side == 3 && (m_phase == Phase::Input || m_phase == Phase::Feedback)) {
            p.setPen(kSoftInk);
            p.setFont(boldFont(*this, r.height() * 0.16));
            p.drawText(r.adjusted(r.width() * 0.1, r.height() * 0.06, -r.width() * 0.1, 0),
                       Qt::AlignLeft | Qt::AlignTop, QString::number(cell + 1));
        }
    }

    // The steps of the sequence repeated so far.
    if (m_phase == Phase::Input || m_phase == Phase::Feedback) {
        const int count = m_sequence.size();
        // The dots shrink so the row fits: each takes 1.7 dot widths minus the last gap. Five dots
        // of 16 span 5 * 16 * 1.7 - 11.2 = 124.8.
        const qreal dot = qMin<qreal>(unit * 0.75, (width() - 80.0) / (count * 1.8));
        const qreal total = count * dot * 1.7 - dot * 0.7;
        qreal x = (width() - total) / 2;
        const qreal y = board.bottom() + (height() - board.bottom()) / 2 - dot / 2;
        for (int i = 0; i < count; ++i, x += dot * 1.7) {
            const bool done = i < m_entered;
            p.setPen(QPen(done ? kGreen.darker(115) : kCardBorder, 1.5));
            p.setBrush(done ? kLightGreen : kCardTop);
            p.drawEllipse(QRectF(x, y, dot, dot));
        }
    }

    // Covers over the board: the pause and the end.
    auto cover = [&](const QString& title, const QString& line) {
        p.setPen(QPen(kCardBorder, 2));
        p.setBrush(QColor(0xfb, 0xfd, 0xff, 228));
        p.drawRoundedRect(board, board.width() * 0.05, board.width() * 0.05);
        p.setPen(kInk);
        p.setFont(boldFont(*this, unit * 1.5));
        const QRectF upper(board.left() + 24, board.top() + board.height() * 0.14,
                           board.width() - 48, board.height() * 0.16);
        p.drawText(upper, Qt::AlignCenter | Qt::TextWordWrap, title);
        p.setFont(boldFont(*this, unit * 0.95));
        p.setPen(kSoftInk);
        p.drawText(QRectF(upper.left(), upper.bottom() + 8, upper.width(), board.height() * 0.3),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, line);
    };
    // The pause cover takes precedence over the end cover.
    if (m_paused) {
        cover(say("Paused"), QString());
    } else if (m_phase == Phase::Finished) {
        cover(say("WellPlayed"), say("Scored").arg(m_points));
    }
}

QWidget* MemoryGridFactory::create(const QString& className, QWidget* parent)
{
    // The class name is matched without regard to case; any other name gives nullptr.
    if (className.compare(QLatin1String("memorygrid.GameArea"), Qt::CaseInsensitive) == 0)
        return new MemoryGridGame(parent);
    return nullptr;
}
