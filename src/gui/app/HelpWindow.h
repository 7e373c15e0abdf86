#pragma once

#include <QUrl>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace tv {

// The help: HTML pages in the help folder, one per topic number (70.html) plus the named
// pages for the contents, keyboard shortcuts and help on help, with a search over the
// titles and text of all pages.
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(const QString& helpDirectory, QWidget* parent = nullptr);

    // The shipped help folder of a program in executableDir, the first that holds the
    // contents page of: TALLYVANE_HELP_DIR when set, "help" beside the program (a portable
    // folder), the installed folder relative to the program, the source tree it was built
    // from. When none does, the installed folder, which the "not found" page then names.
    static QString findHelpDirectory(const QString& executableDir);

    void showContents();
    void showSearch();
    void showHelpOnHelp();
    void showTopic(int topic);

    QUrl currentPage() const;
    QString currentTitle() const;

  private:
    struct Page {
        QString file;
        QString title;
        QString text;
    };
    void showPage(const QString& fileName);
    void search(const QString& words);
    void openResult();
    const std::vector<Page>& pages();

    QString m_directory;
    std::vector<Page> m_pages; // read on the first search
    QTextBrowser* m_browser;
    QLineEdit* m_searchBox;
    QListWidget* m_results;
};

} // namespace tv
