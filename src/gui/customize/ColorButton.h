#pragma once

#include <QStringList>
#include <QToolButton>

namespace tv {

// A colour control of the settings window: shows the colour, and a click opens the colour
// picker with the colour list as its custom colours. Holds the colour as the settings store it.
class ColorButton : public QToolButton {
    Q_OBJECT
  public:
    ColorButton(const QStringList& customColours, QWidget* parent = nullptr);

    int stored() const { return m_stored; }
    void setStored(int stored);
    void pick();

  private:
    QStringList m_customColours;
    int m_stored = 0;
};

} // namespace tv
