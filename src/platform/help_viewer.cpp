#include "platform/help_viewer.h"

#include "app/program_texts.h"
#include "app/regular_file.h"
#include "app/resource_bundle.h"
#include "platform/logging.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QResource>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString notFoundHtml(const CResource* strings, const QString& topic, const QString& reason,
                     bool offerContents)
{
    const QString notFound = ProgramTextOf(strings, ProgramText::HelpPageNotFound).toHtmlEscaped();
    QString html = QStringLiteral("<h2>%1</h2><p>%2</p>")
                       .arg(ProgramTextOf(strings, ProgramText::HelpTitle).toHtmlEscaped(),
                            FillIn(notFound, u"&lt;page&gt;",
                                   QStringLiteral("<b>%1</b>").arg(topic.toHtmlEscaped())));
    if (!reason.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(reason.toHtmlEscaped());
    if (offerContents)
        html += QStringLiteral("<p><a href=\"%1\">%2</a></p>")
                    .arg(HelpViewer::DefaultTopic,
                         ProgramTextOf(strings, ProgramText::HelpGoToContents).toHtmlEscaped());
    return html;
}

// A topic as the main window passes it: a page name, perhaps after a "file::/" part, with "\"
// or "/" before it, and perhaps with an anchor.
void splitTopic(const QString& topic, QString& page, QString& anchor)
{
    QString text = topic.trimmed();
    const qsizetype container = text.indexOf(QStringLiteral("::"));
    if (container >= 0)
        text = text.mid(container + 2);
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (text.startsWith(QLatin1Char('/')))
        text.remove(0, 1);
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    page = hash >= 0 ? text.left(hash) : text;
    anchor = hash >= 0 ? text.mid(hash + 1) : QString();
}

} // namespace

// The page area. Pages and pictures are read from the mapped container, names matched without
// regard to letter case; a page that is not there shows the "not found" message in its place.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(QWidget* parent, const CResource* strings)
        : QTextBrowser(parent), m_strings(strings)
    {
        setOpenExternalLinks(true);
    }

    void setRoot(const QString& root) { m_root = root; }
    // The language folder of the container pages are read from, as spelt there; empty: the top
    // level (English).
    void setFolder(const QString& folder) { m_folder = folder; }
    const QString& folder() const { return m_folder; }
    bool lastPageFound() const { return m_lastPageFound; }
    const QString& lastPage() const { return m_lastPage; }
    const QString& lastPageFolder() const { return m_lastPageFolder; }
    void forgetPage()
    {
        m_lastPageFound = false;
        m_lastPage.clear();
        m_lastPageFolder.clear();
    }

    // The folder of the container (spelt as there) whose name is language without regard to
    // letter case; empty when there is none.
    QString findFolder(const QString& language) const
    {
        if (m_root.isEmpty() || language.isEmpty())
            return {};
        const QStringList folders =
            QDir(QLatin1Char(':') + m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        const auto match = std::find_if(folders.begin(), folders.end(), [&](const QString& f) {
            return f.compare(language, Qt::CaseInsensitive) == 0;
        });
        return match == folders.end() ? QString() : *match;
    }

    // The path of a page or picture name in the language folder, else at the top level (the
    // English pages and the pictures every language shares); empty when neither has it.
    // inFolder tells which one it came from.
    QString resolveInLanguage(const QString& name, bool* inFolder = nullptr) const
    {
        QString path = m_folder.isEmpty() ? QString() : resolve(m_folder + QLatin1Char('/') + name);
        if (inFolder)
            *inFolder = !path.isEmpty();
        if (path.isEmpty())
            path = resolve(name);
        return path;
    }

    // The path inside the container (":/<root>/<name>") of a name spelt in any case; empty when
    // there is none.
    QString resolve(const QString& name) const
    {
        if (m_root.isEmpty() || name.isEmpty())
            return {};
        QString path = QLatin1Char(':') + m_root;
        for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            const QString exact = path + QLatin1Char('/') + part;
            if (QFile::exists(exact)) {
                path = exact;
                continue;
            }
            const QStringList entries =
                QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& e) {
                return e.compare(part, Qt::CaseInsensitive) == 0;
            });
            if (match == entries.end())
                return {};
            path += QLatin1Char('/') + *match;
        }
        return QFileInfo(path).isFile() ? path : QString();
    }

    // Pages of a language are shown under its folder's address, even when read from the top
    // level: their links then lead to pages of that language again.
    QVariant loadResource(int type, const QUrl& name) override
    {
        QString relative = name.path();
        const QString prefix = m_root + QLatin1Char('/');
        if (relative.startsWith(prefix))
            relative = relative.mid(prefix.size());
        bool inFolder = false;
        QString path;
        const QString folderPrefix = m_folder + QLatin1Char('/');
        if (!m_folder.isEmpty() && relative.startsWith(folderPrefix, Qt::CaseInsensitive)) {
            relative = relative.mid(folderPrefix.size());
            path = resolveInLanguage(relative, &inFolder);
        } else {
            path = resolve(relative);
        }
        if (type == QTextDocument::HtmlResource) {
            m_lastPageFound = !path.isEmpty();
            m_lastPage = m_lastPageFound ? QFileInfo(path).fileName() : QString();
            m_lastPageFolder = inFolder ? m_folder : QString();
            if (!m_lastPageFound) {
                qCDebug(lcPlatform) << "help page missing:" << relative;
                return notFoundHtml(m_strings, relative, {}, true);
            }
        }
        if (path.isEmpty())
            return {};
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

private:
    const CResource* m_strings;
    QString m_root;
    QString m_folder;
    QString m_lastPage;
    QString m_lastPageFolder;
    bool m_lastPageFound = false;
};

