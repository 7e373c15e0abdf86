#pragma once

#include "core/parsing/ParserSamples.h"

#include <QWidget>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tv {

class Database;

// The "Sample" page of the rule editor: the sample mails kept with the parser, the text the
// rules see of the chosen one, and the commands that add a sample from a file or remove one.
class ParserSamplesPage : public QWidget {
    Q_OBJECT
  public:
    ParserSamplesPage(Database& db, int parserNum, QWidget* parent = nullptr);

    const std::vector<ParserSample>& samples() const { return m_samples; }
    void addFromFile(); // asks for the file
    void addFile(const QString& path);
    void removeCurrent();
    QListWidget& list() const { return *m_list; }
    QPlainTextEdit& text() const { return *m_text; }

  signals:
    void samplesChanged();

  private:
    void reload();
    void showCurrent();

    Database& m_db;
    int m_parserNum;
    std::vector<ParserSample> m_samples;
    QListWidget* m_list;
    QPlainTextEdit* m_text;
    QPushButton* m_remove;
};

} // namespace tv
