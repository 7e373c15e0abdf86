#pragma once

#include "gui/framework/TableWindow.h"

namespace tv {

class RichTextEditor;

// The reply templates: per product a subject, a rich-text body with merge fields and an
// optional attachment (none, one fixed file, or files picked at each send).
class TRegReplysForm : public TableWindow {
    Q_OBJECT
  public:
    explicit TRegReplysForm(const TableWindowContext& context, QWidget* parent = nullptr);

    void copyRecord();
    void editText();         // the Reply command: the body in the rich-text editor
    void browseAttachment(); // the "..." command
    QAction* copyAction() const { return m_copy; }
    QAction* replyAction() const { return m_reply; }
    QAction* browseAction() const { return m_browse; }
    // The product pick-list is about to open: false (after offering to add a product) when
    // there is nothing to pick.
    bool prepareProducts();
    // The "Data Fields" command of the body editor: the picked token goes in at the caret.
    void insertMergeField(RichTextEditor& editor);

  protected:
    QString captionText(qint64 count) const override;
    std::optional<QString> invalidField() override;
    void deleteCurrent() override;
    void updateOwnCommands() override;

  private:
    bool isStatic() const;
    void fieldEdited(const QString& field);

    QAction* m_copy = nullptr;
    QAction* m_reply = nullptr;
    QAction* m_browse = nullptr;
    std::vector<QVariant> m_productNums; // what each pick-list entry stands for
};

} // namespace tv
