/*
 * Shows a main window over a fresh test home, reads and writes table rows straight through the
 * home's database, and drives editors by sending key events. The settings are written before the
 * window is built, and pending events are processed so the window is shown and active before a
 * test starts.
 */
#include "WindowFixture.h"

#include "core/base/Settings.h"
#include "core/data/DataModule.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include "support/TestDatabase.h"

namespace tv::test {

WindowFixture::WindowFixture() {
    // A home that was set up before and shows no tips: a tips dialog would take the focus from
    // the windows under test.
    m_home.settings().setBool(SettingKey::WizardRan, true);
    m_home.settings().setBool(SettingKey::ShowTips, false);
    m_main = std::make_unique<MainWindow>(m_home.data(), m_home.settings());
    m_main->resize(1000, 800);
    m_main->show();
    m_main->activateWindow();
    QApplication::processEvents();
}

WindowFixture::~WindowFixture() {
    m_main.reset();
}

Record WindowFixture::addRow(const QString& table, const QVariantMap& values) {
    return addRecord(m_home.data().database(), table, values);
}

std::vector<Record> WindowFixture::rows(const char* table, const Filter& filter) {
    return TableStore(m_home.data().database(), schema::table(s(table))).select(filter);
}

namespace {
QWidget* textTarget(QWidget* editor) {
    // For a combo box the keys and the backspace go to its line edit rather than to the combo
    // itself.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->lineEdit();
    return editor;
}
} // namespace

void WindowFixture::type(QWidget* editor, const QString& text) {
    QWidget* target = textTarget(editor);
    target->setFocus();
    for (const QChar c : text) {
        // Key code 0 with the character as the event text makes the editor treat it as typed text,
        // so its validator sees each character.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

void WindowFixture::clearText(QWidget* editor) {
    auto* line = qobject_cast<QLineEdit*>(textTarget(editor));
    line->setFocus();
    // Selecting all first lets a single Backspace press delete the whole text.
    line->selectAll();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(line, &press);
}

void WindowFixture::click(QWidget* checkBox) {
    qobject_cast<QAbstractButton*>(checkBox)->click();
}

} // namespace tv::test
