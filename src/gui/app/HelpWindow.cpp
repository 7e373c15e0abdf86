/*
 * Shows the help pages, HTML files in one folder, in a browser with a search panel beside it.
 * Pages open by file name, by numbered topic as "<n>.html", or from search results; a missing file
 * gets a message page naming the file and folder. Search reads every page once, keeping its title
 * and plain text, and lists the pages holding all typed words in title or text. The window title
 * follows the shown page's document title.
 */
#include "gui/app/HelpWindow.h"

#include "gui/framework/GuiTexts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace tv {

namespace {

const QString ContentsPage = QStringLiteral("index.html");
const QString HelpOnHelpPage = QStringLiteral("helponhelp.html");
constexpr int FileRole = Qt::UserRole;

// Topic 12, for example, gives "12.html".
QString topicFile(int topic) {
    return QStringLiteral("%1.html").arg(topic);
}

} // namespace

// Candidates are tried in order: the environment variable, "help" beside the executable, the
// installed folder, the source tree; the first holding index.html wins. With none found the
// installed folder is returned, so missing pages name it.
QString HelpWindow::findHelpDirectory(const QString& executableDir) {
    const QDir dir(executableDir);
    const QString installed = QDir::cleanPath(dir.filePath(QStringLiteral(TALLYVANE_INSTALLED_HELP_DIR)));
    QStringList candidates;
    if (const QString fromEnvironment = qEnvironmentVariable("TALLYVANE_HELP_DIR");
        !fromEnvironment.isEmpty())
        candidates << fromEnvironment;
    // The installed folder before the source tree: an installed program never shows the
    // pages of a checkout that happens to sit where it was built.
    candidates << dir.filePath(QStringLiteral("help")) << installed
               << QStringLiteral(TALLYVANE_SOURCE_HELP_DIR);
    for (const QString& candidate : candidates) {
        if (QFile::exists(QDir(candidate).filePath(ContentsPage)))
            return candidate;
    }
    return installed;
}

HelpWindow::HelpWindow(const QString& helpDirectory, QWidget* parent)
    : QWidget(parent, Qt::Window), m_directory(helpDirectory), m_browser(new QTextBrowser(this)),
      m_searchBox(new QLineEdit(this)), m_results(new QListWidget(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(WindowTexts::HelpWindowTitle.arg(QApplication::applicationName()));
    resize(820, 600);

    m_browser->setOpenExternalLinks(true);
    // Relative links and images in the pages resolve against the help folder.
    m_browser->setSearchPaths({m_directory});
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        setWindowTitle(WindowTexts::HelpWindowPageTitle.arg(QApplication::applicationName(), currentTitle()));
    });

    auto* toolBar = new QToolBar(this);
    toolBar->addAction(WindowTexts::ContentsAction, this, &HelpWindow::showContents);
    toolBar->addAction(WindowTexts::BackAction, m_browser, &QTextBrowser::backward);
    toolBar->addAction(WindowTexts::ForwardAction, m_browser, &QTextBrowser::forward);
    toolBar->addAction(WindowTexts::SendToSearch, this, &HelpWindow::showSearch);

    m_searchBox->setPlaceholderText(WindowTexts::WordsToFindPlaceholder);
    m_searchBox->setClearButtonEnabled(true);
    connect(m_searchBox, &QLineEdit::textChanged, this, &HelpWindow::search);
    connect(m_searchBox, &QLineEdit::returnPressed, this, &HelpWindow::openResult);
    connect(m_results, &QListWidget::itemActivated, this, &HelpWindow::openResult);
    connect(m_results, &QListWidget::itemClicked, this, &HelpWindow::openResult);

    auto* searchPanel = new QWidget(this);
    auto* searchLayout = new QVBoxLayout(searchPanel);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(new QLabel(WindowTexts::TopicSearchLabel, searchPanel));
    searchLayout->addWidget(m_searchBox);
    searchLayout->addWidget(m_results, 1);
    // The label is the layout's first item; as buddy, its mnemonic moves focus to the search box.
    qobject_cast<QLabel*>(searchLayout->itemAt(0)->widget())->setBuddy(m_searchBox);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(searchPanel);
    splitter->addWidget(m_browser);
    // The browser takes any extra width when the window grows.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 600});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);
}

void HelpWindow::showPage(const QString& fileName) {
    const QString path = QDir(m_directory).filePath(fileName);
    if (QFile::exists(path))
        m_browser->setSource(QUrl::fromLocalFile(path));
    else
        m_browser->setHtml(
            WindowTexts::HelpPageMissing.arg(fileName.toHtmlEscaped(), m_directory.toHtmlEscaped()));
    show();
    raise();
    activateWindow();
}

void HelpWindow::showContents() {
    showPage(ContentsPage);
}

void HelpWindow::showHelpOnHelp() {
    showPage(HelpOnHelpPage);
}

void HelpWindow::showTopic(int topic) {
    showPage(topicFile(topic));
}

void HelpWindow::showSearch() {
    // With no page shown yet, the contents page opens so the browser is not blank beside the
    // results.
    if (m_browser->source().isEmpty())
        showContents();
    show();
    raise();
    activateWindow();
    m_searchBox->setFocus();
    m_searchBox->selectAll();
    // Runs the search even when the text is unchanged; with no words every page matches, since
    // all_of over an empty list is true.
    search(m_searchBox->text());
}

QUrl HelpWindow::currentPage() const {
    return m_browser->source();
}

QString HelpWindow::currentTitle() const {
    return m_browser->documentTitle();
}

const std::vector<HelpWindow::Page>& HelpWindow::pages() {
    // Built on first use and kept for the window's life; an empty result, such as a folder with no
    // pages, is read again next time.
    if (!m_pages.empty())
        return m_pages;
    const QDir dir(m_directory);
    for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        // Files that cannot be opened are left out of search.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QTextDocument document;
        document.setHtml(QString::fromUtf8(file.readAll()));
        const QString title = document.metaInformation(QTextDocument::DocumentTitle);
        // A page without a title is listed under its file name.
        m_pages.push_back({name, title.isEmpty() ? name : title, document.toPlainText()});
    }
    return m_pages;
}

void HelpWindow::search(const QString& words) {
    m_results->clear();
    // Split on any run of whitespace with empty parts dropped, so "  sales   import " gives two
    // words.
    const QStringList wanted = words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const Page& page : pages()) {
        const bool matches = std::all_of(wanted.begin(), wanted.end(), [&page](const QString& word) {
            return page.title.contains(word, Qt::CaseInsensitive) ||
                   page.text.contains(word, Qt::CaseInsensitive);
        });
        if (!matches)
            continue;
        auto* item = new QListWidgetItem(page.title, m_results);
        item->setData(FileRole, page.file);
    }
    // Results are sorted by title, and the first is selected so Enter in the box opens it.
    m_results->sortItems();
    if (m_results->count() > 0)
        m_results->setCurrentRow(0);
}

void HelpWindow::openResult() {
    // Without a current item nothing opens.
    if (const QListWidgetItem* item = m_results->currentItem())
        showPage(item->data(FileRole).toString());
}

} // namespace tv