HelpViewer::HelpViewer(const QString& helpFile, QWidget* owner, const CResource* strings,
                       const QString& language)
    : QWidget(owner, Qt::Window), m_helpFile(helpFile), m_strings(strings),
      m_language(language.trimmed())
{
    setObjectName(QStringLiteral("HelpViewer"));
    m_browser = new HelpBrowser(this, m_strings);
    m_browser->document()->setDocumentMargin(12);

    auto makeButton = [this](QStyle::StandardPixmap icon, const QString& tip) {
        auto* button = new QToolButton(this);
        button->setIcon(style()->standardIcon(icon));
        button->setToolTip(tip);
        button->setAutoRaise(true);
        return button;
    };
    m_back = makeButton(QStyle::SP_ArrowBack, text(ProgramText::HelpBack));
    m_forward = makeButton(QStyle::SP_ArrowForward, text(ProgramText::HelpForward));
    m_home = makeButton(QStyle::SP_DirHomeIcon, text(ProgramText::HelpContents));
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_home, &QToolButton::clicked, this, [this] { ShowTopic(QString()); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 0);
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addWidget(m_home);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(bar);
    layout->addWidget(m_browser);
    resize(720, 560);
    updateTitle();
}

HelpViewer::~HelpViewer()
{
    closeContainer();
}

bool HelpViewer::openContainer()
{
    if (!m_root.isEmpty())
        return true;
    FileRefusal refusal;
    std::optional<QByteArray> read = ReadRegularFile(m_helpFile, FileBound::Library, &refusal);
    if (!read) {
        qCDebug(lcPlatform) << "no help container:" << refusal.reason;
        return false;
    }
    QByteArray bytes = std::move(*read);
    if (!IsWellFormedBundle(bytes)) {
        qCWarning(lcPlatform) << "the help container is damaged:" << m_helpFile;
        return false;
    }
    const QString root = QStringLiteral("/trellis-help-%1").arg(quintptr(this), 0, 16);
    m_bundle = std::move(bytes);
    if (!QResource::registerResource(reinterpret_cast<const uchar*>(m_bundle.constData()), root)) {
        qCWarning(lcPlatform) << "cannot map the help container" << m_helpFile;
        m_bundle.clear();
        return false;
    }
    m_root = root;
    m_browser->setRoot(m_root);
    m_browser->setFolder(m_browser->findFolder(m_language));
    return true;
}

void HelpViewer::closeContainer()
{
    if (m_root.isEmpty())
        return;
    m_browser->setRoot(QString());
    m_browser->setFolder(QString());
    QResource::unregisterResource(reinterpret_cast<const uchar*>(m_bundle.constData()), m_root);
    m_root.clear();
    m_bundle.clear();
}

void HelpViewer::ShowTopic(const QString& topic)
{
    QString page;
    QString anchor;
    splitTopic(topic, page, anchor);
    if (page.isEmpty())
        page = DefaultTopic;

    if (!openContainer()) {
        showNotFound(page, FillIn(text(ProgramText::HelpFileMissing), u"<file>",
                                  QDir::toNativeSeparators(m_helpFile)));
    } else {
        const QString path = m_browser->resolveInLanguage(page);
        const QString folder = m_browser->folder();
        QUrl url;
        url.setScheme(QStringLiteral("qrc"));
        url.setPath(m_root + QLatin1Char('/') + (folder.isEmpty() ? QString() : folder + u'/') +
                    (path.isEmpty() ? page : QFileInfo(path).fileName()));
        if (!anchor.isEmpty())
            url.setFragment(anchor);
        // The same page again is read again: it may have shown the "not found" message.
        if (m_browser->source() == url)
            m_browser->reload();
        else
            m_browser->setSource(url, QTextDocument::HtmlResource);
    }

    updateTitle();
    if (!isVisible() && parentWidget() && parentWidget()->isVisible()) {
        const QRect owner = parentWidget()->frameGeometry();
        move(owner.center() - rect().center());
    }
    showNormal();
    raise();
    activateWindow();
}

void HelpViewer::CloseAll()
{
    close();
}

QString HelpViewer::currentPage() const
{
    return m_browser->lastPageFound() ? m_browser->lastPage() : QString();
}

QString HelpViewer::pageLanguage() const
{
    return m_browser->lastPageFound() ? m_browser->lastPageFolder() : QString();
}

QString HelpViewer::shownText() const
{
    return m_browser->toPlainText();
}

void HelpViewer::showNotFound(const QString& topic, const QString& reason)
{
    m_browser->clearHistory();
    m_browser->forgetPage();
    m_browser->setHtml(notFoundHtml(m_strings, topic, reason, false));
}

void HelpViewer::updateTitle()
{
    QString title = parentWidget() ? parentWidget()->windowTitle() : QString();
    if (title.isEmpty())
        title = QGuiApplication::applicationDisplayName();
    // "Help – <title>": ending in the program title, the title bar adds nothing to it.
    setWindowTitle(title.isEmpty() ? text(ProgramText::HelpTitle)
                                   : FillIn(text(ProgramText::HelpTitleOf), u"<title>", title));
}

QString HelpViewer::text(int id) const
{
    return ProgramTextOf(m_strings, id);
}
