#include "skin/cskin.h"

#include "app/app_error.h"
#include "app/ini.h"
#include "app/paths.h"
#include "app/regular_file.h"
#include "skin/screen_info.h"
#include "skin/skin_values.h"

namespace {
constexpr int kInvalidSkin = 5; // "Invalid procedure call or argument"
} // namespace

void CSkinPic::Load(const QString& file)
{
    if (!m_picture.isNull())
        return;
    m_picture = m_cache.Load(file);
}

CSkin::CSkin(QString skinsFolder, const ScreenInfo& screen)
    : m_skinsFolder(FolderPath(std::move(skinsFolder))), m_screen(screen)
{}

void CSkin::SetName(const QString& name, Load load)
{
    m_name = name;
    m_values.reset();
    if (load == Load::SettingsOnly)
        ReadSettings();
    else
        LoadIniFile();
}

QString CSkin::Folder() const
{
    return FolderPath(ResolvePath(m_skinsFolder + m_name));
}

QString CSkin::filePath(const QString& name) const
{
    return ResolvePath(Folder() + name);
}

QString CSkin::iniFile() const
{
    return filePath(QStringLiteral("Skin.ini"));
}

void CSkin::LoadIniFile()
{
    ReadSettings();
    LoadButtonPictures();
}

bool CSkin::HasButtonFiles() const
{
    for (const char* name : {"ButtonBackground.gif", "ButtonHighlight.gif", "ButtonSelected.gif"})
        if (!FileExists(filePath(QLatin1String(name))))
            return false;
    return true;
}

void CSkin::LoadButtonPictures()
{
    ButtonBackground();
    ButtonHighlight();
    ButtonSelected();
}

void CSkin::ReadSettings()
{
    const QString ini = iniFile();
    // A pipe, device or folder in the file's place would read as empty and give a skin of
    // defaults: the skin is refused instead.
    if (const std::optional<FileRefusal> refusal = CheckRegularFile(ini, FileBound::Ini);
        refusal && !refusal->missing())
        throw AppError(kInvalidSkin, QStringLiteral("CSkin"), refusal->reason);
    const auto readInteger = [&](const char* section, const char* key, std::int32_t present) {
        return SkinInteger(
            ReadIni(QLatin1String(section), QLatin1String(key), QString::number(present), ini));
    };
    m_titleFont = ReadIni(QStringLiteral("font"), QStringLiteral("Title"),
                          QStringLiteral("Times New Roman"), ini);
    m_fontColour = SkinColour(
        ReadIni(QStringLiteral("font"), QStringLiteral("Colour"), QStringLiteral("0"), ini));
    m_gameAreaLeft = readInteger("Position", "GameAreaLeft", m_gameAreaLeft);
    m_gameAreaTop = readInteger("Position", "GameAreaTop", m_gameAreaTop);
    m_gameAreaWidth = readInteger("Position", "GameAreaWidth", m_gameAreaWidth);
    m_gameAreaHeight = readInteger("Position", "GameAreaHeight", m_gameAreaHeight);
    m_menuLeft = readInteger("Position", "MenuLeft", m_menuLeft);
    m_menuTop = readInteger("Position", "MenuTop", m_menuTop);
    m_minScreenHeight = readInteger("Graphics", "MinY", m_minScreenHeight);
    m_minScreenWidth = readInteger("Graphics", "MinX", m_minScreenWidth);
}

bool CSkin::CanBeUsed() const
{
    const QSize screen = m_screen.size();
    return screen.width() >= m_minScreenWidth && screen.height() >= m_minScreenHeight;
}

QString CSkin::GetSetting(const QString& section, const QString& parameter) const
{
    // Read once: building the window asks for dozens of keys. The settings read above may
    // have written defaults into the file first; nothing writes it afterwards.
    if (!m_values)
        m_values.emplace(iniFile());
    return m_values->value(section, parameter);
}

QImage CSkin::Pic(const QString& name)
{
    const QString key = name.toLower();
    const auto found = m_named.constFind(key);
    if (found != m_named.constEnd())
        return *found;
    QImage picture;
    const QString base = Folder() + name;
    try {
        if (FileExists(base + QStringLiteral(".tif")))
            picture = m_cache.LoadTiff(base + QStringLiteral(".tif"));
        else if (FileExists(base + QStringLiteral(".gif")))
            picture = m_cache.Load(base + QStringLiteral(".gif"));
        else if (FileExists(base + QStringLiteral(".jpg")))
            picture = m_cache.Load(base + QStringLiteral(".jpg"));
    } catch (const std::exception&) {
        picture = QImage();
    }
    m_named.insert(key, picture);
    return picture;
}

CSkinPic& CSkin::wholeWindowPicture(std::unique_ptr<CSkinPic>& slot, const QString& file)
{
    if (!slot) {
        slot = std::make_unique<CSkinPic>(m_cache);
        slot->Load(filePath(file));
    }
    return *slot;
}

CSkinPic& CSkin::Frame()
{
    return wholeWindowPicture(m_frame, QStringLiteral("bg.jpg"));
}

CSkinPic& CSkin::FrameArea()
{
    return wholeWindowPicture(m_frameArea, QStringLiteral("bgarea.jpg"));
}

QImage CSkin::fixedPicture(std::optional<QImage>& slot, const QString& file)
{
    if (!slot)
        slot = m_cache.Load(filePath(file));
    return *slot;
}

QImage CSkin::DialogPicture()
{
    return fixedPicture(m_dialogPicture, QStringLiteral("DialogPicture.gif"));
}

QImage CSkin::WideButton()
{
    return fixedPicture(m_wideButton, QStringLiteral("WideButton.gif"));
}

QImage CSkin::WideButtonPressed()
{
    return fixedPicture(m_wideButtonPressed, QStringLiteral("WideButtonPressed.gif"));
}

QImage CSkin::VeryWideButton()
{
    return fixedPicture(m_veryWideButton, QStringLiteral("VeryWideButton.gif"));
}

QImage CSkin::VeryWideButtonPressed()
{
    return fixedPicture(m_veryWideButtonPressed, QStringLiteral("VeryWideButtonPressed.gif"));
}

QImage CSkin::ButtonBackground()
{
    return fixedPicture(m_buttonBackground, QStringLiteral("ButtonBackground.gif"));
}

QImage CSkin::ButtonHighlight()
{
    return fixedPicture(m_buttonHighlight, QStringLiteral("ButtonHighlight.gif"));
}

QImage CSkin::ButtonSelected()
{
    return fixedPicture(m_buttonSelected, QStringLiteral("ButtonSelected.gif"));
}
