/*
 * Draws one page that previews a skin: its window backgrounds with buttons placed on them, then
 * one row per button set holding that set's state pictures. The constructor loads the menu,
 * game-area and pause backgrounds, using flat grey pictures when the first two fail. Render then
 * builds each section's buttons through colButton, loads the frame sets the screens use by name,
 * and composes the page. That order matters, because scenes() reads m_placed, m_panel and
 * m_nameTab, which the two build steps fill. Looks are captured from AnimButton's Drawn signal
 * while each button is driven through its states, and section failures go into the report.
 */
#include "preview_render.h"

#include "app/app_error.h"
#include "app/resources.h"
#include "skin/anim_button.h"
#include "skin/colbutton.h"
#include "skin/cskin.h"
#include "skin/frame_set.h"
#include "skin/plain_message_box.h"
#include "skin/skin_values.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <map>

namespace {

// kGap is the margin around and between scenes and rows; kLabelWidth is the column that holds each
// row's title.
constexpr int kGap = 24;
constexpr int kLabelWidth = 250;
const QColor kPage(0x26, 0x2e, 0x3a);
const QColor kText(0xe8, 0xee, 0xf8);
const QColor kDim(0x9a, 0xa8, 0xbc);

// Each state picture takes at least the room of its label.
int columnWidth(const QImage& image)
{
    // A 20-pixel-wide picture still gets a 64-pixel column, so its state label fits above it.
    return std::max(64, image.width());
}

// Section failures go into the report instead of a message box.
class ReportingBox final : public PlainMessageBox {
public:
    // Show ignores the parent and title and appends the text to the report's problems, so building
    // goes on without a modal dialog.
    explicit ReportingBox(SkinReport& report) : m_report(report) {}
    void Show(QWidget*, const QString&, const QString& text) override
    {
        m_report.problems << QStringLiteral("a button section stopped building: %1").arg(text);
    }

private:
    // Held by reference, so the report must outlive the box; Preview keeps both for the same span.
    SkinReport& m_report;
};

struct StatePicture {
    QString label;
    QImage image;
};

struct ButtonRow {
    QString title;
    QList<StatePicture> states;
};

// The button's looks as it draws them: normal, hover (with the animation in before it),
// clicked and disabled.
QList<StatePicture> captureStates(AnimButton& button)
{
    // emplace keeps the first look drawn at each position, so later redraws at the same position
    // do not replace it.
    std::map<int, QImage> drawn; // frame-set position -> look
    const auto connection = QObject::connect(&button, &AnimButton::Drawn, [&](int position) {
        drawn.emplace(position, button.Surface().copy());
    });
    // The skin's delay is saved here and put back before returning, so the button keeps its own
    // delay afterwards.
    const int delay = button.FrameDelay();
    button.SetFrameDelay(0);

    QList<StatePicture> states;
    const auto take = [&](const QString& label, int position) {
        const auto it = drawn.find(position);
        if (it != drawn.end())
            states.append({label, it->second});
    };

    button.SetClicked(false);
    button.SetButtonEnabled(true);
    // Hover: move the pointer onto the first opaque pixel.
    QPoint inside(-1, -1);
    // Samples every second pixel. The outer condition ends the scan once the inner break has set
    // inside. If no sampled pixel hits, no move is sent and no hover look is captured.
    for (int y = 0; y < button.height() && inside.x() < 0; y += 2)
        for (int x = 0; x < button.width(); x += 2)
            if (button.HitTest({x, y})) {
                inside = {x, y};
                break;
            }
    if (inside.x() >= 0) {
        // The event carries both the local point and its global position, as a real pointer move
        // would.
        QMouseEvent move(QEvent::MouseMove, QPointF(inside), button.mapToGlobal(QPointF(inside)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &move);
    }
    // Each call below changes the button's state so that it draws that look once. The final enable
    // leaves the button in its normal state.
    button.SetButtonEnabled(true);
    button.SetClicked(true);
    button.SetClicked(false);
    button.SetButtonEnabled(false);
    button.SetButtonEnabled(true);

    // Positions 1 to 4 are the fixed states and animation frames follow from 5. For example, a
    // button with 3 frames is looked up at 5, 6 and 7. Positions never drawn are skipped, so a
    // button that drew nothing yields no states.
    take(QStringLiteral("normal"), 1);
    take(QStringLiteral("hover"), 2);
    take(QStringLiteral("clicked"), 3);
    take(QStringLiteral("disabled"), 4);
    for (int frame = 1; frame <= button.AnimFrameCount(); ++frame)
        take(QStringLiteral("anim %1").arg(frame), 4 + frame);

    button.SetFrameDelay(delay);
    // The lambda holds drawn by reference, so it must be disconnected before drawn goes out of
    // scope, or later redraws would write to a dead map.
    QObject::disconnect(connection);
    return states;
}

// The normal look of a button, for placing it on a window background.
QImage normalLook(AnimButton& button)
{
    button.SetClicked(false);
    button.SetButtonEnabled(true);
    return button.Surface().copy();
}

// Reads a [Position] key as an integer. An empty value, or an AppError from reading or converting
// it, gives the fallback; for example, a missing PlayerNameLeft takes MenuLeft.
int settingNumber(const CSkin& skin, const char* key, int fallback)
{
    try {
        const QString value = skin.GetSetting(QStringLiteral("Position"), QLatin1String(key));
        return value.isEmpty() ? fallback : SkinInteger(value);
    } catch (const AppError&) {
        return fallback;
    }
}

// A flat grey picture of the window size, used when a background cannot be loaded.
QImage fallbackWindow(QSize size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0x55, 0x55, 0x55));
    return picture;
}

