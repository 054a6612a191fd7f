#include "screens/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

namespace {
constexpr QSize kPreviewSize(160, 120);
}

SettingsDialog::SettingsDialog(const Texts& texts, const QList<LanguageOption>& languages,
                               const QList<SkinOption>& skins, const SettingsChoice& current,
                               QWidget* parent)
    : QDialog(parent), m_language(new QComboBox(this)), m_skins(new QListWidget(this)),
      m_sound(new QCheckBox(texts.sound, this)),
      m_white(new QCheckBox(texts.whiteBackground, this)),
      m_fullScreen(new QCheckBox(texts.fullScreen, this))
{
    setWindowTitle(texts.title);
    setObjectName(QStringLiteral("settings"));

    for (const LanguageOption& language : languages) {
        m_language->addItem(language.ownName.isEmpty() ? language.code : language.ownName,
                            language.code);
        if (language.code.compare(current.language, Qt::CaseInsensitive) == 0)
            m_language->setCurrentIndex(m_language->count() - 1);
    }

    m_skins->setViewMode(QListView::IconMode);
    m_skins->setIconSize(kPreviewSize);
    m_skins->setMovement(QListView::Static);
    m_skins->setFlow(QListView::LeftToRight);
    m_skins->setWrapping(false);
    m_skins->setMinimumHeight(kPreviewSize.height() + 48);
    m_skins->setMinimumWidth(2 * (kPreviewSize.width() + 24));
    for (const SkinOption& skin : skins) {
        QPixmap preview = QPixmap::fromImage(
            skin.preview.scaled(kPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        auto* item = new QListWidgetItem(QIcon(preview), skin.name, m_skins);
        item->setData(Qt::UserRole, skin.name);
        item->setData(Qt::AccessibleTextRole, skin.name);
        if (skin.name.compare(current.skin, Qt::CaseInsensitive) == 0)
            m_skins->setCurrentItem(item);
    }
    m_skins->setAccessibleName(texts.skin);
    m_language->setAccessibleName(texts.language);

    m_sound->setChecked(current.soundOn);
    m_white->setChecked(current.whiteBackground);
    m_fullScreen->setChecked(current.fullScreen);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(texts.ok);
    buttons->button(QDialogButtonBox::Cancel)->setText(texts.cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(texts.language, m_language);
    form->addRow(texts.skin, m_skins);
    form->addRow(QString(), m_sound);
    form->addRow(QString(), m_white);
    form->addRow(QString(), m_fullScreen);
    form->addRow(buttons);
    m_language->setFocus();
}

SettingsChoice SettingsDialog::choice() const
{
    SettingsChoice choice;
    choice.language = m_language->currentData().toString();
    if (const QListWidgetItem* item = m_skins->currentItem())
        choice.skin = item->data(Qt::UserRole).toString();
    choice.soundOn = m_sound->isChecked();
    choice.whiteBackground = m_white->isChecked();
    choice.fullScreen = m_fullScreen->isChecked();
    return choice;
}
