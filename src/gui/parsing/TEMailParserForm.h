#pragma once

#include "gui/framework/TableWindow.h"

namespace tv {

// The parser list "EMail Parsers": which mails each parser recognises, with the commands that
// open its rules, copy it, and bring parsers in from exchange files or write one out.
class TEMailParserForm : public TableWindow {
    Q_OBJECT
  public:
    explicit TEMailParserForm(const TableWindowContext& context, QWidget* parent = nullptr);

    void openRules(); // the rule editor of the current parser
    void copyParser();
    void importParsers();                       // asks for the files
    void importFiles(const QStringList& paths); // the files chosen
    void exportParser();

    QAction* rulesAction() const { return m_rules; }
    QAction* copyAction() const { return m_copy; }
    QAction* importAction() const { return m_import; }
    QAction* exportAction() const { return m_export; }

  protected:
    QString captionText(qint64 count) const override;
    void recordStored(bool wasNew) override;
    void deleteCurrent() override;
    void updateOwnCommands() override;

  private:
    void parsersChanged(); // the rest of the program follows what changed here

    QAction* m_rules = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_import = nullptr;
    QAction* m_export = nullptr;
};

} // namespace tv
