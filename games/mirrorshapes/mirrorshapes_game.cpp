#include "mirrorshapes_game.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVector3D>
#include <cmath>
#include <exception>
#include <trellis/controls/zor_button.h>
#include <trellis/framework.h>
#include <utility>

namespace {

// The default skin's colours, so that the game sits on the program's cards.
const QColor kCardTop{0xfb, 0xfd, 0xff};
const QColor kCardBottom{0xe4, 0xef, 0xfb};
const QColor kCardBorder{0xa9, 0xcb, 0xec};
const QColor kStripe{0xd9, 0xe9, 0xfa};
const QColor kInk{0x1e, 0x2d, 0x5a};
const QColor kSoftInk{0x5d, 0x6c, 0x84};
const QColor kGreen{0x23, 0x94, 0x4e};
const QColor kLightGreen{0x74, 0xdd, 0x8c};
const QColor kCoral{0xd7, 0x3f, 0x4a};
const QColor kOrange{0xef, 0x76, 0x1c};
const QColor kTeal{0x12, 0x92, 0x97};
const QColor kLightTeal{0x5e, 0xe0, 0xd2};
const QColor kViolet{0x6a, 0x40, 0xd0};
const QColor kLightViolet{0xb8, 0x8f, 0xff};
const QColor kBlue{0x1f, 0x5f, 0xc4};
const QColor kLightBlue{0x5c, 0xb0, 0xff};

constexpr int kTickMs = 40;
constexpr int kFeedbackMs = 1100;

// Character codes of "keypress" (Enter, main or keypad, is 13).
constexpr int kKeySpace = ' ';
constexpr int kKey1 = '1';
constexpr int kKey2 = '2';
constexpr int kKeyEnter = 13;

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

// The fixed view of the block figures: from the front, a little from the right and above.
QVector3D View(const QVector3D& p)
{
    const float yaw = qDegreesToRadians(32.0f);
    const float pitch = qDegreesToRadians(24.0f);
    const float x = p.x() * std::cos(yaw) - p.z() * std::sin(yaw);
    const float z1 = p.x() * std::sin(yaw) + p.z() * std::cos(yaw);
    const float y = p.y() * std::cos(pitch) - z1 * std::sin(pitch);
    const float z = p.y() * std::sin(pitch) + z1 * std::cos(pitch);
    return {x, y, z};
}

// The figure as the right panel shows it.
mirrorshapes::Figure Shown(const mirrorshapes::Item& item)
{
    mirrorshapes::Figure figure = item.figure;
    if (item.mirror)
        figure = mirrorshapes::Mirrored(figure);
    return mirrorshapes::Turned(item.turn, figure);
}

// True when no block of the figure hides behind another in the view: the centres of any two
// blocks lie apart on the screen.
bool Readable(const mirrorshapes::Figure& figure)
{
    QList<QPointF> centres;
    for (const mirrorshapes::Block& b : figure) {
        const QVector3D seen = View(QVector3D(b.x, b.y, b.z));
        centres.append(QPointF(seen.x(), seen.y()));
    }
    for (qsizetype i = 0; i < centres.size(); ++i)
        for (qsizetype j = i + 1; j < centres.size(); ++j)
            if (QLineF(centres.at(i), centres.at(j)).length() < 0.55)
                return false;
    return true;
}

// The game's texts: the key of each in the language sections of GameSettings.ini ("getstring")
// and the English text used when the settings have none.
const PluginGameBase::Text kTexts[] = {
    {"Title", "Mirror Shapes"},
    {"Start", "Start"},
    {"Same", "Same"},
    {"Mirror", "Mirror"},
    {"Level", "Level %1"},
    {"Shape", "Shape %1 of %2"},
    {"Points", "Points %1"},
    {"Question", "The same shape, or its mirror image?"},
    {"KeySame", "key S or \u2190"},
    {"KeyMirror", "key M or \u2192"},
    {"Right", "Right!  +%1"},
    {"SlowSame", "Too slow - it was the same shape"},
    {"SlowMirror", "Too slow - it was the mirror image"},
    {"WrongSame", "Not quite - it was the same shape"},
    {"WrongMirror", "Not quite - it was the mirror image"},
    {"IntroFlat", "Flat shapes, turned on the table."},
    {"IntroSolid", "Block figures, turned in space."},
    {"IntroQuestion", "Is the right one the left one turned, or its mirror image?"},
    {"IntroKeys", "Same: S or \u2190      Mirror: M or \u2192"},
    {"IntroTime", "%1 seconds for each shape"},
    {"Paused", "Paused"},
    {"WellPlayed", "Well played!"},
    {"Scored", "You scored %1 points."},
};

} // namespace

