/*
 * Builds a section of skinned buttons from the skin's settings and then looks them up and controls
 * them. BuildFromIni reads the section's shared look, then walks Button1, Button2 and so on until
 * a key is empty or the category runs out of games. For each one it takes the pool's button and
 * frame set at the index equal to the present Count(), loads the pictures, sets the button up and
 * registers it. Errors are thrown as AppError inside buildSection and shown in a message box.
 * Buttons registered before the error stay registered. Lookups are by 1-based position or by
 * case-insensitive id, and group actions treat an empty group name as every button.
 */
#include "skin/colbutton.h"

#include "app/app_error.h"
#include "app/paths.h"
#include "app/resources.h"
#include "skin/cskin.h"
#include "skin/logging.h"
#include "skin/plain_message_box.h"
#include "skin/skin_values.h"

#include <algorithm>

namespace {

constexpr int kSubscriptOutOfRange = 9;
constexpr int kTypeMismatch = 13;
constexpr int kKeyInUse = 457;
constexpr int kPlainFields = 6;
constexpr int kCategoryFields = 5;

// The look shared by every button of a section.
struct SectionLook {
    int frameDelay = 0;
    bool alphaBlend = false;
    bool hasFont = false;
    QFont font;
    QColor foreColor = Qt::black;
    bool showCaption = false;
    bool sticky = false;
    bool wordWrap = false;
    int captionY = 0;
};

double fontSize(const QString& field)
{
    // "12.5" gives 12.5; "0", "-3" or "big" throw a type mismatch.
    bool ok = false;
    const double size = field.trimmed().toDouble(&ok);
    if (!ok || size <= 0)
        throw AppError(kTypeMismatch, QStringLiteral("colButton"),
                       QStringLiteral("Type mismatch: font size \"%1\"").arg(field));
    return size;
}

SectionLook readLook(const CSkin& skin, const QString& section)
{
    const auto setting = [&](const char* key) {
        return skin.GetSetting(section, QLatin1String(key));
    };
    SectionLook look;
    look.frameDelay = LeadingNumber(setting("FrameDelay"));
    look.alphaBlend = LeadingNumber(setting("AlphaBlend")) != 0;
    const QString font = setting("Font");
    if (!font.isEmpty()) {
        const QStringList fields = font.split(QLatin1Char(','));
        // A Font setting is comma-separated as face, size, colour and an optional style. Fewer
        // than three fields is an error rather than a partial font.
        if (fields.size() < 3)
            throw AppError(kSubscriptOutOfRange, QStringLiteral("colButton"),
                           QStringLiteral("Font of [%1] needs face, size and colour: \"%2\"")
                               .arg(section, font));
        look.hasFont = true;
        look.font = QFont(fields[0].trimmed());
        look.font.setPointSizeF(fontSize(fields[1]));
        look.foreColor = ColourFromNumber(RequiredSkinColour(fields[2]));
        // Bold whenever the fourth field contains a capital B anywhere; a lowercase b does not
        // count.
        look.font.setBold(fields.size() >= 4 && fields[3].contains(QLatin1Char('B')));
    }
    // Only the exact text "1" switches these on; "2" or "true" leave them off.
    look.showCaption = setting("ShowCaption") == QLatin1String("1");
    look.sticky = setting("Sticky") == QLatin1String("1");
    look.wordWrap = setting("WordWrap") == QLatin1String("1");
    look.captionY = LeadingNumber(setting("CaptionY"));
    return look;
}

} // namespace

QString GameButtonId(const QString& componentName)
{
    QString id = componentName;
    // QString::remove takes out every occurrence, case-sensitively: "pool.swf" becomes "pool",
    // while "Pool.SWF" stays as it is.
    return id.remove(QStringLiteral(".swf"), Qt::CaseSensitive);
}

ButtonPool::ButtonPool(QWidget* window) : m_window(window)
{
    // Makes sure slot 0 exists from the start.
    At(0);
}

