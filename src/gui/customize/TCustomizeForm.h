#pragma once

#include <QDialog>

class QTabWidget;
class QToolButton;

namespace tv {

class ColorsPage;
class EmailOptionsPage;
class GeneralPage;
class MainServices;
class SettingBindings;

// The settings window, "Customize Program": works on a copy of the settings that reaches
// them only through Save. Opened with all its pages or on a single one.
class TCustomizeForm : public QDialog {
    Q_OBJECT
  public:
    static constexpr int AllPages = -1;
    enum Page { General = 0, Colors = 1, Email = 2 };
    // Whether the window has that page (0 to 7; the pages of the shared lists come later).
    static bool hasPage(int page);

    TCustomizeForm(MainServices& main, int page = AllPages, QWidget* parent = nullptr);
    ~TCustomizeForm() override;

    // "&Save": stores everything and closes. "C&lose" does the same.
    void save();
    // "&Cancel": asks "Save Changes?" when anything differs from the settings.
    void cancel();
    // Anything shown differs from the settings (the token delimiter and colour and the
    // country list are not part of the test).
    bool hasChanges() const;
    // The window ended through Save or Close.
    bool saved() const { return m_saved; }

    GeneralPage& generalPage() { return *m_general; }
    ColorsPage& colorsPage() { return *m_colors; }
    EmailOptionsPage& emailPage() { return *m_email; }
    QTabWidget& pages() { return *m_pages; }

  protected:
    void reject() override;

  private:
    void applyButtonCaptions(bool shown);
    void showHelp();

    MainServices& m_main;
    std::unique_ptr<SettingBindings> m_bindings;
    QTabWidget* m_pages;
    GeneralPage* m_general;
    ColorsPage* m_colors;
    EmailOptionsPage* m_email;
    std::vector<QToolButton*> m_buttons;
    bool m_saved = false;
};

} // namespace tv