MirrorShapesGame::MirrorShapesGame(QWidget* parent)
    : QWidget(parent), m_sameButton(new ZorButton(this)), m_mirrorButton(new ZorButton(this)),
      m_random(std::random_device{}())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &MirrorShapesGame::tick);
    for (ZorButton* button : {m_sameButton, m_mirrorButton}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
    }
    m_sameButton->setCaption(QStringLiteral("Same"));
    m_mirrorButton->setCaption(QStringLiteral("Mirror"));
    connect(m_sameButton, &ZorButton::Click, this, [this] { answer(true, false); });
    connect(m_mirrorButton, &ZorButton::Click, this, [this] { answer(true, true); });
}

QVariant MirrorShapesGame::Message(const QString& cmd, const QVariant& info1, const QVariant&)
{
    if (cmd == QLatin1String("start")) {
        start(info1.toInt());
    } else if (cmd == QLatin1String("keypress")) {
        key(info1.toInt());
    } else if (cmd == QLatin1String("keydown")) {
        arrow(info1.toString());
    } else if (cmd == QLatin1String("pause")) {
        if (!m_paused) {
            m_paused = true;
            m_timer.stop();
            update();
        }
    } else if (cmd == QLatin1String("unpause")) {
        if (m_paused) {
            m_paused = false;
            if (m_phase == Phase::Item || m_phase == Phase::Feedback)
                m_timer.start();
            update();
        }
    } else if (cmd == QLatin1String("score")) {
        return m_points;
    } else if (cmd == QLatin1String("timeup") || cmd == QLatin1String("gameover") ||
               cmd == QLatin1String("unload")) {
        m_timer.stop();
        if (m_phase != Phase::Waiting)
            m_phase = Phase::Finished;
        setPlaying(false);
        update();
    }
    return {};
}

void MirrorShapesGame::setPlaying(bool playing)
{
    m_sameButton->setVisible(playing);
    m_mirrorButton->setVisible(playing);
}

void MirrorShapesGame::start(int level)
{
    m_level = qBound(1, level, mirrorshapes::kLevels);
    m_rules = mirrorshapes::RulesFor(m_level);
    m_index = 0;
    m_points = 0;
    // The test hook, off in normal play: [test] solver=1 announces the right answers, tempo=N
    // plays at N percent of the normal durations.
    const auto testSetting = [this](const char* key) {
        return call(QStringLiteral("getsetting"), QStringLiteral("test"), QLatin1String(key))
            .toString()
            .trimmed();
    };
    m_solver = testSetting("solver") == QLatin1String("1");
    const int tempo = testSetting("tempo").toInt();
    m_tempo = tempo > 0 && tempo < 100 ? tempo : 100;
    loadTexts(kTexts);
    m_sameButton->setCaption(say("Same"));
    m_mirrorButton->setCaption(say("Mirror"));
    CogwellFramework* framework = host();
    for (ZorButton* button : {m_sameButton, m_mirrorButton}) {
        if (framework)
            framework->SkinButton(button, QString());
        if (!button->upPicture().isNull()) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::ButtonText, Qt::white);
            button->setPalette(palette);
        }
        button->setFont(boldFont(*this, 20));
    }
    resizeEvent(nullptr);
    // Play begins with the first shape: the clock runs from "start", so no card holds it up.
    call(QStringLiteral("progress"), 0);
    nextItem();
}

void MirrorShapesGame::nextItem()
{
    setPlaying(true);
    // Block figures are drawn in one fixed view: a pose that hides a block behind another is
    // drawn again.
    m_item = mirrorshapes::MakeItem(m_random, m_rules);
    for (int tries = 0; m_rules.solid && tries < 60; ++tries) {
        if (Readable(m_item.figure) && Readable(Shown(m_item)))
            break;
        m_item = mirrorshapes::MakeItem(m_random, m_rules);
    }
    m_leftMs = m_rules.answerMs;
    m_phase = Phase::Item;
    call(QStringLiteral("playsound"), QStringLiteral("show"));
    m_timer.start();
    announceMove();
    update();
}

void MirrorShapesGame::tick()
{
    if (m_paused)
        return;
    m_leftMs -= kTickMs * 100 / m_tempo;
    if (m_phase == Phase::Item) {
        if (m_leftMs <= 0)
            answer(false, false);
        else
            update();
    } else if (m_phase == Phase::Feedback && m_leftMs <= 0) {
        if (m_index >= m_rules.items) {
            m_timer.stop();
            return finish(); // nothing of the game is touched after this
        }
        nextItem();
    }
}

