/*
 * Builds a modal picker with one list tab per source table, each filled from that table's
 * mergeOrder, and stores the tab and field in m_choice when Add or a double click accepts the
 * dialog. The tabs are added in the order of the Source values, so the tab index, the m_lists
 * index and the Source are interchangeable. pick runs the dialog and returns a choice only when it
 * was accepted.
 */
#include "gui/mail/out/TGetMergeFieldsForm.h"

#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/parsing/OrderValues.h"
#include "gui/framework/GuiTexts.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tv {

QString TGetMergeFieldsForm::Choice::parserCode() const {
    // Prefixes the field with the Source's number, so source RegistrationIds and field X give
    // "2X".
    return QString::number(int(source)) + field;
}

TGetMergeFieldsForm::TGetMergeFieldsForm(std::function<void()> help, QWidget* parent, Purpose purpose)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TGetMergeFieldsForm"));
    setWindowTitle(WindowTexts::MergeFieldsTitle);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    layout->addWidget(m_tabs, 1);
    for (const auto& [table, caption] : {std::pair{tables::Users, WindowTexts::MergeUserTab},
                                         std::pair{tables::Registrations, WindowTexts::MergeRegistrationsTab},
                                         std::pair{tables::ProductIDs, WindowTexts::MergeRegistrationIdsTab}}) {
        auto* list = new QListWidget;
        // The first field is made current so Add works without a click. On an empty list no item
        // becomes current, and takeSelected then does nothing.
        list->addItems(schema::table(table).mergeOrder);
        list->setCurrentRow(0);
        connect(list, &QListWidget::itemDoubleClicked, this, &TGetMergeFieldsForm::takeSelected);
        m_tabs->addTab(list, caption);
        m_lists.push_back(list);
    }
    if (purpose == Purpose::ParserRules)
        list(Source::Registrations).addItem(orderFieldName(OrderField::OrderNumber));

    auto* buttons = new QDialogButtonBox;
    QPushButton* add = buttons->addButton(WindowTexts::AddCaption, QDialogButtonBox::AcceptRole);
    QPushButton* close = buttons->addButton(WindowTexts::CloseCaption, QDialogButtonBox::RejectRole);
    QPushButton* helpButton = buttons->addButton(WindowTexts::HelpCaption, QDialogButtonBox::HelpRole);
    add->setObjectName(QStringLiteral("AddButton"));
    add->setDefault(true);
    connect(add, &QPushButton::clicked, this, &TGetMergeFieldsForm::takeSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [help] {
        // An empty help function leaves the Help button without effect.
        if (help)
            help();
    });
    layout->addWidget(buttons);
    resize(300, 360);
}

QListWidget& TGetMergeFieldsForm::list(Source source) const {
    return *m_lists.at(size_t(source));
}

void TGetMergeFieldsForm::takeSelected() {
    // The tab index is turned into a Source, which depends on the tabs having been added in enum
    // order.
    const auto source = Source(m_tabs->currentIndex());
    const QListWidgetItem* item = list(source).currentItem();
    if (!item)
        return;
    m_choice = Choice{source, item->text()};
    accept();
}

std::optional<TGetMergeFieldsForm::Choice> TGetMergeFieldsForm::pick(QWidget* parent, std::function<void()> help,
                                                                     Purpose purpose) {
    TGetMergeFieldsForm picker(std::move(help), parent, purpose);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.choice();
}

} // namespace tv
