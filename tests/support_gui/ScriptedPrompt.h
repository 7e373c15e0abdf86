#pragma once

#include "gui/framework/PromptService.h"

#include <QStringList>
#include <deque>

namespace tv::test {

// Stands in for every message box, question and file dialog while it lives: records each
// text and gives the next scripted answer. A message with only an OK button needs no
// answer; a question or dialog without one fails the test and is answered Cancel.
class ScriptedPrompt {
  public:
    using Answer = PromptService::Answer;

    ScriptedPrompt();
    ~ScriptedPrompt();
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    void setNextAnswer(Answer answer) { m_answers.push_back(answer); }
    void setNextFile(const QString& path) { m_files.push_back(path); }
    // nullopt: the prompt is cancelled.
    void setNextText(const std::optional<QString>& text) { m_texts.push_back(text.value_or(QString())); }

    // Every message text, file dialog caption and text prompt label, in order.
    const QStringList& shown() const { return m_shown; }
    QString lastShown() const { return m_shown.isEmpty() ? QString() : m_shown.constLast(); }
    // The button the last message offered as its default.
    Answer lastDefault() const { return m_lastDefault; }
    void clear() { m_shown.clear(); }
    // Scripted answers not used yet.
    bool allAnswersUsed() const { return m_answers.empty() && m_files.empty() && m_texts.empty(); }

  private:
    class Service;
    friend class Service;

    Answer answerMessage(const PromptService::Message& message);
    QString answerFile(const PromptService::FileRequest& request);
    std::optional<QString> answerText(const QString& label);

    std::unique_ptr<PromptService> m_previous;
    std::deque<Answer> m_answers;
    std::deque<QString> m_files;
    std::deque<QString> m_texts; // a null text stands for cancel
    QStringList m_shown;
    Answer m_lastDefault = Answer::Ok;
};

} // namespace tv::test
