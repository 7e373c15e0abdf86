/*
 * Sets the first pane of a two-pane splitter to a pixel size, either at once when visible or on
 * its first show through a child object that filters the Show event, and reads that size back.
 * SplitterSnap collapses one pane and remembers the first pane's size so the next toggle restores
 * it.
 */
#include "gui/widgets/SplitterPosition.h"

#include <QEvent>
#include <QSplitter>
#include <QTimer>
#include <algorithm>
#include <numeric>

namespace tv {

namespace {

const QString kPendingName = QStringLiteral("FirstPaneSizeWhenShown");

void applyFirstPaneSize(QSplitter& splitter, int pixels) {
    const QList<int> sizes = splitter.sizes();
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    // Splitters with other than two panes, or with no space yet, are left alone. The size is
    // clamped, so 700 pixels of a 500-pixel total gives 500 and 0.
    if (sizes.size() != 2 || total <= 0)
        return;
    const int first = std::clamp(pixels, 0, total);
    splitter.setSizes({first, total - first});
}

class FirstPaneSizeWhenShown : public QObject {
  public:
    FirstPaneSizeWhenShown(QSplitter& splitter, int pixels) : QObject(&splitter), m_pixels(pixels) {
        splitter.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // Once now, so that nothing jumps, and again when the window that is being shown
            // has its final geometry.
            watched->removeEventFilter(this);
            auto* splitter = static_cast<QSplitter*>(watched);
            applyFirstPaneSize(*splitter, m_pixels);
            QTimer::singleShot(0, this, [this, splitter] {
                applyFirstPaneSize(*splitter, m_pixels);
                deleteLater();
            });
        }
        // Returning false lets the splitter handle Show as usual.
        return false;
    }

    int pixels() const { return m_pixels; }

  private:
    int m_pixels;
};

} // namespace

void setFirstPaneSize(QSplitter& splitter, int pixels) {
    // A later call before the splitter is shown replaces an earlier one.
    delete splitter.findChild<QObject*>(kPendingName, Qt::FindDirectChildrenOnly);
    if (splitter.isVisible())
        applyFirstPaneSize(splitter, pixels);
    else
        new FirstPaneSizeWhenShown(splitter, pixels);
}

int firstPaneSize(const QSplitter& splitter) {
    if (const auto* pending =
            dynamic_cast<const FirstPaneSizeWhenShown*>(splitter.findChild<QObject*>(kPendingName, Qt::FindDirectChildrenOnly)))
        return pending->pixels();
    // With no panes, value gives 0.
    return splitter.sizes().value(0);
}

void SplitterSnap::toggle(QSplitter& splitter, Filling filling) {
    QList<int> sizes = splitter.sizes();
    if (sizes.size() != 2)
        return;
    const int total = sizes[0] + sizes[1];
    if (m_firstSize > 0) {
        sizes = {m_firstSize, total - m_firstSize};
        m_firstSize = 0;
    } else {
        // Example: sizes 200 and 300 collapse to 500 and 0 with 200 remembered, and the next
        // toggle gives 200 and 300 again. The max keeps an empty first pane from being remembered
        // as 0, which would read as not collapsed.
        m_firstSize = std::max(1, sizes[0]);
        sizes = filling == Filling::First ? QList<int>{total, 0} : QList<int>{0, total};
    }
    splitter.setSizes(sizes);
}

} // namespace tv
