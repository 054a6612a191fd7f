#pragma once

#include "skin/cskin.h"

#include <QString>
#include <memory>
#include <vector>

class ScreenInfo;

// The usable skins of the skins folder, in the order the directory listing returned them,
// keyed by Name without regard to letter case. Filled when made: every entry whose name does
// not begin with "." is read as a skin, and kept when its settings read, its button pictures are
// there and the screen is large enough for it; any other entry is dropped without a message.
// No picture is decoded here: only the skin that is chosen is.
class colSkin {
public:
    colSkin(const QString& skinsFolder, const ScreenInfo& screen);

    int Count() const { return static_cast<int>(m_skins.size()); }
    // Position from 1, or name; raises AppError for an unknown position or name.
    CSkin& Item(int position) const;
    CSkin& Item(const QString& name) const;
    // The skin of that name, or none.
    CSkin* Find(const QString& name) const;
    void Remove(int position);
    void Remove(const QString& name);

    auto begin() const { return m_skins.begin(); }
    auto end() const { return m_skins.end(); }

private:
    std::vector<std::unique_ptr<CSkin>> m_skins;
};

// The skin to use for the run: the one named by the "Skin" setting when it is usable
// (compared without regard to case), else the first usable one; none when there is none. The
// chosen skin's button pictures are decoded here; a skin whose pictures do not load is removed
// from skins and the next one is tried.
CSkin* ChooseSkin(colSkin& skins, const QString& skinSetting);
