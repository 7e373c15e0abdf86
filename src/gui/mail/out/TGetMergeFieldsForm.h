#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QListWidget;
class QTabWidget;

namespace tv {

// The merge-field picker "Merge Fields": the fields of customers, registrations and registration
// codes that a template may merge, one tab each. Add (or a double click) takes the selected
// field of the visible tab; Close gives nothing. For parser rules it also offers the items only
// a parser reads (the shop's order number).
class TGetMergeFieldsForm : public QDialog {
    Q_OBJECT
  public:
    enum class Source { User = 0, Registrations = 1, RegistrationIds = 2 };
    struct Choice {
        Source source;
        QString field;
        // What the parser rule editor stores: the tab's digit and the field name ("0LastName").
        QString parserCode() const;
    };

    enum class Purpose { Merge, ParserRules };
    explicit TGetMergeFieldsForm(std::function<void()> help, QWidget* parent = nullptr,
                                 Purpose purpose = Purpose::Merge);

    QTabWidget& tabs() const { return *m_tabs; }
    QListWidget& list(Source source) const;
    void takeSelected(); // the Add command
    std::optional<Choice> choice() const { return m_choice; }

    // Shows the picker modally; the field taken, or nullopt when it was closed.
    static std::optional<Choice> pick(QWidget* parent, std::function<void()> help,
                                      Purpose purpose = Purpose::Merge);

  private:
    QTabWidget* m_tabs;
    std::vector<QListWidget*> m_lists;
    std::optional<Choice> m_choice;
};

} // namespace tv