class Preview {
public:
    // Loading failures leave the picture null. The window is then 960 x 700, and both backgrounds
    // become grey pictures of that size, so every scene has a background.
    Preview(CSkin& skin, SkinReport& report) : m_skin(skin), m_report(report), m_box(report)
    {
        try {
            m_menu = skin.Frame().picture();
        } catch (const AppError&) {
        }
        try {
            m_area = skin.FrameArea().picture();
        } catch (const AppError&) {
        }
        // A null pause picture only leaves the pause scene off the page.
        m_pause = skin.Pic(QStringLiteral("BGPause"));
        const QSize windowSize = m_menu.isNull() ? QSize(960, 700) : m_menu.size();
        if (m_menu.isNull())
            m_menu = fallbackWindow(windowSize);
        if (m_area.isNull())
            m_area = fallbackWindow(windowSize);
        // Every button is a child of this hidden widget, which owns the screen-set buttons and is
        // sized like the window.
        m_window.resize(windowSize);
        m_window.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    }

    QImage Render(const QList<SectionInfo>& sections)
    {
        buildSections(sections);
        buildScreenSets();
        return compose();
    }

private:
    void buildSections(const QList<SectionInfo>& sections)
    {
        // Captions that name a string id ("#4001") show the English library's text when the skin
        // lies in a program folder (skins/<name>/ beside EN.dll), else as written.
        CResource strings;
        try {
            // For a skin in skins/<name>/ this path resolves two folders up, beside the skins
            // folder. If setting it throws, strings is left without a library.
            strings.SetLibraryFilePath(
                QDir(m_skin.Folder()).absoluteFilePath(QStringLiteral("../../EN.dll")));
        } catch (const AppError&) {
        }
        colButton buttons(m_box, QStringLiteral("skin-preview"), &strings);
        for (const SectionInfo& section : sections) {
            // Buttons are numbered from 1. Counting before and after the build walks only the
            // buttons this section added.
            const int before = buttons.Count();
            if (section.category) {
                // Stand-in games, one per Button key, captioned as the section's values.
                ButtonCategory category{section.name, {}};
                // Reads Button1, Button2 and so on until the first empty value. The caption is the
                // sixth comma field, so "Daily,1,2,3,4,#4001" gives "#4001", and an empty field
                // gives "Game 2" for the second key.
                for (int i = 1;; ++i) {
                    const QString value =
                        m_skin.GetSetting(section.name, QStringLiteral("Button%1").arg(i));
                    if (value.isEmpty())
                        break;
                    const QString caption = value.section(QLatin1Char(','), 5, 5).trimmed();
                    // The name contains " game ", which scenes() searches for in button ids to
                    // find the first category section.
                    category.games.append(
                        {QStringLiteral("%1 game %2").arg(section.name).arg(i),
                         caption.isEmpty() ? QStringLiteral("Game %1").arg(i) : caption});
                }
                buttons.BuildFromIni(m_skin, section.name, &m_window, m_pool, m_frames,
                                     m_skin.Folder(), &category);
            } else {
                buttons.BuildFromIni(m_skin, section.name, &m_window, m_pool, m_frames,
                                     m_skin.Folder());
            }
            for (int i = before + 1; i <= buttons.Count(); ++i) {
                AnimButton* button = buttons.Item(i);
                // The button takes the menu background beneath its place before its looks are
                // captured, so the looks show it.
                button->GetBackground(m_menu);
                Placed placed{section.name, button->ButtonID(), button->geometry(),
                              normalLook(*button)};
                m_placed.append(placed);
                // Category sections repeat one look; show the first button's states only.
                if (section.category && i > before + 1)
                    continue;
                m_rows.append({QStringLiteral("[%1] %2").arg(
                                   section.name, section.category ? QStringLiteral("game buttons")
                                                                  : button->ButtonID()),
                               captureStates(*button)});
            }
        }
    }

