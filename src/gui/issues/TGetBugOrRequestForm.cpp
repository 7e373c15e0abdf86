/*
 * Asks how to file a mail that no parser recognised: as a bug or a request, for which product and,
 * for a bug, which affected version, and whether the mail may then be deleted. The constructor
 * builds the controls and starts on the product the products lookup stands on, and mergeMail runs
 * the window modally. Save calls save(), which checks that a product is chosen and hands the
 * choice and the mail to IssueFromMail::file. Only when that succeeds does it record the Delete
 * Email tick that mergeMail returns. The version list is filled from the product picker's current
 * data, so every change of product must be followed by fillVersions.
 */
#include "gui/issues/TGetBugOrRequestForm.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/issues/IssueFromMail.h"
#include "core/issues/IssueLookups.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/widgets/GuardedComboBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tv {

TGetBugOrRequestForm::TGetBugOrRequestForm(DataModule& data, MainServices& main, const Record& mail, QWidget* parent)
    : QDialog(parent), m_data(data), m_main(main), m_mail(mail) {
    setObjectName(QStringLiteral("TGetBugOrRequestForm"));
    setWindowTitle(WindowTexts::IssueMergeTitle);
    auto* layout = new QVBoxLayout(this);
    auto* heading =
        new QLabel(QString(WindowTexts::NoMatchingParser).arg(mail.text(fields::EMailParsers::Subject)));
    heading->setWordWrap(true);
    heading->setTextFormat(Qt::PlainText);
    layout->addWidget(heading);

    auto* form = new QFormLayout;
    auto* kinds = new QHBoxLayout;
    m_bug = new QRadioButton(WindowTexts::Bug);
    m_request = new QRadioButton(WindowTexts::Request);
    auto* group = new QButtonGroup(this);
    group->addButton(m_bug);
    group->addButton(m_request);
    m_bug->setChecked(true);
    kinds->addWidget(m_bug);
    kinds->addWidget(m_request);
    kinds->addStretch(1);
    form->addRow(WindowTexts::MergeEmailAs, kinds);
    // The picker's guard is productGuard, which rereads the products and offers to open the
    // products window when there are none.
    m_product = new GuardedComboBox([this] { return productGuard(); });
    m_product->setObjectName(QStringLiteral("ProductPicker"));
    m_product->setMinimumContentsLength(24);
    form->addRow(WindowTexts::ForProduct, m_product);
    m_version = new QComboBox;
    m_version->setObjectName(QStringLiteral("VersionPicker"));
    form->addRow(WindowTexts::AffectedVersion, m_version);
    m_delete = new QCheckBox(WindowTexts::DeleteEmail);
    m_delete->setChecked(true);
    form->addRow(QString(), m_delete);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox;
    auto* saveButton = buttons->addButton(WindowTexts::SaveCaption, QDialogButtonBox::AcceptRole);
    auto* cancelButton = buttons->addButton(WindowTexts::CancelCaption, QDialogButtonBox::RejectRole);
    auto* helpButton = buttons->addButton(WindowTexts::HelpCaption, QDialogButtonBox::HelpRole);
    saveButton->setDefault(true);
    connect(saveButton, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_main.showHelpTopic(HelpTopic::BugOrRequestMerge); });
    layout->addWidget(buttons);

    // Requests carry no affected version, so the version picker is disabled while Request is
    // chosen, and save() ignores it then as well.
    connect(m_request, &QRadioButton::toggled, this, [this](bool on) { m_version->setEnabled(!on); });
    // activated fires only on a user's choice, not on setCurrentIndex, so chooseProduct calls
    // fillVersions itself.
    connect(m_product, &QComboBox::activated, this, [this](int) { fillVersions(); });

    fillProducts();
    // It starts on the product the products lookup stands on.
    Cursor& lookup = m_data.lookupCursor(Lookup::Products);
    // With an empty lookup no product is chosen, and the version list stays empty until the user
    // picks one.
    if (!lookup.isEmpty())
        chooseProduct(lookup.value(fields::Products::ProductIndex).toInt());
    setTabOrder(m_bug, m_request);
    setTabOrder(m_request, m_product);
    setTabOrder(m_product, m_version);
    setTabOrder(m_version, m_delete);
}

bool TGetBugOrRequestForm::mergeMail(DataModule& data, MainServices& main, const Record& mail, QWidget* parent) {
    TGetBugOrRequestForm form(data, main, mail, parent);
    // A cancelled window returns false without consulting the tick.
    return form.exec() == QDialog::Accepted && form.deleteMail();
}

void TGetBugOrRequestForm::fillProducts() {
    // The chosen product is found again by its index in the new list. If it has vanished, or
    // nothing was chosen before, the index is -1 and nothing is chosen.
    const QVariant kept = m_product->currentData();
    m_product->clear();
    for (const IssueLookups::Product& product : IssueLookups::products(m_data.database()))
        m_product->addItem(QStringLiteral("%1 (%2)").arg(product.name, product.num), product.index);
    m_product->setCurrentIndex(kept.isValid() ? m_product->findData(kept) : -1);
}

bool TGetBugOrRequestForm::productGuard() {
    fillProducts();
    // Returns false when no product exists even after rereading, after first asking whether to
    // open the products window to add one.
    if (m_product->count() > 0)
        return true;
    if (prompt().askYesNo(this, WindowTexts::NoProductsAddNow))
        m_main.openTableWindow(QStringLiteral("TProductsForm"), true);
    return false;
}

void TGetBugOrRequestForm::chooseProduct(int productIndex) {
    // An index that is not in the list selects nothing, and fillVersions then leaves the versions
    // empty.
    m_product->setCurrentIndex(m_product->findData(productIndex));
    fillVersions();
}

// The chosen product's versions, starting on its current one.
void TGetBugOrRequestForm::fillVersions() {
    m_version->clear();
    const int productIndex = m_product->currentData().toInt();
    // No selection gives invalid data, whose toInt is 0, so the version list stays empty.
    if (productIndex <= 0)
        return;
    for (const IssueLookups::Entry& version : IssueLookups::versions(m_data.database(), productIndex))
        m_version->addItem(version.text, version.number);
    const auto product = IssueLookups::product(m_data.database(), productIndex);
    // The product's current version is preselected. If the product cannot be read, or its current
    // version is not listed, none is chosen.
    m_version->setCurrentIndex(product ? m_version->findData(product->currentVersion) : -1);
}

bool TGetBugOrRequestForm::save() {
    // No selection counts as product 0, which is refused with a warning and with focus on the
    // picker.
    const int productIndex = m_product->currentIndex() >= 0 ? m_product->currentData().toInt() : 0;
    if (productIndex <= 0) {
        m_product->setFocus();
        prompt().warn(this, StringRes::FieldRequired);
        return false;
    }
    IssueFromMail::Choice choice;
    choice.kind = m_request->isChecked() ? IssueKind::Request : IssueKind::Bug;
    choice.productIndex = productIndex;
    // Only a bug with a chosen version gets one; otherwise affectedVersion keeps its default.
    if (choice.kind == IssueKind::Bug && m_version->currentIndex() >= 0)
        choice.affectedVersion = m_version->currentData();
    try {
        IssueFromMail::file(m_data.database(), m_data.settings(), m_mail, choice);
    } catch (const DbError& e) {
        prompt().error(this, e.message());
        return false;
    }
    // This is set only after a successful store, so the tick counts as it was when Save succeeded.
    m_deleteMail = m_delete->isChecked();
    return true;
}

} // namespace tv
