/*
 * Carries out the PromptService calls. A lazily created, process-wide service stands behind
 * current(), and the shorthands build a Message and route it through the virtual showMessage. The
 * widget form turns Message fields into a QMessageBox and reads the clicked button back as an
 * Answer. Its file and text prompts wrap Qt's static dialogs. install swaps the held service and
 * hands the old one back, so a test can put it back afterwards.
 */
#include "gui/framework/PromptService.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace tv {

namespace {

// The program's own form: Qt's message box, file dialogs and input dialog.
class WidgetPromptService : public PromptService {
  public:
    // An empty title falls back to the application's name. exec returns the clicked standard
    // button, which answer() maps back to an Answer.
    Answer showMessage(QWidget* parent, const Message& message) override {
        QMessageBox box(parent);
        box.setIcon(icon(message.icon));
        box.setWindowTitle(message.title.isEmpty() ? QApplication::applicationName() : message.title);
        box.setText(message.text);
        box.setStandardButtons(buttons(message.buttons));
        box.setDefaultButton(button(message.defaultAnswer));
        return answer(static_cast<QMessageBox::StandardButton>(box.exec()));
    }

    // Open and Save pass the filter through, and Folder ignores it; an empty string from Qt means
    // the user cancelled.
    QString chooseFile(QWidget* parent, const FileRequest& request) override {
        switch (request.kind) {
        case FileDialog::Open:
            return QFileDialog::getOpenFileName(parent, request.caption, request.directory, request.filter);
        case FileDialog::Save:
            return QFileDialog::getSaveFileName(parent, request.caption, request.directory, request.filter);
        case FileDialog::Folder:
            return QFileDialog::getExistingDirectory(parent, request.caption, request.directory);
        }
        // Reached only for a value outside the enum and gives the same empty result as a cancel.
        return {};
    }

    // Overrides the one-file fallback in the base class with Qt's multi-select open dialog.
    QStringList chooseFiles(QWidget* parent, const FileRequest& request) override {
        return QFileDialog::getOpenFileNames(parent, request.caption, request.directory, request.filter);
    }

    // The ok flag tells a cancel apart from an accepted empty line: only a cancel gives nullopt,
    // so "" is a real answer.
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                   const QString& initial) override {
        bool ok = false;
        const QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }

  private:
    static QMessageBox::Icon icon(Icon icon) {
        switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Error:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        }
        // Reached only for a value outside the enum: the box then shows no icon.
        return QMessageBox::NoIcon;
    }

    static QMessageBox::StandardButtons buttons(Buttons buttons) {
        switch (buttons) {
        case Buttons::Ok:
            return QMessageBox::Ok;
        case Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        }
        return QMessageBox::Ok;
    }

    static QMessageBox::StandardButton button(Answer answer) {
        switch (answer) {
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        }
        return QMessageBox::Ok;
    }

    // Any button other than Yes, No and Ok, including closing the box without a button, counts as
    // Cancel.
    static Answer answer(QMessageBox::StandardButton button) {
        switch (button) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Ok:
            return Answer::Ok;
        default:
            return Answer::Cancel; // closed with Escape or the title bar
        }
    }
};

// The function-local static is created on the first call, so current() has a service even before
// install is called. install never stores null, so dereferencing it stays valid.
std::unique_ptr<PromptService>& installed() {
    static std::unique_ptr<PromptService> service = std::make_unique<WidgetPromptService>();
    return service;
}

} // namespace

PromptService& PromptService::current() {
    return *installed();
}

// A null argument puts back a fresh widget form. The returned pointer owns the replaced service,
// so a reference taken from current() earlier stays usable only while the caller keeps that
// pointer.
std::unique_ptr<PromptService> PromptService::install(std::unique_ptr<PromptService> service) {
    std::unique_ptr<PromptService> previous = std::move(installed());
    installed() = service ? std::move(service) : std::make_unique<WidgetPromptService>();
    return previous;
}

// The fallback for services without a multi-file dialog: the one chosen path becomes a one-item
// list, and a cancel gives an empty list.
QStringList PromptService::chooseFiles(QWidget* parent, const FileRequest& request) {
    const QString path = chooseFile(parent, request);
    return path.isEmpty() ? QStringList() : QStringList{path};
}

// The shorthands leave the title empty, so the widget form titles them with the application name.
void PromptService::inform(QWidget* parent, const QString& text) {
    showMessage(parent, {Icon::Information, {}, text, Buttons::Ok, Answer::Ok});
}

void PromptService::warn(QWidget* parent, const QString& text) {
    showMessage(parent, {Icon::Warning, {}, text, Buttons::Ok, Answer::Ok});
}

void PromptService::error(QWidget* parent, const QString& text) {
    showMessage(parent, {Icon::Error, {}, text, Buttons::Ok, Answer::Ok});
}

// Only Yes gives true; No, and Cancel from closing the box, give false. defaultAnswer picks the
// button that Return presses.
bool PromptService::askYesNo(QWidget* parent, const QString& text, Answer defaultAnswer) {
    return showMessage(parent, {Icon::Question, {}, text, Buttons::YesNo, defaultAnswer}) == Answer::Yes;
}

// Yes is the default button here, with no way to change it.
PromptService::Answer PromptService::askYesNoCancel(QWidget* parent, const QString& text) {
    return showMessage(parent, {Icon::Question, {}, text, Buttons::YesNoCancel, Answer::Yes});
}

} // namespace tv
