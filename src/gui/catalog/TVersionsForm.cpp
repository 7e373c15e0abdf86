/*
 * Wraps a VersionsView in a modal dialog under a bold product-name heading. The view's title
 * becomes the dialog's title, and every close passes through done, which asks the view first.
 */
#include "gui/catalog/TVersionsForm.h"

#include "core/data/DataModule.h"
#include "gui/catalog/VersionsView.h"
#include "gui/framework/CommandGuard.h"

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>

namespace tv {

TVersionsForm::TVersionsForm(const TableWindowContext& context, const QVariant& productIndex,
                             const QString& productName, QWidget* parent)
    : QDialog(parent), m_openInspector(context.data.settings().boolValue(SettingKey::AutoOpenDataInsp)) {
    setObjectName(QStringLiteral("TVersionsForm"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(productName);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);
    m_view = new VersionsView(context, productIndex);
    layout->addWidget(m_view, 1);
    connect(m_view, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    // The view's Close command is cut from the view's own slots and sent to reject, so it ends in
    // done and the view's close query.
    disconnect(m_view->action(VersionsView::Command::Close), nullptr, m_view, nullptr);
    connectGuarded(m_view->action(VersionsView::Command::Close), &QAction::triggered, this, &QDialog::reject);
    resize(460, 320);
}

TVersionsForm::~TVersionsForm() = default;

void TVersionsForm::done(int result) {
    if (!m_view->queryClose())
        return;
    m_view->closeInspector();
    QDialog::done(result);
}

void TVersionsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_view->setCaptionToRecordCount();
    // The inspector opens on show only when the auto-open setting read at construction is on.
    if (m_openInspector)
        m_view->openInspector();
}

} // namespace tv
