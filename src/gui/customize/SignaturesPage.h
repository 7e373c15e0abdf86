/*
 * Declares the signatures page, a ListPage with a rich-text editor and a formatting bar, and the
 * state its delete hooks share.
 */
#pragma once

#include "gui/customize/ListPage.h"

class QComboBox;
class QFontComboBox;
class QTextCharFormat;
class QTextEdit;
class QToolBar;

namespace tv {

// "Sign&atures": the signatures as rich text, with a formatting bar while one is edited.
class SignaturesPage : public ListPage {
    Q_OBJECT
  public:
    SignaturesPage(DataModule& data, QWidget* parent = nullptr);

    QTextEdit& editor() { return *m_editor; }
    QToolBar& formattingBar() { return *m_bar; }
    QComboBox& sizes() { return *m_sizes; }

  private:
    void releaseSignature(int sigNum);
    void buildBar();
    void apply(const QTextCharFormat& format);
    void showFormat();
    void chooseColour();
    void sizeChosen(const QString& text);

    QTextEdit* m_editor;
    QToolBar* m_bar;
    QAction *m_bold, *m_italic, *m_underline;
    QFontComboBox* m_font;
    QComboBox* m_sizes;
    // The SigNum of the record being deleted, set by beforeDelete and read by afterDelete.
    int m_deleting = 0;
};

} // namespace tv
