/*
 * Colours each row of a multi-selection view by whether it is selected and current, reading the
 * colours from the settings at paint time. It falls back to the default painting when the chosen
 * colour is none or the row is neither.
 */
#include "gui/widgets/SelectionRowDelegate.h"

#include "core/base/SettingKey.h"
#include "core/base/Settings.h"
#include "gui/widgets/GridDelegate.h"
#include "gui/widgets/SettingColor.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPainter>

namespace tv {

SelectionRowDelegate::SelectionRowDelegate(QAbstractItemView& view, const Settings& settings)
    : QStyledItemDelegate(&view), m_view(view), m_settings(settings) {
    // The view repaints only the cells whose current state changed; the colours go by row.
    connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, view.viewport(),
            qOverload<>(&QWidget::update));
}

void SelectionRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // Selection comes from the style option, the active row from the view's current index.
    const bool selected = option.state & QStyle::State_Selected;
    const bool active = m_view.currentIndex().row() == index.row();
    QColor background;
    if (selected && active)
        background = settingColor(m_settings.intValue(SettingKey::GridActiveSelectColor));
    else if (active)
        background = settingColor(m_settings.intValue(SettingKey::GridActiveRowColor));
    else if (selected)
        background = settingColor(m_settings.intValue(SettingKey::GridMultiSelectColor));
    if (!background.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem own = option;
    own.state &= ~QStyle::State_Selected; // the style would paint its own highlight over ours
    own.backgroundBrush = background;
    // The active row alone always gets white text; the other cases pick black or white from the
    // background's brightness.
    const QColor text = active && !selected ? QColor(Qt::white) : GridDelegate::readableOn(background);
    own.palette.setColor(QPalette::Text, text);
    painter->fillRect(option.rect, background);
    QStyledItemDelegate::paint(painter, own, index);
}

} // namespace tv
