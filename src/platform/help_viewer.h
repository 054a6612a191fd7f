#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class HelpBrowser;
class QToolButton;

// The help window: shows the pages of the help container, owned by the main window (a window
// of its own that closes with it).
//
// The help container (program folder + "Help.chm") is a Qt binary resource bundle made with
// "rcc --binary" from HTML pages (*.htm) and their pictures, all at its top level. A topic is a
// page name, matched without regard to letter case, optionally followed by "#" and an anchor;
// links between pages are relative page names. A missing container or page shows a message in
// the window instead of the page. The container is checked before Qt reads it, then mapped
// under a root of this viewer's own.
class HelpViewer : public QWidget {
    Q_OBJECT

public:
    // The page shown when no topic is given.
    static inline const QString DefaultTopic = QStringLiteral("index.htm");

    HelpViewer(const QString& helpFile, QWidget* owner);
    ~HelpViewer() override;

    // Shows the window at a page (an empty topic gives the default page) and brings it to the
    // front.
    void ShowTopic(const QString& topic);

    // Closes the help window (the main window calls this when it closes).
    void CloseAll();

    const QString& helpFile() const { return m_helpFile; }
    // The name of the page shown as it is spelt in the container; empty while a message shows.
    QString currentPage() const;
    // The text the window shows (page or message), as plain text.
    QString shownText() const;

private:
    bool openContainer();
    void closeContainer();
    void showNotFound(const QString& topic, const QString& reason);
    void updateTitle();

    QString m_helpFile;
    QByteArray m_bundle; // the mapped container's bytes, kept while mapped
    QString m_root;      // map root of the container, empty while none is mapped
    HelpBrowser* m_browser = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QToolButton* m_home = nullptr;
};
