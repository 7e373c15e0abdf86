#pragma once

#include "core/data/DataModule.h"
#include "core/parsing/ParserImport.h"
#include "support_gui/WindowFixture.h"

#include <QComboBox>

namespace tv::test {

inline QString testData(const char* name) {
    return QStringLiteral(TALLYVANE_TEST_DATA "/") + QString::fromUtf8(name);
}

// The parser windows over a home that holds parsers brought in from the test's exchange files.
class ParserWindowsFixture : public WindowFixture {
  protected:
    Database& db() { return m_home.data().database(); }
    int importParser(const char* file) {
        importParserFiles(db(), {testData(file)});
        return rows("EMailParsers").back().integer("ParserNum");
    }
    int addParser(const QString& description, const QString& fromEmail = {}) {
        return addRow("EMailParsers", {{"Description", description},
                                       {"Subject", "Order"},
                                       {"PartialMatch", false},
                                       {"HasItems", 0},
                                       {"FromEmail", fromEmail}})
            .integer("ParserNum");
    }
    std::vector<Record> rulesOf(int parserNum) {
        return rows("EMailParserItems", Filter::equals("ParserNum", parserNum));
    }
    // A pick from a record view's list, as the mouse makes it.
    static void pick(QWidget* editor, int entry) {
        auto* combo = qobject_cast<QComboBox*>(editor);
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(entry);
        emit combo->activated(entry);
    }
};

} // namespace tv::test
