#pragma once

#include <QDialog>

class QTabWidget;
class QToolButton;

namespace tv {

class BugsPage;
class ColorsPage;
class CurrencyPage;
class EmailOptionsPage;
class GeneralPage;
class ListEditor;
class MainServices;
class Pop3Page;
class SettingBindings;
class SignaturesPage;
class SmtpPage;

// The settings window, "Customize Program": works on a copy of the settings that reaches
// them only through Save. Opened with all its pages or on a single one.
class TCustomizeForm : public QDialog {
    Q_OBJECT
  public:
    static constexpr int AllPages = -1;
    enum Page { General = 0, Colors, Email, Signatures, EmailOut, EmailIn, Bugs, Currency, PageCount };
    static bool hasPage(int page) { return page >= 0 && page < PageCount; }

    TCustomizeForm(MainServices& main, int page = AllPages, QWidget* parent = nullptr);
    ~TCustomizeForm() override;

    // "&Save": stores everything and closes; a list whose record cannot be posted keeps the
    // window open. "C&lose" does the same.
    void save();
    // "&Cancel": asks "Save Changes?" when anything differs from the settings.
    void cancel();
    // Anything shown differs from the settings (the token delimiter and colour and the
    // country list are not part of the test), or a list is being edited.
    bool hasChanges() const;
    bool anyListEditing() const;
    // The window ended through Save or Close.
    bool saved() const { return m_saved; }

    GeneralPage& generalPage() { return *m_general; }
    ColorsPage& colorsPage() { return *m_colors; }
    EmailOptionsPage& emailPage() { return *m_email; }
    SignaturesPage& signaturesPage() { return *m_signatures; }
    SmtpPage& smtpPage() { return *m_smtp; }
    Pop3Page& pop3Page() { return *m_pop3; }
    BugsPage& bugsPage() { return *m_bugs; }
    CurrencyPage& currencyPage() { return *m_currency; }
    QTabWidget& pages() { return *m_pages; }

  protected:
    void reject() override;

  private:
    void addPage(QWidget* page, const QString& caption);
    // The lists in the order Save posts them.
    std::vector<ListEditor*> lists() const;
    void applyButtonCaptions(bool shown);
    void showHelp();

    MainServices& m_main;
    std::unique_ptr<SettingBindings> m_bindings;
    QTabWidget* m_pages;
    GeneralPage* m_general;
    ColorsPage* m_colors;
    EmailOptionsPage* m_email;
    SignaturesPage* m_signatures;
    SmtpPage* m_smtp;
    Pop3Page* m_pop3;
    BugsPage* m_bugs;
    CurrencyPage* m_currency;
    std::vector<QToolButton*> m_buttons;
    bool m_saved = false;
};

} // namespace tv
