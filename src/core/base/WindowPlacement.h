#pragma once

#include <QList>
#include <QString>

namespace tv {

class IniFile;

// The saved placement of a window, read from and written to the section named by
// the window's class, in the settings file or a desktop file.
struct WindowPlacement {
    enum State { Normal = 0, Minimised = 1, Maximised = 2 };
    // What a window has besides its rectangle and state.
    enum Extra { NoExtras = 0, SortList = 1, Splitter = 2, ColumnWidths = 4 };

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    State state = Normal;
    int sort = 1;
    bool splitterSnapped = false;
    int splitterPos = 0;
    bool placed = false;     // the section held a position: false on a window's first opening
    QList<int> columnWidths; // grid columns the user sized; empty: sized from their content

    // Missing keys take the defaults: position 0, 0, the designed size and
    // splitter height, normal state, the second sort entry, splitter not snapped.
    static WindowPlacement read(const IniFile& file, const QString& section, int designedWidth,
                                int designedHeight, int designedSplitterPos = 0);
    // Writes the rectangle and state, then the sort entry and the splitter keys
    // when the window has them.
    void write(IniFile& file, const QString& section, int extras = NoExtras) const;
};

} // namespace tv
