#pragma once

#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QListWidget;

// What the settings screen changes. Language is a library's code ("FR"), skin a skin's name.
struct SettingsChoice {
    QString language;
    QString skin;
    bool soundOn = true;
    bool whiteBackground = false;
    bool fullScreen = false;

    bool operator==(const SettingsChoice&) const = default;
};

// One installed language library: its code and its name in its own language.
struct LanguageOption {
    QString code;
    QString ownName;
};

// One skin that fits the screen, with a small picture of its main menu.
struct SkinOption {
    QString name;
    QImage preview;
};

// The settings screen: language, skin, sound, the white game background and full screen. It only
// gathers the choice; the window applies it (at once) when the person accepts.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Texts of the screen by string id, from the current language library.
    struct Texts {
        QString title, language, skin, sound, whiteBackground, fullScreen, ok, cancel;
    };

    SettingsDialog(const Texts& texts, const QList<LanguageOption>& languages,
                   const QList<SkinOption>& skins, const SettingsChoice& current,
                   QWidget* parent = nullptr);

    SettingsChoice choice() const;

    QComboBox* languageBox() const { return m_language; }
    QListWidget* skinList() const { return m_skins; }
    QCheckBox* soundBox() const { return m_sound; }
    QCheckBox* whiteBackgroundBox() const { return m_white; }
    QCheckBox* fullScreenBox() const { return m_fullScreen; }

private:
    QComboBox* m_language;
    QListWidget* m_skins;
    QCheckBox* m_sound;
    QCheckBox* m_white;
    QCheckBox* m_fullScreen;
};
