#pragma once

#include "gui/framework/TableWindow.h"

namespace tv {

// Canned mails: a name, a subject and a rich-text body the compose window drops in with one pick.
class TEMailNotesForm : public TableWindow {
    Q_OBJECT
  public:
    explicit TEMailNotesForm(const TableWindowContext& context, QWidget* parent = nullptr);

    void copyRecord();
    void editText(); // the ENote command
    QAction* copyAction() const { return m_copy; }
    QAction* noteAction() const { return m_note; }

  protected:
    QString captionText(qint64 count) const override;
    void deleteCurrent() override;
    void updateOwnCommands() override;

  private:
    QAction* m_copy = nullptr;
    QAction* m_note = nullptr;
};

} // namespace tv
