#pragma once

class QSplitter;

namespace tv {

// Sets the size in pixels of the first pane of a two-pane splitter. A splitter not yet shown
// shares out the sizes it is given in proportion to a size it does not have yet, so a size
// saved in pixels would shrink or grow at each opening: such a splitter takes it when shown.
void setFirstPaneSize(QSplitter& splitter, int pixels);
// The first pane's size in pixels, also while the splitter waits to be shown.
int firstPaneSize(const QSplitter& splitter);

// F12 on a two-pane splitter: one pane takes all the room; F12 again brings back the sizes it had.
class SplitterSnap {
  public:
    enum class Filling { First, Second };

    void toggle(QSplitter& splitter, Filling filling);
    bool isSnapped() const { return m_firstSize > 0; }
    // The first pane's size before the snap; 0 while not snapped.
    int firstSizeBefore() const { return m_firstSize; }

  private:
    int m_firstSize = 0;
};

} // namespace tv