    // The frame sets the program's screens load by name, dressed as those screens dress them.
    void buildScreenSets()
    {
        const int menuLeft = m_skin.MenuLeft();
        const int menuTop = m_skin.MenuTop();
        const int nameLeft = settingNumber(m_skin, "PlayerNameLeft", menuLeft);
        const int nameTop = settingNumber(m_skin, "PlayerNameTop", 0);
        const QPoint area(m_skin.GameAreaLeft(), m_skin.GameAreaTop());
        const QString face = m_skin.TitleFontName();
        const QColor lavender(224, 224, 255);

        struct ScreenSet {
            QString name;
            QString caption;
            QPoint at;
            bool onArea;
            int pointSize;
            QColor colour;
        };
        // Positions come from the skin's menu, [Position] and game-area values, plus the fixed
        // offsets written here.
        const QList<ScreenSet> sets = {
            {"Button244", "Play Game", {menuLeft, menuTop}, true, 12, Qt::white},
            {"PlayerNameSideTab", "Player", {nameLeft, nameTop}, false, 14, Qt::white},
            {"PlayerTab", "Player name", area + QPoint(22, 74), true, 14, lavender},
            {"PlayerEdit", "", area + QPoint(492, 79), true, 10, lavender},
            {"PlayerDelete", "", area + QPoint(532, 79), true, 10, lavender},
            {"ArrowLeft", "", area, true, 10, lavender},
            {"ArrowRight", "", area + QPoint(60, 0), true, 10, lavender},
            {"Button120", "OK", {nameLeft, nameTop + 80}, false, 10, lavender},
            {"DefaultGame", "Game", area + QPoint(20, 20), false, 12, Qt::white},
        };
        for (const ScreenSet& set : sets) {
            // The entry is added before loading, so a failed load leaves an unused entry.
            // std::deque keeps earlier elements at their addresses when more are appended.
            FrameSet& frames = m_screenFrames.emplace_back();
            try {
                LoadFrameSet(frames, m_skin.Folder(), set.name, &m_skin.Pictures());
            } catch (const AppError&) {
                continue; // named by the picture check
            }
            // Owned by m_window. A frame size that is not valid gets a 10 x 10 place.
            auto* button = new AnimButton(&m_window);
            button->hide();
            button->setGeometry(
                QRect(set.at, frames.FrameSize().isValid() ? frames.FrameSize() : QSize(10, 10)));
            button->SetButtonID(set.name);
            button->SetCaption(set.caption);
            QFont font(face, set.pointSize);
            font.setBold(true);
            button->SetFont(font);
            button->SetForeColor(set.colour);
            button->SetVAlign(4);
            button->SetUseAlphaBlend(true);
            button->SetPics(frames);
            button->GetBackground(set.onArea ? m_area : m_menu);
            // The Button244 button and its frames are kept to draw the in-game panel. The name tab
            // is kept because withButtons draws it on every scene.
            if (set.name == QLatin1String("Button244")) {
                m_panel = button;
                m_panelFrames = frames;
            }
            if (set.name == QLatin1String("PlayerNameSideTab"))
                m_nameTab = button;
            m_rows.append({set.name, captureStates(*button)});
        }
    }

