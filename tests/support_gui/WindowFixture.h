#pragma once

#include "ScriptedPrompt.h"
#include "core/data/Filter.h"
#include "core/data/Record.h"
#include "gui/app/MainWindow.h"
#include "support/TestHome.h"
#include "support/Utf8Text.h"

#include <QVariantMap>
#include <gtest/gtest.h>

namespace tv::test {

// A shown main window over a fresh home with the scripted prompt in place, for driving table
// windows the way the user does.
class WindowFixture : public testing::Test {
  protected:
    WindowFixture();
    ~WindowFixture() override;

    template <typename Window> Window& open(const char* className, bool startAdding = false) {
        auto* window =
            dynamic_cast<Window*>(m_main->openTableWindow(QString::fromLatin1(className), startAdding));
        if (!window)
            throw std::runtime_error(std::string("cannot open ") + className);
        return *window;
    }
    // Adds a row straight into a table, as another part of the program would.
    Record addRow(const QString& table, const QVariantMap& values);
    // The rows of a table as stored, in its default order.
    std::vector<Record> rows(const char* table, const Filter& filter = {});

    // Real key presses into a widget (through its validator), and a click on a check box.
    static void type(QWidget* editor, const QString& text);
    static void clearText(QWidget* editor);
    static void click(QWidget* checkBox);

    TestHome m_home;
    ScriptedPrompt m_prompt;
    std::unique_ptr<MainWindow> m_main;
};

} // namespace tv::test
