/*
 * Turns a SkinStyle into the complete Skin.ini text. The text has a [font] section, [Position] and
 * [Graphics] keys read from the SkinLayout, an optional [Chart] section, and then button sections
 * for the main menu, the categories, the common options and each game category. Every button place
 * comes from the layout's menuButtonRect, optionRect or gameTileRect, so the keys are derived from
 * the same numbers the pictures are drawn from. MainMenuButtons and CommonOptionButtons are public
 * so that other code can use the same lists in the same order.
 */
#include "skin_ini.h"

#include <QStringList>

namespace {

// Joins the fields with commas in the order id, left, top, width, height, caption. For Meadow's
// first main menu button this gives "Daily,34,145,290,220,#4001".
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

// A colour as Skin.ini writes it: hexadecimal with red in the lowest byte.
QString iniColour(const QColor& colour)
{
    // The arguments go blue first, each as two zero-padded hex digits, and alpha is dropped. For
    // example, Evening's ink QColor(0x23, 0x29, 0x38) becomes "382923".
    return QStringLiteral("%1%2%3")
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

void addButtons(QStringList& lines, const QList<MenuButtonSpec>& buttons)
{
    // Keys are numbered from 1 in list order, so reordering a list renumbers its Button keys.
    for (int i = 0; i < buttons.size(); ++i)
        lines << QStringLiteral("Button%1=%2")
                     .arg(i + 1)
                     .arg(buttonValue(buttons[i].id, buttons[i].place, buttons[i].caption));
}

} // namespace

// Exactly four entries, matching menuButtonRect's index range of 0 to 3.
QList<MenuButtonSpec> MainMenuButtons(const SkinStyle& style)
{
    const SkinPalette& p = style.palette;
    const SkinLayout& l = style.layout;
    // Captions are string ids (content/lang/<code>/strings.txt): the program shows them in its
    // language.
    return {
        {"Daily", l.menuButtonRect(0), "#4001", p.orange, Emblem::Sun},
        {"Practice", l.menuButtonRect(1), "#4020", p.blue, Emblem::Target},
        {"RewardGames", l.menuButtonRect(2), "#4021", p.violet, Emblem::Star},
        {"Progress", l.menuButtonRect(3), "#4022", p.green, Emblem::Chart},
    };
}

// Eight buttons share seven slots, because SoundOn and SoundOff both take slot 4. In Meadow, slot
// i starts at x = 689 + 1 + 38·i, so slot 1 is at 728.
QList<MenuButtonSpec> CommonOptionButtons(const SkinStyle& style)
{
    const SkinPalette& p = style.palette;
    const SkinLayout& l = style.layout;
    // SoundOff lies over SoundOn and is built after it, so it shows in front while the sound
    // is off.
    return {
        {"back", l.optionRect(0), "#4023", p.blue, Emblem::ArrowLeft},
        {"MainMenu", l.optionRect(1), "#4024", p.green, Emblem::House},
        {"player", l.optionRect(2), "#4025", p.violet, Emblem::Person},
        {"help", l.optionRect(3), "#4026", p.teal, Emblem::Question},
        {"SoundOn", l.optionRect(4), "#4027", p.orange, Emblem::SpeakerOn},
        {"SoundOff", l.optionRect(4), "#4028", p.slate, Emblem::SpeakerOff},
        {"settings", l.optionRect(5), "#1700", p.indigo, Emblem::Gear},
        {"exit", l.optionRect(6), "#4029", p.coral, Emblem::Power},
    };
}

// Each name becomes a section header such as "[Core]" in SkinIniText.
QList<QString> GameCategories()
{
    return {QStringLiteral("Core"), QStringLiteral("Workout"), QStringLiteral("Fun")};
}

// Blank strings become the empty lines between sections, and the lines are joined with '\n' and no
// final newline.
QString SkinIniText(const SkinStyle& style)
{
    const SkinLayout& l = style.layout;
    QStringList lines;
    lines << style.comment << ""
          << "[font]"
          << QStringLiteral("Title=") + style.fonts.title
          // The message box's text, on the dialog card.
          << QStringLiteral("Colour=") + iniColour(style.palette.ink);
    // These keys are written only when the style sets a valid colour; Meadow sets neither, so its
    // file has no PanelColour or MenuColour.
    if (style.fonts.panelText.isValid())
        lines << QStringLiteral("PanelColour=") + iniColour(style.fonts.panelText);
    if (style.fonts.menuText.isValid())
        lines << QStringLiteral("MenuColour=") + iniColour(style.fonts.menuText);
    lines << ""
          << "[Position]" << QStringLiteral("GameAreaLeft=%1").arg(l.gameArea.left())
          << QStringLiteral("GameAreaTop=%1").arg(l.gameArea.top())
          << QStringLiteral("GameAreaWidth=%1").arg(l.gameArea.width())
          << QStringLiteral("GameAreaHeight=%1").arg(l.gameArea.height())
          << QStringLiteral("MenuLeft=%1").arg(l.menuLeft)
          << QStringLiteral("MenuTop=%1").arg(l.menuTop)
          << QStringLiteral("PlayerNameLeft=%1").arg(l.columnContentLeft)
          << QStringLiteral("PlayerNameTop=%1").arg(l.nameTabTop)
          << QStringLiteral("levelleft=%1").arg(l.levelLeft)
          << QStringLiteral("leveltop=%1").arg(l.levelTop) << ""
          << "[Graphics]" << QStringLiteral("MinX=%1").arg(l.minScreenWidth)
          << QStringLiteral("MinY=%1").arg(l.minScreenHeight) << "";

    // Entries are written in the list's order; Meadow assigns no chart, so only Evening gets this
    // section.
    if (!style.chart.isEmpty()) {
        lines << "[Chart]";
        for (const ChartColour& entry : style.chart)
            lines << entry.key + QLatin1Char('=') + iniColour(entry.colour);
        lines << "";
    }

    lines << "[MainMenu]"
          << "FrameDelay=30"
          << "AlphaBlend=1" << QStringLiteral("Font=") + style.fonts.menu << "ShowCaption=1"
          << "WordWrap=1" << QStringLiteral("CaptionY=%1").arg(l.menuCaptionY);
    addButtons(lines, MainMenuButtons(style));
    lines << "";

    // Never shown by the main window; its one button does nothing when clicked.
    lines << "[Categories]"
          << "FrameDelay=30"
          << "AlphaBlend=1" << QStringLiteral("Font=") + style.fonts.tiles << "ShowCaption=1"
          << "WordWrap=1" << QStringLiteral("CaptionY=%1").arg(l.gameTileCaptionY)
          << QStringLiteral("Button1=%1").arg(buttonValue("exercise", l.gameTileRect(0), "#4030"))
          << "";

    // Icon buttons: their captions show as tooltips under the row.
    lines << "[CommonOptions]"
          << "FrameDelay=25"
          << "AlphaBlend=1"
          << "ShowCaption=0";
    addButtons(lines, CommonOptionButtons(style));
    lines << "";

    // One section per game category: Button i places the category's i-th game; the id and the
    // caption come from the game.
    for (const QString& category : GameCategories()) {
        lines << QStringLiteral("[%1]").arg(category) << "FrameDelay=30"
              << "AlphaBlend=1" << QStringLiteral("Font=") + style.fonts.tiles << "ShowCaption=1"
              << "WordWrap=1" << QStringLiteral("CaptionY=%1").arg(l.gameTileCaptionY);
        // Both skins keep the default 3 x 3 grid, so each category gets Button1 to Button9. For
        // Meadow, index 4 (column 1, row 1) sits at 20+16+205 = 241, 80+22+168 = 270.
        for (int i = 0; i < l.gameColumns * l.gameRows; ++i)
            lines << QStringLiteral("Button%1=%2")
                         .arg(i + 1)
                         .arg(buttonValue(QStringLiteral("Game%1").arg(i + 1), l.gameTileRect(i),
                                          QStringLiteral("Game %1").arg(i + 1)));
        lines << "";
    }
    return lines.join(QLatin1Char('\n'));
}
