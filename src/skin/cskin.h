#pragma once

#include "app/ini.h"
#include "skin/controls/picture_provider.h"
#include "skin/picture_cache.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class ScreenInfo;

// A whole-window picture (bg.jpg, bgarea.jpg), loaded once.
class CSkinPic {
public:
    explicit CSkinPic(PictureCache& cache) : m_cache(cache) {}

    // Loads file unless a picture is already loaded; raises the loader's failure.
    void Load(const QString& file);
    const QImage& picture() const { return m_picture; }
    int Width() const { return m_picture.width(); }
    int Height() const { return m_picture.height(); }

private:
    PictureCache& m_cache;
    QImage m_picture;
};

// One skin: a folder of the skins folder holding Skin.ini and pictures. File, section and key
// names ignore letter case.
//
// Skin.ini keys read by LoadIniFile, in this order (missing or empty keys get their default
// written back):
//   [font]     Title (face of screen titles, "Times New Roman"), Colour (hexadecimal, "0")
//   [Position] GameAreaLeft, GameAreaTop, GameAreaWidth, GameAreaHeight, MenuLeft, MenuTop
//   [Graphics] MinY, MinX (smallest usable screen)
// then the pictures ButtonBackground.gif, ButtonHighlight.gif and ButtonSelected.gif must load.
// Every other key is read through GetSetting by the parts of the program that use it.
class CSkin : public PictureProvider {
public:
    // skinsFolder is the folder holding the skins; screen answers CanBeUsed.
    CSkin(QString skinsFolder, const ScreenInfo& screen);

    QString Name() const { return m_name; }
    // What SetName reads: everything LoadIniFile reads, or the Skin.ini values alone.
    enum class Load { Everything, SettingsOnly };
    // Stores the name and reads the settings at once (raises what it reads raises).
    void SetName(const QString& name, Load load = Load::Everything);
    // The skin's folder; always ends with "/".
    QString Folder() const;

    // Reads Skin.ini into the fields, then loads the three button pictures. A failure (a value
    // that does not convert, a picture that does not load) is raised as AppError; fields after
    // the failing step keep their values.
    void LoadIniFile();
    // The two halves of LoadIniFile: the Skin.ini values alone (all that choosing among skins
    // needs), and the decoding of the three button pictures.
    void ReadSettings();
    void LoadButtonPictures();
    // Whether the three button pictures are there, without decoding them.
    bool HasButtonFiles() const;

    bool CanBeUsed() const;

    QString TitleFontName() const { return m_titleFont; }
    std::int32_t FontColour() const { return m_fontColour; }
    void SetFontColour(std::int32_t colour) { m_fontColour = colour; }
    std::int32_t GameAreaLeft() const { return m_gameAreaLeft; }
    void SetGameAreaLeft(std::int32_t value) { m_gameAreaLeft = value; }
    std::int32_t GameAreaTop() const { return m_gameAreaTop; }
    void SetGameAreaTop(std::int32_t value) { m_gameAreaTop = value; }
    std::int32_t GameAreaWidth() const { return m_gameAreaWidth; }
    void SetGameAreaWidth(std::int32_t value) { m_gameAreaWidth = value; }
    std::int32_t GameAreaHeight() const { return m_gameAreaHeight; }
    void SetGameAreaHeight(std::int32_t value) { m_gameAreaHeight = value; }
    std::int32_t MenuLeft() const { return m_menuLeft; }
    void SetMenuLeft(std::int32_t value) { m_menuLeft = value; }
    std::int32_t MenuTop() const { return m_menuTop; }
    void SetMenuTop(std::int32_t value) { m_menuTop = value; }
    std::int32_t MinScreenWidth() const { return m_minScreenWidth; }
    std::int32_t MinScreenHeight() const { return m_minScreenHeight; }

    // The value of a Skin.ini key; a missing key gives empty text and nothing is written. The
    // file is read on the first call after SetName and kept: a skin does not change while the
    // program runs.
    QString GetSetting(const QString& section, const QString& parameter) const;

    // A named picture: name + ".tif" (decoded as TIFF), else ".gif", else ".jpg". Never fails;
    // a missing or broken picture is null. The answer for a name is kept for the run, empty or
    // not (a file added later is not picked up).
    QImage Pic(const QString& name);
    QImage NamedPicture(const QString& name) override { return Pic(name); }

    // bg.jpg and bgarea.jpg: made and loaded on first request, then kept (also when the load
    // failed, which is raised once).
    CSkinPic& Frame();
    CSkinPic& FrameArea();

    // Fixed pictures (the file of that name + ".gif"): loaded on the first request and kept;
    // a file that does not load raises the loader's failure.
    QImage DialogPicture();
    QImage WideButton();
    QImage WideButtonPressed();
    QImage VeryWideButton();
    QImage VeryWideButtonPressed();
    QImage ButtonBackground();
    QImage ButtonHighlight();
    QImage ButtonSelected();

    // The skin's decoded pictures; frame sets of this skin decode through it too.
    PictureCache& Pictures() { return m_cache; }
    int DecodeCount() const { return m_cache.DecodeCount(); }

private:
    QString iniFile() const;
    QString filePath(const QString& name) const;
    QImage fixedPicture(std::optional<QImage>& slot, const QString& file);
    CSkinPic& wholeWindowPicture(std::unique_ptr<CSkinPic>& slot, const QString& file);

    QString m_skinsFolder;
    const ScreenInfo& m_screen;
    QString m_name;
    mutable std::optional<IniValues> m_values; // Skin.ini, read on the first GetSetting
    QString m_titleFont;
    std::int32_t m_fontColour = 0;
    std::int32_t m_gameAreaLeft = 0;
    std::int32_t m_gameAreaTop = 0;
    std::int32_t m_gameAreaWidth = 0;
    std::int32_t m_gameAreaHeight = 0;
    std::int32_t m_menuLeft = 0;
    std::int32_t m_menuTop = 0;
    std::int32_t m_minScreenWidth = 0;
    std::int32_t m_minScreenHeight = 0;

    PictureCache m_cache;
    std::unique_ptr<CSkinPic> m_frame;
    std::unique_ptr<CSkinPic> m_frameArea;
    std::optional<QImage> m_buttonBackground, m_buttonHighlight, m_buttonSelected;
    std::optional<QImage> m_dialogPicture, m_wideButton, m_wideButtonPressed, m_veryWideButton,
        m_veryWideButtonPressed;
    QHash<QString, QImage> m_named;
};
