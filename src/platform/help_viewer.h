#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class CResource;
class HelpBrowser;
class QToolButton;

// The help window: shows the pages of the help container, owned by the main window (a window
// of its own that closes with it).
//
// The help container (program folder + "Help.chm") is a Qt binary resource bundle made with
// "rcc --binary" from HTML pages (*.htm) and their pictures: the English pages and the pictures
// every language shares at its top level, and a folder per other language (FR/, DE/, ...) with
// that language's pages under the same names, and pictures of its own where they differ. A
// topic is a page name, matched without regard to letter case, optionally followed by "#" and
// an anchor; links between pages are relative page names. The viewer reads a name from its
// language's folder and, where that lacks it (or there is no such folder), from the top
// level, so a page not yet translated shows in English and its links lead back to the
// language's pages. A missing container or page shows a message in the window instead of the
// page. The container is checked before Qt reads it, then mapped under a root of this
// viewer's own.
class HelpViewer : public QWidget {
    Q_OBJECT

public:
    // The page shown when no topic is given.
    static inline const QString DefaultTopic = QStringLiteral("index.htm");

    // The window's own texts (title, button tips, messages) come from strings, in English
    // without it (see app/program_texts.h). language is the code of the program's language
    // (Settings.ini Language=), the folder of the container its pages are read from.
    HelpViewer(const QString& helpFile, QWidget* owner, const CResource* strings = nullptr,
               const QString& language = QString());
    ~HelpViewer() override;

    // Shows the window at a page (an empty topic gives the default page) and brings it to the
    // front.
    void ShowTopic(const QString& topic);

    // Closes the help window (the main window calls this when it closes).
    void CloseAll();

    const QString& helpFile() const { return m_helpFile; }
    // The name of the page shown as it is spelt in the container; empty while a message shows.
    QString currentPage() const;
    // The language folder of the container the page shown was read from, as spelt there; empty
    // for a page of the top level (English) and while a message shows.
    QString pageLanguage() const;
    // The text the window shows (page or message), as plain text.
    QString shownText() const;

private:
    bool openContainer();
    void closeContainer();
    void showNotFound(const QString& topic, const QString& reason);
    void updateTitle();
    QString text(int id) const;

    QString m_helpFile;
    const CResource* m_strings;
    QString m_language;
    QByteArray m_bundle; // the mapped container's bytes, kept while mapped
    QString m_root;      // map root of the container, empty while none is mapped
    HelpBrowser* m_browser = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QToolButton* m_home = nullptr;
};
