/*
 * Keeps a bar in step with the data. It refreshes when the data module opens and when the
 * product-code, product or registration tables change. On each refresh it asks the code pool for
 * the products low on free codes, writes one line per product into its label, and shows itself
 * only when there is at least one line.
 */
#include "gui/app/LowCodeStockBar.h"

#include "core/catalog/CodePool.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "gui/framework/GuiTexts.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tv {

LowCodeStockBar::LowCodeStockBar(DataModule& data, QWidget* parent)
    : QFrame(parent), m_data(data), m_text(new QLabel(this)) {
    setObjectName(QStringLiteral("LowCodeStockBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xff, 0xf0, 0xb3));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    m_text->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(m_text);
    hide();
    connect(&data, &DataModule::opened, this, &LowCodeStockBar::refresh);
    // Only a change list naming one of the three watched tables triggers a refresh. A list naming
    // none of them leaves the bar as it is.
    connect(&data, &DataModule::tablesChanged, this, [this](const QStringList& changed) {
        for (const QString& watched : {tables::ProductIDs, tables::Products, tables::Registrations})
            if (changed.contains(watched))
                return refresh();
    });
    // When the data are already open, the opened signal has passed, so the first refresh has to
    // happen here.
    if (data.isOpen())
        refresh();
}

QString LowCodeStockBar::text() const {
    // Returns empty while the bar is hidden, whatever the label holds.
    return isHidden() ? QString() : m_text->text();
}

void LowCodeStockBar::refresh() {
    if (!m_data.isOpen())
        return;
    QStringList lines;
    for (const CodePool::LowStock& product : CodePool::lowStock(m_data.database()))
        lines << QString(WindowTexts::LowCodeStockBar).arg(product.freeCodes).arg(product.productName);
    m_text->setText(lines.join(QLatin1Char('\n')));
    setVisible(!lines.isEmpty());
}

} // namespace tv
