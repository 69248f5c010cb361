/*
 * Builds the difference dialog from two sides. Both headers and both sets are copied into members,
 * so the tree and any later printout come from the same data. fillTree and slot_print each ask
 * presetDiffRows for rows built from these copies, so the screen and the paper list the same rows.
 */
#include "common/gui/presets_diff_dlg.h"

#include "common/gui/dialog_placement.h"
#include "common/gui/preset_printout.h"

#include "presets/preset_rows.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int SETTING_COLUMN_WIDTH = 110;
constexpr int SIDE_A_COLUMN_WIDTH = 100;

} // namespace

tcPresetsDiffDlg::tcPresetsDiffDlg(const tcSide& a, const tcSide& b, QWidget* parent)
    : QDialog(parent), m_headerA(a.header), m_headerB(b.header), diff_tree(new QTreeWidget(this)),
      print_btn(new QPushButton(QStringLiteral("Print..."), this))
{
    setWindowTitle(QStringLiteral("Preset Difference"));
    // The sets are copied here, so the references in tcSide only need to stay valid until the
    // constructor returns.
    m_setA.copyFrom(a.set);
    m_setB.copyFrom(b.set);
    diff_tree->setObjectName(QStringLiteral("diff_tree"));
    diff_tree->setRootIsDecorated(false);
    diff_tree->setAlternatingRowColors(true);
    diff_tree->setHeaderLabels({QStringLiteral("Setting"), a.title, b.title});
    diff_tree->setColumnWidth(0, SETTING_COLUMN_WIDTH);
    diff_tree->setColumnWidth(1, SIDE_A_COLUMN_WIDTH);
    print_btn->setObjectName(QStringLiteral("print_btn"));
    connect(print_btn, &QPushButton::clicked, this, &tcPresetsDiffDlg::slot_print);
    fillTree();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print_btn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(diff_tree);
    layout->addLayout(buttons);
    adjustSize();
    centreOver(this, parent);
}

void tcPresetsDiffDlg::fillTree()
{
    const QColor darkRed(192, 0, 0);
    for (const tcPresetRow& row : presetDiffRows(m_headerA, m_setA, m_headerB, m_setB)) {
        auto* item = new QTreeWidgetItem(
            diff_tree, {QString::fromLatin1(row.setting), QString::fromLatin1(row.a), QString::fromLatin1(row.b)});
        // Matching rows keep the tree's default and alternating colours; only rows that differ get
        // white text on dark red, in every column.
        if (!row.differs)
            continue;
        for (int column = 0; column < diff_tree->columnCount(); ++column) {
            item->setBackground(column, darkRed);
            item->setForeground(column, Qt::white);
        }
    }
}

void tcPresetsDiffDlg::slot_print()
{
    // The rows are rebuilt from the stored copies rather than read back from the tree's items.
    printDifference(this, presetDiffRows(m_headerA, m_setA, m_headerB, m_setB));
}
