#pragma once

#include "gui/framework/TableWindowRegistry.h"

#include <QDialog>

class QTabWidget;

namespace tv {

class DataModule;
class ParserRulesView;
class ParserSamplesPage;
class SampleValuesTable;

// The modal rule editor "EMail Parser Rules" of one parser: the rules with, beside them, what
// they make of the parser's sample mails as they are being edited; and the "Sample" page
// that keeps those mails.
class TBuildEmailParserForm : public QDialog {
    Q_OBJECT
  public:
    TBuildEmailParserForm(const TableWindowContext& context, int parserNum, QWidget* parent = nullptr);
    ~TBuildEmailParserForm() override;

    ParserRulesView& rules() const { return *m_rules; }
    ParserSamplesPage& samples() const { return *m_samples; }
    SampleValuesTable& values() const { return *m_values; }
    QTabWidget& pages() const { return *m_pages; }

    void done(int result) override; // through the rules' close query

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void showSampleValues();

    DataModule& m_data;
    ParserRulesView* m_rules;
    ParserSamplesPage* m_samples;
    SampleValuesTable* m_values;
    QTabWidget* m_pages;
    bool m_openInspector;
};

} // namespace tv
