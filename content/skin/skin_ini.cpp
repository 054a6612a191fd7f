#include "skin_ini.h"

#include "skin_layout.h"

#include <QStringList>

using namespace SkinLayout;

namespace {

QString buttonValue(const QString& id, const QRect& place, const QString& caption)
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(id)
        .arg(place.left())
        .arg(place.top())
        .arg(place.width())
        .arg(place.height())
        .arg(caption);
}

void addButtons(QStringList& lines, const QList<MenuButtonSpec>& buttons)
{
    for (int i = 0; i < buttons.size(); ++i)
        lines << QStringLiteral("Button%1=%2")
                     .arg(i + 1)
                     .arg(buttonValue(buttons[i].id, buttons[i].place, buttons[i].caption));
}

} // namespace

QList<MenuButtonSpec> MainMenuButtons()
{
    return {
        {"Daily", MenuTileRect(0, 0), "Daily Test", Palette::Orange, Emblem::Sun},
        {"Practice", MenuTileRect(1, 0), "Practice", Palette::Blue, Emblem::Target},
        {"RewardGames", MenuTileRect(0, 1), "Reward Games", Palette::Violet, Emblem::Star},
        {"Progress", MenuTileRect(1, 1), "My Progress", Palette::Green, Emblem::Chart},
    };
}

QList<MenuButtonSpec> CommonOptionButtons()
{
    // SoundOff lies over SoundOn and is built after it, so it shows in front while the sound
    // is off.
    return {
        {"back", OptionRect(0), "Back", Palette::Blue, Emblem::ArrowLeft},
        {"MainMenu", OptionRect(1), "Main Menu", Palette::Green, Emblem::House},
        {"player", OptionRect(2), "Players", Palette::Violet, Emblem::Person},
        {"help", OptionRect(3), "Help", Palette::Teal, Emblem::Question},
        {"SoundOn", OptionRect(4), "Sound Off", Palette::Orange, Emblem::SpeakerOn},
        {"SoundOff", OptionRect(4), "Sound On", Palette::Slate, Emblem::SpeakerOff},
        {"exit", OptionRect(5), "Exit", Palette::Coral, Emblem::Power},
    };
}

QList<QString> GameCategories()
{
    return {QStringLiteral("Core"), QStringLiteral("Workout"), QStringLiteral("Fun")};
}

QString SkinIniText()
{
    QStringList lines;
    lines << "; The default skin: a sunny meadow with glossy buttons."
          << ""
          << "[font]"
          << "Title=DejaVu Sans"
          // Dark navy text for the message box (red is the lowest byte).
          << QStringLiteral("Colour=") + QStringLiteral("%1%2%3")
                                             .arg(Palette::Ink.blue(), 2, 16, QLatin1Char('0'))
                                             .arg(Palette::Ink.green(), 2, 16, QLatin1Char('0'))
                                             .arg(Palette::Ink.red(), 2, 16, QLatin1Char('0'))
                                             .toUpper()
          << ""
          << "[Position]" << QStringLiteral("GameAreaLeft=%1").arg(GameArea.left())
          << QStringLiteral("GameAreaTop=%1").arg(GameArea.top())
          << QStringLiteral("GameAreaWidth=%1").arg(GameArea.width())
          << QStringLiteral("GameAreaHeight=%1").arg(GameArea.height())
          << QStringLiteral("MenuLeft=%1").arg(MenuLeft)
          << QStringLiteral("MenuTop=%1").arg(MenuTop)
          << QStringLiteral("PlayerNameLeft=%1").arg(ColumnContentLeft)
          << QStringLiteral("PlayerNameTop=%1").arg(NameTabTop)
          << QStringLiteral("levelleft=%1").arg(LevelLeft)
          << QStringLiteral("leveltop=%1").arg(LevelTop) << ""
          << "[Graphics]" << QStringLiteral("MinX=%1").arg(MinScreenWidth)
          << QStringLiteral("MinY=%1").arg(MinScreenHeight) << "";

    lines << "[MainMenu]"
          << "FrameDelay=30"
          << "AlphaBlend=1"
          << "Font=DejaVu Sans,18,FFFFFF,B"
          << "ShowCaption=1"
          << "WordWrap=1" << QStringLiteral("CaptionY=%1").arg(MenuTileCaptionY);
    addButtons(lines, MainMenuButtons());
    lines << "";

    // Never shown by the main window; its one button does nothing when clicked.
    lines << "[Categories]"
          << "FrameDelay=30"
          << "AlphaBlend=1"
          << "Font=DejaVu Sans,12,FFFFFF,B"
          << "ShowCaption=1"
          << "WordWrap=1" << QStringLiteral("CaptionY=%1").arg(GameTileCaptionY)
          << QStringLiteral("Button1=%1").arg(buttonValue("exercise", GameTileRect(0), "Exercises"))
          << "";

    // Icon buttons: their captions show as tooltips under the row.
    lines << "[CommonOptions]"
          << "FrameDelay=25"
          << "AlphaBlend=1"
          << "ShowCaption=0";
    addButtons(lines, CommonOptionButtons());
    lines << "";

    // One section per game category: Button i places the category's i-th game; the id and the
    // caption come from the game.
    for (const QString& category : GameCategories()) {
        lines << QStringLiteral("[%1]").arg(category) << "FrameDelay=30"
              << "AlphaBlend=1"
              << "Font=DejaVu Sans,12,FFFFFF,B"
              << "ShowCaption=1"
              << "WordWrap=1" << QStringLiteral("CaptionY=%1").arg(GameTileCaptionY);
        for (int i = 0; i < GameColumns * GameRows; ++i)
            lines << QStringLiteral("Button%1=%2")
                         .arg(i + 1)
                         .arg(buttonValue(QStringLiteral("Game%1").arg(i + 1), GameTileRect(i),
                                          QStringLiteral("Game %1").arg(i + 1)));
        lines << "";
    }
    return lines.join(QLatin1Char('\n'));
}