QString SkinCaption(const QString& written, const CResource* strings)
{
    if (!strings || !written.startsWith(QLatin1Char('#')))
        return written;
    bool isNumber = false;
    const int id = written.mid(1).toInt(&isNumber);
    // Digits only: "#+1" or "# 1" are captions of their own.
    const bool digits = std::all_of(written.begin() + 1, written.end(),
                                    [](QChar c) { return c >= u'0' && c <= u'9'; });
    // "#12" looks up string 12. "#", "#0", "#12a", "#+1" and ids above 32767 stay as written. So
    // does an id whose string is empty, shown below.
    if (!isNumber || !digits || id < 1 || id > 32767)
        return written;
    const QString text = strings->GetString(id);
    return text.isEmpty() ? written : text;
}

AnimButton* ButtonPool::At(int n)
{
    // Grows the pool up to slot n. New buttons are parented to the window and hidden, so they stay
    // invisible until a group is shown.
    while (m_buttons.size() <= n) {
        auto* button = new AnimButton(m_window);
        button->hide();
        m_buttons.append(button);
    }
    return m_buttons[n];
}

FrameSet& FrameSetPool::At(int n)
{
    // Asking for slot n grows the pool to n + 1 default frame sets.
    if (static_cast<int>(m_sets.size()) <= n)
        m_sets.resize(static_cast<size_t>(n) + 1);
    return m_sets[static_cast<size_t>(n)];
}

colButton::colButton(PlainMessageBox& box, QString appTitle, const CResource* strings)
    : m_box(box), m_appTitle(std::move(appTitle)), m_strings(strings)
{}

void colButton::BuildFromIni(CSkin& skin, const QString& sectionName, QWidget* parentForm,
                             ButtonPool& buttonArray, FrameSetPool& imageArray,
                             const QString& imageFolder, const ButtonCategory* cat)
{
    // Anything thrown while building, AppError or otherwise, ends the section. The message box
    // shows it, and the enable and hide pass below is skipped.
    try {
        buildSection(skin, sectionName, buttonArray, imageArray, imageFolder, cat);
    } catch (const std::exception& error) {
        const auto* appError = dynamic_cast<const AppError*>(&error);
        const QString text = appError ? appError->description() : QString::fromUtf8(error.what());
        qCDebug(lcSkin) << "button section" << sectionName << "stopped:" << text;
        m_box.Show(parentForm, m_appTitle, text);
        return;
    }
    // Both calls use an empty group name, so they reach every registered button, including those
    // of sections built earlier.
    GroupEnabled(QString(), true);
    GroupVisible(QString(), false);
}