    // The menu background with the main menu, the common options and the name tab; the
    // background with the first game list; the area background with the in-game panel; the
    // pause background.
    QList<QPair<QString, QImage>> scenes()
    {
        QList<QPair<QString, QImage>> result;
        // The picture is taken by value, so each scene draws on its own copy and the stored
        // backgrounds stay bare.
        const auto withButtons = [&](QImage picture, const auto& wanted) {
            QPainter painter(&picture);
            for (const Placed& placed : m_placed)
                if (wanted(placed))
                    painter.drawImage(placed.place.topLeft(), placed.look);
            if (m_nameTab)
                painter.drawImage(m_nameTab->pos(), normalLook(*m_nameTab));
            return picture;
        };
        // A CommonOptions button counts as common unless its id is SoundOff, in any letter case.
        const auto common = [](const Placed& p) {
            return p.section == QLatin1String("CommonOptions") &&
                   p.id.compare(QLatin1String("SoundOff"), Qt::CaseInsensitive) != 0;
        };
        result.append({QStringLiteral("bg.jpg with [MainMenu] and [CommonOptions]"),
                       withButtons(m_menu, [&](const Placed& p) {
                           return p.section == QLatin1String("MainMenu") || common(p);
                       })});
        // m_placed follows section order, so this finds the first category section that built any
        // button.
        QString firstCategory;
        for (const Placed& placed : m_placed)
            if (placed.id.contains(QLatin1String(" game "))) {
                firstCategory = placed.section;
                break;
            }
        if (!firstCategory.isEmpty())
            result.append({QStringLiteral("bg.jpg with [%1]").arg(firstCategory),
                           withButtons(m_menu, [&](const Placed& p) {
                               return p.section == firstCategory || common(p);
                           })});

        QImage area = withButtons(m_area, common);
        if (m_panel) {
            QPainter painter(&area);
            const QStringList captions = {"Play Game", "Instructions", "Abandon"};
            // One button per place, each with the background under its own place, as the
            // window's panel has.
            for (int i = 0; i < captions.size(); ++i) {
                // Places run down from the menu position 50 pixels apart; "Abandon" (i = 2) sits
                // at MenuTop + 100. Each button is destroyed at the end of its iteration, once it
                // has been drawn.
                AnimButton button(&m_window);
                button.hide();
                button.setGeometry(
                    QRect(QPoint(m_skin.MenuLeft(), m_skin.MenuTop() + 50 * i), m_panel->size()));
                button.SetFont(m_panel->Font());
                button.SetForeColor(m_panel->ForeColor());
                button.SetVAlign(m_panel->VAlign());
                button.SetUseAlphaBlend(true);
                button.SetPics(m_panelFrames);
                button.SetCaption(captions[i]);
                button.GetBackground(m_area);
                painter.drawImage(button.pos(), normalLook(button));
            }
            painter.setPen(QPen(QColor(255, 80, 80, 160), 1, Qt::DashLine));
            // Width and height are reduced by 1 so the outline lies inside the game area.
            painter.drawRect(QRect(m_skin.GameAreaLeft(), m_skin.GameAreaTop(),
                                   m_skin.GameAreaWidth() - 1, m_skin.GameAreaHeight() - 1));
        }
        result.append(
            {QStringLiteral("bgarea.jpg with the in-game panel (game area dashed)"), area});
        if (!m_pause.isNull())
            result.append({QStringLiteral("BGPause"), m_pause});
        return result;
    }

    QImage compose()
    {
        const auto sceneList = scenes();
        const QSize window = m_menu.size();
        const int sceneColumns = 2;
        const int titleHeight = 26;
        // Rounds up: 3 scenes give 2 rows and 4 scenes give 2 rows. scenes() always yields the
        // menu and area scenes, so there is at least one row.
        const int sceneRows = (static_cast<int>(sceneList.size()) + 1) / sceneColumns;
        // Two window-wide columns and three gaps. Any button row wider than this widens the page
        // below.
        int width = sceneColumns * window.width() + (sceneColumns + 1) * kGap;
        int rowsHeight = 0;
        for (const ButtonRow& row : m_rows) {
            int rowWidth = kGap + kLabelWidth;
            int rowHeight = 0;
            for (const StatePicture& state : row.states) {
                rowWidth += columnWidth(state.image) + 12;
                rowHeight = std::max(rowHeight, state.image.height());
            }
            width = std::max(width, rowWidth + kGap);
            rowsHeight += rowHeight + titleHeight + 10;
        }
        // 60 pixels for the heading, each scene row, 40 for the button heading, then the rows. For
        // example, a 960 x 700 window with 3 scenes gives 2 x (700 + 26 + 24) = 1500 for the scene
        // rows.
        const int height =
            60 + sceneRows * (window.height() + titleHeight + kGap) + 40 + rowsHeight + kGap;

        QImage page(width, height, QImage::Format_ARGB32_Premultiplied);
        page.fill(kPage);
        QPainter painter(&page);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont heading(QStringLiteral("DejaVu Sans"), 16);
        heading.setBold(true);
        QFont small(QStringLiteral("DejaVu Sans"), 10);

        painter.setFont(heading);
        painter.setPen(kText);
        painter.drawText(QRect(kGap, 12, width - 2 * kGap, 36), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Skin \"%1\"  -  %2 problem(s)")
                             .arg(m_skin.Name())
                             .arg(m_report.problems.size()));

