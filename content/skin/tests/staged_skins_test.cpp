// The staged skins, read through the program's skin code: each is listed on the screens it is
// made for, its Skin.ini places fit together in the main window, and its texts stand out from
// the pictures they are drawn on.

#include "app/paths.h"
#include "skin/colskin.h"
#include "skin/cskin.h"
#include "skin/frame_set.h"
#include "skin/picture.h"
#include "skin/screen_info.h"
#include "skin/skin_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The staged skins and the smallest screens they are designed for.
struct StagedSkin {
    const char* name;
    QSize minimum;
};

const StagedSkin kStagedSkins[] = {{"Meadow", {1024, 768}}, {"Evening", {1152, 864}}};

// Contrast ratio of two colours by their relative luminance (1 for equal colours, 21 for black
// on white); 4.5 is the usual least for text.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The average colour of a rectangle of a picture.
QColor average(const QImage& picture, const QRect& rect)
{
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            r += c.redF(), g += c.greenF(), b += c.blueF(), ++n;
        }
    return n ? QColor::fromRgbF(float(r / n), float(g / n), float(b / n)) : QColor();
}

struct SkinButton {
    QString id;
    QRect place;
};

QList<SkinButton> sectionButtons(const CSkin& skin, const QString& section)
{
    QList<SkinButton> buttons;
    for (int i = 1;; ++i) {
        const QStringList f =
            skin.GetSetting(section, QStringLiteral("Button%1").arg(i)).split(QLatin1Char(','));
        if (f.size() < 5)
            break;
        buttons.append({f[0], QRect(SkinInteger(f[1]), SkinInteger(f[2]), SkinInteger(f[3]),
                                    SkinInteger(f[4]))});
    }
    return buttons;
}

QRect buttonPlace(const QList<SkinButton>& buttons, const QString& id)
{
    for (const SkinButton& b : buttons)
        if (b.id.compare(id, Qt::CaseInsensitive) == 0)
            return b.place;
    return {};
}

class StagedSkins : public ::testing::TestWithParam<StagedSkin> {
protected:
    void SetUp() override
    {
        // A copy, since reading a skin writes missing keys back into its Skin.ini.
        ASSERT_TRUE(folder.isValid());
        skins = FolderPath(folder.path());
        skinName = QLatin1String(GetParam().name);
        const QDir source(QStringLiteral(SKINS_DIR) + QLatin1Char('/') + skinName);
        ASSERT_TRUE(source.exists(QStringLiteral("Skin.ini"))) << source.path().toStdString();
        ASSERT_TRUE(QDir().mkpath(skins + skinName));
        for (const QString& name : source.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(name), skins + skinName + "/" + name));
    }
    int number(const char* key) const
    {
        return SkinInteger(skin->GetSetting(QStringLiteral("Position"), QLatin1String(key)));
    }

    QTemporaryDir folder;
    QString skins;
    QString skinName;
    FixedScreenInfo screen{QSize(1280, 1024)};
    std::unique_ptr<CSkin> skin;
};

TEST_P(StagedSkins, IsListedOnScreensFromItsMinimumUp)
{
    const QSize minimum = GetParam().minimum;
    const struct {
        QSize screen;
        bool listed;
    } cases[] = {{minimum, true},
                 {{1600, 1200}, true},
                 {minimum - QSize(1, 0), false},
                 {minimum - QSize(0, 1), false}};
    for (const auto& c : cases) {
        const FixedScreenInfo info(c.screen);
        const colSkin list(skins, info);
        EXPECT_EQ(list.Find(skinName) != nullptr, c.listed)
            << c.screen.width() << "x" << c.screen.height();
    }
}

