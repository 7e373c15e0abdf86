/*
 * Installs a Service that forwards each message, file dialog and text prompt to this script, which
 * records the shown text and pops the next answer from the matching queue. The Service holds a
 * reference to the script, and the destructor reinstalls the previous service.
 */
#include "ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace tv::test {

class ScriptedPrompt::Service : public PromptService {
  public:
    explicit Service(ScriptedPrompt& script) : m_script(script) {}

    Answer showMessage(QWidget*, const Message& message) override { return m_script.answerMessage(message); }
    QString chooseFile(QWidget*, const FileRequest& request) override { return m_script.answerFile(request); }
    std::optional<QString> askText(QWidget*, const QString&, const QString& label, const QString&) override {
        return m_script.answerText(label);
    }

  private:
    ScriptedPrompt& m_script;
};

// install hands back the service it replaced, which is kept so the destructor can put it back.
ScriptedPrompt::ScriptedPrompt() : m_previous(PromptService::install(std::make_unique<Service>(*this))) {}

ScriptedPrompt::~ScriptedPrompt() {
    PromptService::install(std::move(m_previous));
}

PromptService::Answer ScriptedPrompt::answerMessage(const PromptService::Message& message) {
    m_shown << message.text;
    m_lastDefault = message.defaultAnswer;
    // Queued answers are taken first, even by a message that offers only an OK button.
    if (!m_answers.empty()) {
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    if (message.buttons == PromptService::Buttons::Ok)
        return Answer::Ok;
    // Fails the test yet still answers Cancel, so the code under test can go on.
    ADD_FAILURE() << "No scripted answer for: " << message.text.toStdString();
    return Answer::Cancel;
}

QString ScriptedPrompt::answerFile(const PromptService::FileRequest& request) {
    m_shown << request.caption;
    if (m_files.empty()) {
        ADD_FAILURE() << "No scripted file for: " << request.caption.toStdString();
        return {};
    }
    const QString path = m_files.front();
    m_files.pop_front();
    return path;
}

std::optional<QString> ScriptedPrompt::answerText(const QString& label) {
    m_shown << label;
    if (m_texts.empty()) {
        ADD_FAILURE() << "No scripted text for: " << label.toStdString();
        return std::nullopt;
    }
    const QString text = m_texts.front();
    m_texts.pop_front();
    // setNextText(nullopt) queued a null string, which means cancel; an empty but non-null string
    // is returned as text.
    if (text.isNull())
        return std::nullopt;
    return text;
}

} // namespace tv::test