void MirrorShapesGame::answer(bool answered, bool mirror)
{
    if (m_phase != Phase::Item || m_paused)
        return;
    m_lastAnswered = answered;
    m_lastRight = answered && mirror == m_item.mirror;
    m_lastPoints = mirrorshapes::AnswerPoints(answered, m_lastRight, m_leftMs, m_rules);
    m_points = qMax(0, m_points + m_lastPoints);
    ++m_index;
    call(QStringLiteral("playsound"),
         m_lastRight ? QStringLiteral("right") : QStringLiteral("wrong"));
    call(QStringLiteral("progress"), m_index * 100 / m_rules.items);
    m_phase = Phase::Feedback;
    m_leftMs = kFeedbackMs;
    update();
}

void MirrorShapesGame::finish()
{
    m_phase = Phase::Finished;
    setPlaying(false);
    update();
    call(QStringLiteral("playsound"), QStringLiteral("done"));
    // The host may remove this game inside the call: nothing of it is touched after.
    call(QStringLiteral("gameover"));
}

// A "keypress": Space or Enter starts; S or 1 answers "same", M or 2 "mirror" (letters in
// either case).
void MirrorShapesGame::key(int code)
{
    if (m_paused)
        return;
    if (m_phase == Phase::Intro) {
        if (code == kKeySpace || code == kKeyEnter)
            nextItem();
        return;
    }
    if (code == 'S' || code == 's' || code == kKey1)
        answer(true, false);
    else if (code == 'M' || code == 'm' || code == kKey2)
        answer(true, true);
}

// A "keydown": Left answers "same", Right "mirror".
void MirrorShapesGame::arrow(const QString& name)
{
    if (m_paused || m_phase == Phase::Intro)
        return;
    if (name == QLatin1String("Left"))
        answer(true, false);
    else if (name == QLatin1String("Right"))
        answer(true, true);
}

// The test hook (setting [test] solver=1): the key of the right answer, as a line
// "solver mirrorshapes: press <key>" (key names as xdotool spells them) in the host's debug
// list and on the program's output.
void MirrorShapesGame::announceMove()
{
    if (!m_solver)
        return;
    QString key;
    if (m_phase == Phase::Item)
        key = m_item.mirror ? QStringLiteral("m") : QStringLiteral("s");
    else
        return;
    const QString line = QStringLiteral("solver mirrorshapes: press ") + key;
    call(QStringLiteral("debug"), line);
    qInfo("%s", qPrintable(line));
}

QRectF MirrorShapesGame::panelRect(bool right) const
{
    const qreal top = height() * 0.2;
    const qreal size = qMin(height() * 0.52, (width() - 28.0 * 3) / 2);
    const qreal gap = width() - 2 * size;
    return QRectF(right ? gap * 2 / 3 + size : gap / 3, top, size, size);
}

void MirrorShapesGame::resizeEvent(QResizeEvent*)
{
    const QRectF left = panelRect(false);
    const QRectF right = panelRect(true);
    const int buttonWidth = int(qMin<qreal>(200, left.width() * 0.8));
    const int buttonHeight = 50;
    const int y = int(left.bottom() + height() * 0.12);
    m_sameButton->setGeometry(int(left.center().x() - buttonWidth / 2.0), y, buttonWidth,
                              buttonHeight);
    m_mirrorButton->setGeometry(int(right.center().x() - buttonWidth / 2.0), y, buttonWidth,
                                buttonHeight);
}

