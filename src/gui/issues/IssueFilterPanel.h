#pragma once

#include "core/issues/IssueFilter.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;

namespace tv {

class Database;

// The filter panel of an issue list: a tick and a choice for the priority and for each coded
// field, the choices of a coded field being the value-list entries of its type.
class IssueFilterPanel : public QWidget {
    Q_OBJECT
  public:
    IssueFilterPanel(const Database& db, IssueKind kind, QWidget* parent = nullptr);

    // Shows the choices; hideDone is kept as it is, for the list's own check box.
    void showChoices(const IssueFilter& filter);
    // The choices as shown, with hideDone taken from the filter given.
    IssueFilter chosen(const IssueFilter& base) const;
    void reloadEntries(); // before each opening: the value lists may have changed

    QCheckBox* priorityCheck() const { return m_rows.front().check; }
    QComboBox* priorityChoice() const { return m_rows.front().choice; }

  private:
    struct Row {
        QCheckBox* check;
        QComboBox* choice;
    };
    const Database& m_db;
    IssueKind m_kind;
    std::vector<Row> m_rows; // the priority, then the coded fields
};

} // namespace tv
