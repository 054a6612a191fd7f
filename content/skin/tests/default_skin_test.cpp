// The staged default skin, read through the program's skin code: it is listed on the screens
// it is made for, and its Skin.ini places fit together in the main window.

#include "app/paths.h"
#include "skin/colskin.h"
#include "skin/cskin.h"
#include "skin/frame_set.h"
#include "skin/screen_info.h"
#include "skin/skin_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kSkinName = QFileInfo(QStringLiteral(DEFAULT_SKIN_DIR)).fileName();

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

class DefaultSkin : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A copy, since reading a skin writes missing keys back into its Skin.ini.
        ASSERT_TRUE(folder.isValid());
        skins = FolderPath(folder.path());
        const QDir source(QStringLiteral(DEFAULT_SKIN_DIR));
        ASSERT_TRUE(QDir().mkpath(skins + kSkinName));
        for (const QString& name : source.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(name), skins + kSkinName + "/" + name));
    }
    int number(const char* key) const
    {
        return SkinInteger(skin->GetSetting(QStringLiteral("Position"), QLatin1String(key)));
    }

    QTemporaryDir folder;
    QString skins;
    FixedScreenInfo screen{QSize(1280, 1024)};
    std::unique_ptr<CSkin> skin;
};

TEST_F(DefaultSkin, IsListedOnScreensFromItsMinimumUp)
{
    const struct {
        QSize screen;
        bool listed;
    } cases[] = {
        {{1024, 768}, true}, {{1280, 1024}, true}, {{1023, 768}, false}, {{1024, 767}, false}};
    for (const auto& c : cases) {
        const FixedScreenInfo info(c.screen);
        const colSkin list(skins, info);
        EXPECT_EQ(list.Find(kSkinName) != nullptr, c.listed)
            << c.screen.width() << "x" << c.screen.height();
    }
}

TEST_F(DefaultSkin, PlacesFitTheWindow)
{
    skin = std::make_unique<CSkin>(skins, screen);
    skin->SetName(kSkinName);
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

} // namespace