void colButton::buildSection(CSkin& skin, const QString& sectionName, ButtonPool& buttonArray,
                             FrameSetPool& imageArray, const QString& imageFolder,
                             const ButtonCategory* cat)
{
    const SectionLook look = readLook(skin, sectionName);
    const QString folder = FolderPath(imageFolder);
    for (int i = 1;; ++i) {
        // Count() grows by one with each registered button, so the pool slot follows the number of
        // buttons across all sections built into this collection.
        const int n = Count();
        const QString key = QStringLiteral("Button%1").arg(i);
        const QString value = skin.GetSetting(sectionName, key);
        if (value.isEmpty())
            return;
        // For a category, Button keys beyond the category's game count are ignored.
        if (cat && cat->games.size() < i)
            return;
        const QStringList fields = value.split(QLatin1Char(','));
        // For a category, the id and caption come from the game, so the fifth field isn't needed;
        // fields 1 to 4 are the geometry either way.
        const int needed = cat ? kCategoryFields : kPlainFields;
        if (fields.size() < needed)
            throw AppError(kSubscriptOutOfRange, QStringLiteral("colButton"),
                           QStringLiteral("%1 of [%2] has %3 fields; %4 are needed: \"%5\"")
                               .arg(key, sectionName)
                               .arg(fields.size())
                               .arg(needed)
                               .arg(value));
        const QString id = cat ? cat->games[i - 1].id : fields[0];
        if (id.isEmpty())
            throw AppError(kSubscriptOutOfRange, QStringLiteral("colButton"),
                           QStringLiteral("%1 of [%2] has no button id").arg(key, sectionName));

        AnimButton* button = buttonArray.At(n);
        FrameSet& frames = imageArray.At(n);
        if (look.alphaBlend) {
            // In alpha mode, a button whose id has no "normal.tif" in the skin's pictures takes
            // the DefaultGame pictures, while still passing its own id.
            const bool own =
                !skin.Pictures().Find(folder + id + QStringLiteral("normal.tif")).isEmpty();
            LoadFrameSet(frames, folder, own ? id : QStringLiteral("DefaultGame"), id,
                         QStringLiteral(".tif"), &skin.Pictures());
        } else {
            LoadFrameSet(frames, folder, id, id, QStringLiteral(".gif"), &skin.Pictures());
        }

        button->SetButtonID(id);
        button->SetGroupName(cat ? cat->name : sectionName);
        button->setGeometry(SkinInteger(fields[1]), SkinInteger(fields[2]), SkinInteger(fields[3]),
                            SkinInteger(fields[4]));
        button->SetUseAlphaBlend(look.alphaBlend);
        button->SetWordWrap(look.wordWrap);
        button->SetCaptionY(look.captionY);
        button->SetCaption(cat ? cat->games[i - 1].caption
                               : SkinCaption(fields[5].trimmed(), m_strings));
        button->SetPics(frames);
        button->SetFrameDelay(look.frameDelay);
        button->SetSticky(look.sticky);
        if (look.hasFont)
            button->SetFont(look.font);
        button->SetForeColor(look.foreColor);
        button->SetShowCaption(look.showCaption);
        button->raise();

        // The duplicate check comes after setting up: a clashing button is configured in its pool
        // slot but never registered, so the next button built reuses that slot.
        if (Button(id))
            throw AppError(kKeyInUse, QStringLiteral("colButton"),
                           QStringLiteral("Button id \"%1\" of [%2] is already held by another "
                                          "button")
                               .arg(id, sectionName));
        m_buttons.append(button);
    }
}

AnimButton* colButton::Item(int position) const
{
    // Positions are 1-based: 1 returns the first registered button, and 0 or Count() + 1 throw. So
    // does an empty entry.
    if (position < 1 || position > Count() || !m_buttons[position - 1])
        throw AppError(kSubscriptOutOfRange, QStringLiteral("colButton"),
                       QStringLiteral("Subscript out of range: no button %1").arg(position));
    return m_buttons[position - 1];
}

AnimButton* colButton::Item(const QString& key) const
{
    AnimButton* button = Button(key);
    if (!button)
        throw AppError(kSubscriptOutOfRange, QStringLiteral("colButton"),
                       QStringLiteral("Subscript out of range: no button \"%1\"").arg(key));
    return button;
}

AnimButton* colButton::Button(const QString& buttonId) const
{
    // Returns the first match. Because the comparison ignores case, "Play" and "play" count as the
    // same id in the duplicate check.
    for (const auto& button : m_buttons)
        if (button && button->ButtonID().compare(buttonId, Qt::CaseInsensitive) == 0)
            return button;
    return nullptr;
}

template <typename Action> void colButton::forGroup(const QString& groupName, Action action)
{
    for (const auto& button : m_buttons)
        if (button && (groupName.isEmpty() || button->GroupName() == groupName))
            action(button.data());
}

void colButton::GroupVisible(const QString& groupName, bool value)
{
    forGroup(groupName, [value](AnimButton* button) { button->setVisible(value); });
}

void colButton::GroupEnabled(const QString& groupName, bool value)
{
    forGroup(groupName, [value](AnimButton* button) { button->SetButtonEnabled(value); });
}

void colButton::GroupClicked(const QString& groupName, bool value)
{
    forGroup(groupName, [value](AnimButton* button) { button->SetClicked(value); });
}

void colButton::GetBackground(QWidget* container)
{
    forGroup(QString(), [container](AnimButton* button) { button->GetBackground(container); });
}

void colButton::Terminate()
{
    forGroup(QString(), [](AnimButton* button) { button->Terminate(); });
    // Only the list is emptied; the widgets stay with the window they were created on.
    m_buttons.clear();
}