void MirrorShapesGame::paintFlat(QPainter& p, const QRectF& panel, bool right) const
{
    const mirrorshapes::Figure& shape = m_item.figure;
    QPointF centre;
    for (const mirrorshapes::Block& b : shape)
        centre += QPointF(b.x + 0.5, b.y + 0.5);
    centre /= qreal(shape.size());
    qreal reach = 0;
    for (const mirrorshapes::Block& b : shape)
        for (const QPointF corner : {QPointF(b.x, b.y), QPointF(b.x + 1, b.y),
                                     QPointF(b.x, b.y + 1), QPointF(b.x + 1, b.y + 1)})
            reach = qMax(reach, std::hypot(corner.x() - centre.x(), corner.y() - centre.y()));
    const qreal unit = panel.width() * 0.42 / reach;

    QPainterPath outline;
    for (const mirrorshapes::Block& b : shape)
        outline.addRect(QRectF(b.x, b.y, 1, 1));
    outline = outline.simplified();

    p.save();
    p.translate(panel.center());
    if (right) {
        p.rotate(m_item.angle);
        if (m_item.mirror)
            p.scale(-1, 1);
    }
    p.scale(unit, unit);
    p.translate(-centre);
    const QColor fill = m_level >= 3 ? kViolet : kTeal;
    const QColor light = m_level >= 3 ? kLightViolet : kLightTeal;
    // A soft shadow, the body, the squares' seams and a dark outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0a, 0x1a, 0x38, 36));
    p.drawPath(outline.translated(0.08, 0.1));
    QLinearGradient body(QPointF(centre.x() - reach, centre.y() - reach),
                         QPointF(centre.x() + reach, centre.y() + reach));
    body.setColorAt(0, light);
    body.setColorAt(1, fill);
    p.setBrush(body);
    p.drawPath(outline);
    p.setPen(QPen(QColor(255, 255, 255, 150), 2.0 / unit));
    p.setBrush(Qt::NoBrush);
    for (const mirrorshapes::Block& b : shape)
        p.drawRect(QRectF(b.x + 0.06, b.y + 0.06, 0.88, 0.88));
    p.setPen(QPen(fill.darker(150), 3.0 / unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(outline);
    p.restore();
}

void MirrorShapesGame::paintSolid(QPainter& p, const QRectF& panel, bool right) const
{
    const mirrorshapes::Figure figure = right ? Shown(m_item) : m_item.figure;
    QVector3D centre;
    for (const mirrorshapes::Block& b : figure)
        centre += QVector3D(b.x + 0.5f, b.y + 0.5f, b.z + 0.5f);
    centre /= float(figure.size());

    struct Face {
        QPolygonF corners;
        float depth;
        float light;
    };
    // Faces facing the viewer that no other block covers, far ones first.
    const std::array<mirrorshapes::Block, 6> normals{
        mirrorshapes::Block{1, 0, 0}, mirrorshapes::Block{-1, 0, 0},
        mirrorshapes::Block{0, 1, 0}, mirrorshapes::Block{0, -1, 0},
        mirrorshapes::Block{0, 0, 1}, mirrorshapes::Block{0, 0, -1}};
    const QVector3D lightFrom = QVector3D(-0.35f, 0.85f, 0.55f).normalized();
    QList<Face> faces;
    qreal reach = 0;
    for (const mirrorshapes::Block& b : figure) {
        const QVector3D middle = QVector3D(b.x + 0.5f, b.y + 0.5f, b.z + 0.5f) - centre;
        const float depth = View(middle).z();
        for (const mirrorshapes::Block& n : normals) {
            if (figure.contains(mirrorshapes::Block{b.x + n.x, b.y + n.y, b.z + n.z}))
                continue;
            const QVector3D normal(n.x, n.y, n.z);
            if (View(normal).z() <= 0)
                continue;
            // Two axes across the face.
            const QVector3D u = n.x != 0 ? QVector3D(0, 1, 0) : QVector3D(1, 0, 0);
            const QVector3D v = QVector3D::crossProduct(normal, u);
            QPolygonF corners;
            for (const auto& [a, c] :
                 {std::pair{-1, -1}, std::pair{1, -1}, std::pair{1, 1}, std::pair{-1, 1}}) {
                const QVector3D corner =
                    middle + 0.5f * normal + 0.5f * float(a) * u + 0.5f * float(c) * v;
                const QVector3D seen = View(corner);
                corners << QPointF(seen.x(), -seen.y());
                reach = qMax(reach, qreal(std::hypot(seen.x(), seen.y())));
            }
            faces.append({corners, depth, QVector3D::dotProduct(normal, lightFrom)});
        }
    }
    std::stable_sort(faces.begin(), faces.end(),
                     [](const Face& a, const Face& b) { return a.depth < b.depth; });
    const qreal unit = panel.width() * 0.43 / qMax<qreal>(reach, 1);
    p.save();
    p.translate(panel.center());
    p.scale(unit, unit);
    const QColor base = m_level >= 5 ? kBlue : kOrange;
    for (const Face& face : faces) {
        // Lit faces lighter and paler, faces turned from the light darker.
        const float lit = qMax(0.0f, face.light);
        QColor colour = base;
        colour.setHsvF(base.hsvHueF(),
                       qBound(0.0f, base.hsvSaturationF() * (1.1f - 0.55f * lit), 1.0f),
                       qBound(0.0f, base.valueF() * (0.62f + 0.3f * lit) + 0.2f * lit, 1.0f));
        p.setBrush(colour);
        p.setPen(QPen(base.darker(170), 2.2 / unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolygon(face.corners);
    }
    p.restore();
}

void MirrorShapesGame::paintEvent(QPaintEvent*)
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

    const qreal unit = qMax<qreal>(12, height() / 28.0);
    const bool showing = m_phase == Phase::Item || m_phase == Phase::Feedback;
    p.setPen(kInk);
    p.setFont(boldFont(*this, unit * 1.15));
    const QRectF heading(28, 14, width() - 56, unit * 2);
    p.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter,
               showing ? say("Shape")
                             .arg(qMin(m_index + (m_phase == Phase::Item ? 1 : 0), m_rules.items))
                             .arg(m_rules.items)
                       : say("Level").arg(m_level));
    p.drawText(heading, Qt::AlignRight | Qt::AlignVCenter, say("Points").arg(m_points));

    // The time left for this answer.
    const QRectF track(28, heading.bottom() + 6, width() - 56, unit * 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(kStripe);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    if (m_phase == Phase::Item) {
        const qreal share = qBound(0.0, qreal(m_leftMs) / m_rules.answerMs, 1.0);
        p.setBrush(share > 0.3 ? kTeal : kOrange);
        p.drawRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * share, track.height())),
                          track.height() / 2, track.height() / 2);
    }

    // The question, then the two panels.
    const QRectF left = panelRect(false);
    const QRectF right = panelRect(true);
    p.setPen(kInk);
    if (showing) {
        const QRectF room(20, track.bottom() + 2, width() - 40, left.top() - track.bottom() - 4);
        p.setFont(fittedFont(*this, unit * 1.2, room, say("Question")));
        p.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, say("Question"));
    }
    for (const QRectF& panel : {left, right}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x0a, 0x1a, 0x38, 30));
        p.drawRoundedRect(panel.translated(0, 4), 20, 20);
        p.setPen(QPen(kCardBorder, 2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(panel, 20, 20);
    }
    if (showing && !m_paused) {
        for (bool isRight : {false, true}) {
            const QRectF panel = isRight ? right : left;
            if (m_rules.solid)
                paintSolid(p, panel, isRight);
            else
                paintFlat(p, panel, isRight);
        }
    }

    // The answer just given.
    const QRectF banner(20, left.bottom() + 6, width() - 40, height() * 0.11);
    if (m_phase == Phase::Feedback) {
        QString line;
        if (!m_lastAnswered)
            line = say(m_item.mirror ? "SlowMirror" : "SlowSame");
        else if (m_lastRight)
            line = say("Right").arg(m_lastPoints);
        else
            line = say(m_item.mirror ? "WrongMirror" : "WrongSame");
        p.setPen(m_lastRight ? kGreen : kCoral);
        p.setFont(fittedFont(*this, unit * 1.25, banner, line));
        p.drawText(banner, Qt::AlignCenter | Qt::TextWordWrap, line);
    }
    if (m_phase == Phase::Item) {
        // Key hints under the buttons.
        p.setPen(kSoftInk);
        p.setFont(boldFont(*this, unit * 0.8));
        const QRect same = m_sameButton->geometry();
        const QRect mirror = m_mirrorButton->geometry();
        p.drawText(QRectF(same.left() - 40, same.bottom() + 6, same.width() + 80, unit * 1.4),
                   Qt::AlignCenter, say("KeySame"));
        p.drawText(QRectF(mirror.left() - 40, mirror.bottom() + 6, mirror.width() + 80, unit * 1.4),
                   Qt::AlignCenter, say("KeyMirror"));
    }

    // Covers: the pause and the end.
    auto cover = [&](const QString& title, const QString& line) {
        const QRectF area = left.united(right).adjusted(-8, -8, 8, 8);
        p.setPen(QPen(kCardBorder, 2));
        p.setBrush(QColor(0xfb, 0xfd, 0xff, 240));
        p.drawRoundedRect(area, 22, 22);
        p.setPen(kInk);
        p.setFont(boldFont(*this, unit * 1.5));
        const QRectF upper(area.left() + 24, area.top() + area.height() * 0.12, area.width() - 48,
                           area.height() * 0.2);
        p.drawText(upper, Qt::AlignCenter | Qt::TextWordWrap, title);
        p.setFont(boldFont(*this, unit * 0.95));
        p.setPen(kSoftInk);
        p.drawText(QRectF(upper.left(), upper.bottom() + 8, upper.width(), area.height() * 0.6),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, line);
    };
    if (m_paused) {
        cover(say("Paused"), QString());
    } else if (m_phase == Phase::Finished) {
        cover(say("WellPlayed"), say("Scored").arg(m_points));
    }
}

QWidget* MirrorShapesFactory::create(const QString& className, QWidget* parent)
{
    if (className.compare(QLatin1String("mirrorshapes.GameArea"), Qt::CaseInsensitive) == 0)
        return new MirrorShapesGame(parent);
    return nullptr;
}
