#pragma once

#include "skin/anim_button.h"
#include "skin/frame_set.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <deque>

class CResource;
class CSkin;
class PictureCache;
class PlainMessageBox;

// A game as a category section of Skin.ini places it: its button id and its caption.
struct ButtonGame {
    QString id;
    QString caption;
};

// A game category as its section needs it: the category's name (also the section's name and
// the buttons' group) and its games in catalogue order.
struct ButtonCategory {
    QString name;
    QList<ButtonGame> games;
};

// The button id of a game: its component name with every ".swf" (exactly in that case) removed.
QString GameButtonId(const QString& componentName);

// A caption as a button section writes it: "#<id>" (a number from 1 to 32767) names the text of
// that id in strings; any other caption, and one whose id strings lacks (or with no strings),
// is shown as written.
QString SkinCaption(const QString& written, const CResource* strings);

// The window's pool of animated buttons, numbered from 0; element 0 always exists. Elements are
// made hidden on demand, as children of the window, and stay until the window goes.
class ButtonPool {
public:
    explicit ButtonPool(QWidget* window);
    AnimButton* At(int n);
    int Size() const { return static_cast<int>(m_buttons.size()); }

private:
    QWidget* m_window;
    QList<QPointer<AnimButton>> m_buttons;
};

// The frame sets that go with the buttons of a pool, numbered the same way.
class FrameSetPool {
public:
    FrameSetPool() { m_sets.resize(1); }
    FrameSet& At(int n);
    int Size() const { return static_cast<int>(m_sets.size()); }

private:
    std::deque<FrameSet> m_sets;
};

// The menu buttons that a skin's button sections describe, keyed by button id (letter case
// ignored), in building order. One colButton holds the buttons of every section of the window.
//
// A button section of Skin.ini:
//   FrameDelay  pause between animation frames, ms (number at the start of the text; else 0)
//   AlphaBlend  not 0: ".tif" frame sets drawn with their alpha, a button without its own
//               normal picture taking the "DefaultGame" pictures; 0: ".gif" with a key colour
//   Font        face,size,colour[,style]: colour in hexadecimal; bold when style has a "B"
//   ShowCaption, Sticky, WordWrap  on only for exactly "1"
//   CaptionY    top of the caption box when words wrap (number at the start of the text)
//   Button1, Button2, ...  up to the first missing one: id,left,top,width,height,caption
//               (a category section ignores id and caption: they come from its games); a
//               caption "#<id>" is read from the string library (SkinCaption)
class colButton {
public:
    // Failures of a section are shown in box with appTitle as the title. Captions that name a
    // string id are read from strings.
    colButton(PlainMessageBox& box, QString appTitle, const CResource* strings = nullptr);

    // Builds the buttons of one section onto pool elements Count(), Count() + 1, ... and adds
    // them. With cat the section is a category section placing cat's games. imageFolder holds
    // the frame-set pictures (the skin's folder); they decode through the skin's cache. On a
    // failure the box shows it and the section stops; buttons built before stay. A section
    // that builds to the end enables and hides every button held.
    void BuildFromIni(CSkin& skin, const QString& sectionName, QWidget* parentForm,
                      ButtonPool& buttonArray, FrameSetPool& imageArray, const QString& imageFolder,
                      const ButtonCategory* cat = nullptr);

    int Count() const { return static_cast<int>(m_buttons.size()); }
    // Position from 1, or button id; raises AppError for an unknown key.
    AnimButton* Item(int position) const;
    AnimButton* Item(const QString& key) const;
    // The button with that id, or none.
    AnimButton* Button(const QString& buttonId) const;

    // Each sets the property on every button whose group name equals groupName exactly (letter
    // case counts), or on every button when groupName is empty.
    void GroupVisible(const QString& groupName, bool value);
    void GroupEnabled(const QString& groupName, bool value);
    void GroupClicked(const QString& groupName, bool value);

    // Every button copies its background from the container (once in its life).
    void GetBackground(QWidget* container);
    // Ends every button and empties the collection.
    void Terminate();

private:
    void buildSection(CSkin& skin, const QString& sectionName, ButtonPool& buttonArray,
                      FrameSetPool& imageArray, const QString& imageFolder,
                      const ButtonCategory* cat);
    template <typename Action> void forGroup(const QString& groupName, Action action);

    PlainMessageBox& m_box;
    QString m_appTitle;
    const CResource* m_strings;
    QList<QPointer<AnimButton>> m_buttons;
};
