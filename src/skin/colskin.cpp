#include "skin/colskin.h"

#include "app/app_error.h"
#include "app/paths.h"
#include "skin/logging.h"

#include <QDir>

namespace {
constexpr int kSubscriptOutOfRange = 9;

[[noreturn]] void raiseMissing(const QString& what)
{
    throw AppError(kSubscriptOutOfRange, QStringLiteral("colSkin"),
                   QStringLiteral("Subscript out of range: no skin %1").arg(what));
}
} // namespace

colSkin::colSkin(const QString& skinsFolder, const ScreenInfo& screen)
{
    const QString folder = FolderPath(ResolvePath(FolderPath(skinsFolder)));
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& entry : entries) {
        if (entry.startsWith(QLatin1Char('.')))
            continue;
        try {
            auto skin = std::make_unique<CSkin>(folder, screen);
            // Only the settings are read here: a skin that is never chosen costs no decoding
            // (its pictures may be large, or no pictures at all).
            skin->SetName(entry, CSkin::Load::SettingsOnly);
            if (!skin->HasButtonFiles()) {
                qCDebug(lcSkin) << "skin" << entry << "lacks a button picture";
                continue;
            }
            if (!skin->CanBeUsed()) {
                qCDebug(lcSkin) << "skin" << entry << "needs a larger screen";
                continue;
            }
            if (Find(entry))
                continue;
            m_skins.push_back(std::move(skin));
        } catch (const std::exception& error) {
            qCDebug(lcSkin) << "skin" << entry << "not usable:" << error.what();
        }
    }
}

CSkin& colSkin::Item(int position) const
{
    if (position < 1 || position > Count())
        raiseMissing(QString::number(position));
    return *m_skins[static_cast<size_t>(position - 1)];
}

CSkin* colSkin::Find(const QString& name) const
{
    for (const auto& skin : m_skins)
        if (skin->Name().compare(name, Qt::CaseInsensitive) == 0)
            return skin.get();
    return nullptr;
}

CSkin& colSkin::Item(const QString& name) const
{
    CSkin* skin = Find(name);
    if (!skin)
        raiseMissing(name);
    return *skin;
}

void colSkin::Remove(int position)
{
    Item(position);
    m_skins.erase(m_skins.begin() + (position - 1));
}

void colSkin::Remove(const QString& name)
{
    const CSkin* skin = &Item(name);
    std::erase_if(m_skins, [skin](const auto& held) { return held.get() == skin; });
}

CSkin* ChooseSkin(colSkin& skins, const QString& skinSetting)
{
    while (skins.Count() > 0) {
        CSkin* skin = skins.Find(skinSetting);
        if (!skin)
            skin = &skins.Item(1);
        try {
            skin->LoadButtonPictures();
            return skin;
        } catch (const std::exception& error) {
            qCDebug(lcSkin) << "skin" << skin->Name() << "not usable:" << error.what();
            skins.Remove(skin->Name());
        }
    }
    return nullptr;
}
