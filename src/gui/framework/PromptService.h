#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;

namespace tv {

// Every message box, question, text prompt and file or folder dialog of the program goes
// through the installed prompt service. The program uses the widget form; tests install a
// scripted one that records each text and gives the next answer.
class PromptService {
  public:
    enum class Icon { Information, Warning, Error, Question };
    enum class Answer { Ok, Yes, No, Cancel };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class FileDialog { Open, Save, Folder };

    struct Message {
        Icon icon = Icon::Information;
        QString title; // empty: the application's name
        QString text;
        Buttons buttons = Buttons::Ok;
        Answer defaultAnswer = Answer::Ok;
    };
    struct FileRequest {
        FileDialog kind = FileDialog::Open;
        QString caption;
        QString directory; // or a suggested file name for Save
        QString filter;    // "Text files (*.txt);;All files (*)"
    };

    virtual ~PromptService() = default;

    virtual Answer showMessage(QWidget* parent, const Message& message) = 0;
    // The chosen path, or empty when the user cancelled.
    virtual QString chooseFile(QWidget* parent, const FileRequest& request) = 0;
    // Several files to open; empty when the user cancelled. A service without a dialog of its
    // own offers one file.
    virtual QStringList chooseFiles(QWidget* parent, const FileRequest& request);
    // A line of text ("Save desktop as"); nullopt when cancelled.
    virtual std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                           const QString& initial) = 0;

    // Shorthands over showMessage.
    void inform(QWidget* parent, const QString& text);
    void warn(QWidget* parent, const QString& text);
    void error(QWidget* parent, const QString& text);
    // True for Yes; a question whose Yes cannot be undone defaults to No.
    bool askYesNo(QWidget* parent, const QString& text, Answer defaultAnswer = Answer::Yes);
    Answer askYesNoCancel(QWidget* parent, const QString& text);

    // The installed service; the widget form unless another was installed.
    static PromptService& current();
    // Installs a service (nullptr: the widget form) and returns the one it replaces.
    static std::unique_ptr<PromptService> install(std::unique_ptr<PromptService> service);
};

// Short for PromptService::current().
inline PromptService& prompt() {
    return PromptService::current();
}

} // namespace tv
