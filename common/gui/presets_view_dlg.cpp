/*
 * Fills a tree with one row per entry of presetViewRows, showing each setting and its first value,
 * then sizes the dialog to fit and centres it over its parent.
 */
#include "common/gui/presets_view_dlg.h"

#include "common/gui/dialog_placement.h"

#include "presets/preset_rows.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int SETTING_COLUMN_WIDTH = 110;

} // namespace

CPresetsViewDlg::CPresetsViewDlg(const PRESET_HEADER& header, const tcParamMap& set, QWidget* parent)
    : QDialog(parent), m_tree(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Preset View"));
    m_tree->setObjectName(QStringLiteral("view_tree"));
    m_tree->setRootIsDecorated(false);
    // The third column is left blank, both in the header and in every row.
    m_tree->setHeaderLabels({QStringLiteral("Setting"), QStringLiteral("Value"), QString()});
    m_tree->setColumnWidth(0, SETTING_COLUMN_WIDTH);
    for (const tcPresetRow& row : presetViewRows(header, set))
        new QTreeWidgetItem(m_tree, {QString::fromLatin1(row.setting), QString::fromLatin1(row.a), QString()});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    adjustSize();
    centreOver(this, parent);
}
