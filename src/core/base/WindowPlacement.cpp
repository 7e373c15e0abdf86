/*
 * Reads and writes a window's saved placement as keys of one IniFile section. read() takes each
 * key with a fallback: position 0, 0, the caller's designed size and splitter position, normal
 * state and sort 1. write() always stores the rectangle and state. It stores the sort entry, the
 * splitter keys and the column widths only for the Extra flags the caller passes, so a window
 * writes just the keys it has.
 */
#include "core/base/WindowPlacement.h"

#include "core/base/IniFile.h"

namespace tv {

namespace {

constexpr QLatin1String LeftKey{"Left"};
constexpr QLatin1String TopKey{"Top"};
constexpr QLatin1String WidthKey{"Width"};
constexpr QLatin1String HeightKey{"Height"};
constexpr QLatin1String StateKey{"State"};
constexpr QLatin1String SortKey{"Sort"};
constexpr QLatin1String SplitterSnappedKey{"SplitterSnapped"};
constexpr QLatin1String SplitterPosKey{"SplitterPos"};
constexpr QLatin1String ColumnWidthsKey{"ColumnWidths"};

} // namespace

WindowPlacement WindowPlacement::read(const IniFile& file, const QString& section, int designedWidth,
                                      int designedHeight, int designedSplitterPos) {
    WindowPlacement placement;
    placement.left = file.readInt(section, LeftKey, 0);
    placement.top = file.readInt(section, TopKey, 0);
    placement.width = file.readInt(section, WidthKey, designedWidth);
    placement.height = file.readInt(section, HeightKey, designedHeight);
    const int state = file.readInt(section, StateKey, Normal);
    // Any stored state other than 1 or 2 becomes Normal, for example a hand-edited 7, so the cast
    // never yields a value outside the enum.
    placement.state = state == Minimised || state == Maximised ? static_cast<State>(state) : Normal;
    placement.sort = file.readInt(section, SortKey, 1);
    placement.splitterSnapped = file.readBool(section, SplitterSnappedKey, false);
    placement.splitterPos = file.readInt(section, SplitterPosKey, designedSplitterPos);
    // The flag comes from whether the Left key exists, not from its value, so a window saved at
    // left 0 still counts as placed.
    placement.placed = file.hasKey(section, LeftKey);
    // Example: "120, 80,,200" splits into "120", " 80" and "200", since empty parts are skipped,
    // and trims to 120, 80, 200. "120,x" or "120,0" leaves the list empty.
    for (const QString& width :
         file.readString(section, ColumnWidthsKey).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int pixels = width.trimmed().toInt(&ok);
        if (!ok || pixels <= 0) { // a damaged list counts as none
            placement.columnWidths.clear();
            break;
        }
        placement.columnWidths << pixels;
    }
    return placement;
}

void WindowPlacement::write(IniFile& file, const QString& section, int extras) const {
    file.writeInt(section, LeftKey, left);
    file.writeInt(section, TopKey, top);
    file.writeInt(section, WidthKey, width);
    file.writeInt(section, HeightKey, height);
    file.writeInt(section, StateKey, state);
    if (extras & SortList)
        file.writeInt(section, SortKey, sort);
    if (extras & Splitter) {
        file.writeBool(section, SplitterSnappedKey, splitterSnapped);
        file.writeInt(section, SplitterPosKey, splitterPos);
    }
    // An empty list writes nothing, so this call leaves any ColumnWidths key already in the
    // section as it was.
    if ((extras & ColumnWidths) && !columnWidths.isEmpty()) {
        QStringList widths;
        for (const int width : columnWidths)
            widths << QString::number(width);
        file.writeString(section, ColumnWidthsKey, widths.join(QLatin1Char(',')));
    }
}

} // namespace tv