        int y = 60;
        painter.setFont(small);
        for (int i = 0; i < sceneList.size(); ++i) {
            const int column = i % sceneColumns;
            const int x = kGap + column * (window.width() + kGap);
            // A new scene row starts at each even index after the first, and y moves down by one
            // scene height.
            if (column == 0 && i > 0)
                y += window.height() + titleHeight + kGap;
            painter.setPen(kDim);
            painter.drawText(QRect(x, y, window.width(), titleHeight), Qt::AlignLeft,
                             sceneList[i].first);
            painter.drawImage(x, y + titleHeight, sceneList[i].second);
        }
        // Moves past the last scene row, which the loop never adds, plus 10 pixels.
        y += window.height() + titleHeight + kGap + 10;

        painter.setFont(heading);
        painter.setPen(kText);
        painter.drawText(QRect(kGap, y, width, 30), Qt::AlignLeft,
                         QStringLiteral("Button sets: normal, hover, clicked, disabled, "
                                        "animation frames"));
        y += 40;
        for (const ButtonRow& row : m_rows) {
            int rowHeight = 0;
            for (const StatePicture& state : row.states)
                rowHeight = std::max(rowHeight, state.image.height());
            painter.setFont(small);
            painter.setPen(kText);
            // The title is vertically centred beside the pictures, below the line that holds the
            // state labels.
            painter.drawText(QRect(kGap, y + titleHeight, kLabelWidth - 10, rowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, row.title);
            int x = kGap + kLabelWidth;
            // An empty row means the button drew none of the positions that captureStates looks
            // for.
            if (row.states.isEmpty()) {
                painter.setPen(QColor(255, 120, 120));
                painter.drawText(QRect(x, y + titleHeight, 600, 20), Qt::AlignLeft,
                                 QStringLiteral("draws nothing (fewer than four pictures)"));
            }
            for (const StatePicture& state : row.states) {
                painter.setPen(kDim);
                painter.drawText(QRect(x, y, columnWidth(state.image), titleHeight),
                                 Qt::AlignLeft | Qt::AlignBottom, state.label);
                painter.drawImage(x, y + titleHeight, state.image);
                x += columnWidth(state.image) + 12;
            }
            y += rowHeight + titleHeight + 10;
        }
        // Ends painting before the page is returned.
        painter.end();
        return page;
    }

    // Declared after its use, which is allowed because member function bodies see the whole class.
    struct Placed {
        QString section;
        QString id;
        QRect place;
        QImage look;
    };

    CSkin& m_skin;
    SkinReport& m_report;
    ReportingBox m_box;
    QImage m_menu;
    QImage m_area;
    QImage m_pause;
    QWidget m_window;
    // m_window is declared before m_pool, so it is constructed first and destroyed last; the pool
    // depends on that order.
    ButtonPool m_pool{&m_window};
    FrameSetPool m_frames;
    std::deque<FrameSet> m_screenFrames;
    QList<Placed> m_placed;
    QList<ButtonRow> m_rows;
    // Non-owning pointers to buttons that m_window owns; they stay null when their frame set fails
    // to load.
    AnimButton* m_panel = nullptr;
    FrameSet m_panelFrames;
    AnimButton* m_nameTab = nullptr;
};

} // namespace

// The Preview and all its widgets are destroyed on return; only the composed image remains.
QImage RenderPreview(CSkin& skin, const QList<SectionInfo>& sections, SkinReport& report)
{
    Preview preview(skin, report);
    return preview.Render(sections);
}
