#pragma once

#include "gui/framework/TableWindow.h"
#include "gui/mail/out/TGetMergeFieldsForm.h"

#include <QSet>
#include <array>

namespace tv {

// The rules of one parser as the rule editor shows them: the grid of data items and the record
// view whose rows follow the rule's positioning and data rule, with the checks a rule must pass
// and the data item picker that keeps each field name to one rule per group.
class ParserRulesView : public TableWindow {
    Q_OBJECT
  public:
    ParserRulesView(const TableWindowContext& context, int parserNum, QWidget* parent = nullptr);
    ~ParserRulesView() override;

    int parserNum() const { return m_parserNum; }
    void copyRule();
    void replaceRules(); // asks for the file
    void replaceRulesFrom(const QString& ruleFile);
    void pickDataItem(); // through the merge-field picker
    void takeDataItem(TGetMergeFieldsForm::Source group, const QString& name);

    QAction* copyAction() const { return m_copy; }
    QAction* replaceAction() const { return m_replace; }
    QAction* dataItemAction() const { return m_dataItem; }

  signals:
    void rulesStored(); // the saved state of the rules changed

  protected:
    QString captionText(qint64 count) const override;
    void addStarted() override;
    std::optional<QString> invalidField() override;
    QString invalidFieldMessage() const override;
    bool storeRecord() override;
    void recordStored(bool wasNew) override;
    void deleteCurrent() override;
    void updateOwnCommands() override;

  private:
    void fieldEdited(const QString& field);
    void showApplicableRows();
    void clampNumbers();
    void collectUsedNames();
    void release(int group, const QString& name);

    int m_parserNum;
    std::array<QSet<QString>, 3> m_usedNames; // per group, the field names rules fill
    QString m_refusal;
    QAction* m_copy = nullptr;
    QAction* m_replace = nullptr;
    QAction* m_dataItem = nullptr;
};

} // namespace tv