TEST_P(StagedSkins, PlacesFitTheWindow)
{
    skin = std::make_unique<CSkin>(skins, screen);
    skin->SetName(skinName);
    const QRect window(QPoint(0, 0), skin->Frame().picture().size());
    ASSERT_FALSE(window.isEmpty());
    EXPECT_EQ(skin->FrameArea().picture().size(), window.size());
    // The window with its frame fits the smallest screen the skin asks for.
    EXPECT_LE(window.width() + 16, skin->MinScreenWidth());
    EXPECT_LE(window.height() + 40, skin->MinScreenHeight());

    const QRect gameArea(skin->GameAreaLeft(), skin->GameAreaTop(), skin->GameAreaWidth(),
                         skin->GameAreaHeight());
    EXPECT_GE(gameArea.width(), 628);
    EXPECT_GE(gameArea.height(), 601);
    EXPECT_TRUE(window.contains(gameArea));

    const QList<SkinButton> common = sectionButtons(*skin, QStringLiteral("CommonOptions"));
    const QRect back = buttonPlace(common, QStringLiteral("back"));
    const QRect exit = buttonPlace(common, QStringLiteral("exit"));
    const QRect soundOn = buttonPlace(common, QStringLiteral("SoundOn"));
    ASSERT_FALSE(back.isEmpty());
    ASSERT_FALSE(exit.isEmpty());
    ASSERT_FALSE(soundOn.isEmpty());
    EXPECT_EQ(buttonPlace(common, QStringLiteral("SoundOff")), soundOn);

    FrameSet frames;
    LoadFrameSet(frames, skin->Folder(), QStringLiteral("PlayerNameSideTab"), &skin->Pictures());
    const QRect nameTab(QPoint(number("PlayerNameLeft"), number("PlayerNameTop")),
                        frames.FrameSize());
    LoadFrameSet(frames, skin->Folder(), QStringLiteral("PlayerTab"), &skin->Pictures());
    const QSize workoutSize = frames.FrameSize();
    // Fixed places the main window derives from the skin.
    const QRect workout(100, exit.bottom() + 1 - workoutSize.height() + 5, workoutSize.width(),
                        workoutSize.height());
    const int pickerTop = nameTab.bottom() + 1 + 10;
    const QRect picker(nameTab.left(), pickerTop, nameTab.width(), back.top() - pickerTop);
    const QRect level(number("levelleft"), number("leveltop"), 244, 44);
    const QRect tooltip(soundOn.left(), soundOn.bottom() + 1 + 5, soundOn.width(), 18);
    QList<QRect> panel;
    for (int i = 0; i < 3; ++i)
        panel.append(QRect(skin->MenuLeft(), skin->MenuTop() + 50 * i, 244, 44));

    EXPECT_GE(picker.height(), 8 * 27) << "room for eight result picker rows";
    for (const QRect& r : {nameTab, workout, level, tooltip, panel[0], panel[2]})
        EXPECT_TRUE(window.contains(r)) << r.x() << "," << r.y();
    // The side panel does not cover the game area, and its parts do not overlap.
    for (const QRect& r : {nameTab, level, panel[0], panel[2], back, exit})
        EXPECT_FALSE(r.intersects(gameArea)) << r.x() << "," << r.y();
    EXPECT_FALSE(panel[2].intersects(level.adjusted(0, -25, 0, 0))) << "level label room";
    EXPECT_FALSE(level.intersects(back));

    // Game buttons with the result label under them stay clear of the daily-test button and
    // of each other; main menu buttons stay in the window.
    for (const QString& section : {QStringLiteral("Core"), QStringLiteral("Workout"),
                                   QStringLiteral("Fun"), QStringLiteral("MainMenu")}) {
        const QList<SkinButton> buttons = sectionButtons(*skin, section);
        ASSERT_FALSE(buttons.isEmpty()) << section.toStdString();
        for (int i = 0; i < buttons.size(); ++i) {
            const QRect withLabel = buttons[i].place.adjusted(0, 0, 0, 20);
            EXPECT_TRUE(gameArea.contains(withLabel)) << section.toStdString() << " " << i;
            // The daily-test button shows only with the game lists.
            if (section != QLatin1String("MainMenu")) {
                EXPECT_FALSE(withLabel.intersects(workout)) << section.toStdString() << " " << i;
            }
            for (int j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(withLabel.intersects(buttons[j].place))
                    << section.toStdString() << " " << i << " " << j;
        }
    }
}

// Text drawn on the skin's pictures stands out from them: the message box's and screens' text
// (FontColour) on the dialog picture and on the area card, the main menu's captions on their
// buttons, the result labels under the game buttons on the menu card, the chart's text on the
// chart's background, the side panel's captions on the column, the tiles' captions on their
// bands.
TEST_P(StagedSkins, TextsStandOutFromWhatTheyAreDrawnOn)
{
    skin = std::make_unique<CSkin>(skins, screen);
    skin->SetName(skinName);
    const QColor ink = ColourFromNumber(skin->FontColour());
    const QImage dialog = skin->DialogPicture();
    const QImage area = skin->FrameArea().picture();
    ASSERT_FALSE(dialog.isNull());
    ASSERT_FALSE(area.isNull());
    const QRect gameArea(skin->GameAreaLeft(), skin->GameAreaTop(), skin->GameAreaWidth(),
                         skin->GameAreaHeight());

    const auto setting = [&](const char* section, const char* key) {
        return skin->GetSetting(QLatin1String(section), QLatin1String(key));
    };
    const QString chartText = setting("Chart", "Text");
    const QString chartBack = setting("Chart", "Background");
    const QString panel = setting("font", "PanelColour");
    const QString menuText = setting("font", "MenuColour");
    const QImage menuBackground = skin->Frame().picture();
    const QList<SkinButton> games = sectionButtons(*skin, QStringLiteral("Core"));
    ASSERT_FALSE(games.isEmpty());
    const QRect underGame(games[0].place.left() + 10, games[0].place.bottom() + 3,
                          games[0].place.width() - 20, 16);
    FrameSet name;
    LoadFrameSet(name, skin->Folder(), QStringLiteral("PlayerNameSideTab"), &skin->Pictures());
    const QPoint columnPoint(number("PlayerNameLeft"),
                             number("PlayerNameTop") + name.FrameSize().height() + 12);

    const struct {
        const char* what;
        QColor text;
        QColor ground;
        double least;
    } cases[] = {
        {"message box text on the dialog picture", ink,
         average(dialog, dialog.rect().adjusted(20, 20, -20, -20)), 4.5},
        {"screen text on the area card", ink, average(area, gameArea.adjusted(40, 40, -40, -40)),
         4.5},
        {"chart text on the chart",
         chartText.isEmpty() ? ink : ColourFromNumber(RequiredSkinColour(chartText)),
         chartBack.isEmpty() ? QColor(Qt::white) : ColourFromNumber(RequiredSkinColour(chartBack)),
         4.5},
        {"result labels under the game buttons",
         menuText.isEmpty() ? ink : ColourFromNumber(RequiredSkinColour(menuText)),
         average(menuBackground, underGame), 4.5},
        {"panel captions on the column",
         panel.isEmpty() ? QColor(Qt::white) : ColourFromNumber(RequiredSkinColour(panel)),
         average(area, QRect(columnPoint, QSize(name.FrameSize().width(), 40))), 4.5},
    };
    for (const auto& c : cases)
        EXPECT_GE(contrast(c.text, c.ground), c.least)
            << c.what << ": " << c.text.name().toStdString() << " on "
            << c.ground.name().toStdString();

    // Captions on the tiles of the main menu and of the game lists, on the band beneath them.
    for (const char* section : {"MainMenu", "Core"}) {
        const QStringList font = setting(section, "Font").split(QLatin1Char(','));
        ASSERT_GE(font.size(), 3) << section;
        const QColor caption = ColourFromNumber(RequiredSkinColour(font[2].trimmed()));
        const int captionY = SkinInteger(setting(section, "CaptionY"));
        const QList<SkinButton> tiles = sectionButtons(*skin, QLatin1String(section));
        ASSERT_FALSE(tiles.isEmpty()) << section;
        for (const SkinButton& tile : tiles) {
            QString file = skin->Folder() + tile.id + "normal.tif";
            if (!QFile::exists(file)) // game tiles without their own picture share one
                file = skin->Folder() + "DefaultGamenormal.tif";
            const QImage picture = LoadPictureFile(file);
            ASSERT_FALSE(picture.isNull()) << tile.id.toStdString();
            const QRect captionBox(picture.width() / 4, captionY, picture.width() / 2,
                                   std::min(20, picture.height() - captionY - 4));
            const QColor ground = average(picture, captionBox);
            EXPECT_GE(contrast(caption, ground), 4.5)
                << section << " caption of " << tile.id.toStdString() << ": "
                << caption.name().toStdString() << " on " << ground.name().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Staged, StagedSkins, ::testing::ValuesIn(kStagedSkins),
                         [](const ::testing::TestParamInfo<StagedSkin>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
