/*
 * Shows the library as a single tree filled by tcLibraryBuilder and takes a double-clicked preset
 * into the unit through takePreset. The dialog stays open after each take.
 */
#include "common/gui/preset_take_dlg.h"

#include "common/gui/library_builder.h"
#include "common/gui/library_items.h"
#include "common/gui/preset_transfer.h"

#include "presets/preset_library.h"

#include <QTreeWidget>
#include <QVBoxLayout>

tcPresetTakeDlg::tcPresetTakeDlg(const tcPresetLibrary& library, QWidget* parent)
    : QDialog(parent), m_tree(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Take Preset"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Qt deletes the dialog when it closes, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(159, 100);
    setMaximumSize(400, 480);
    m_tree->setObjectName(QStringLiteral("m_tree"));
    m_tree->setColumnCount(1);
    m_tree->setHeaderLabels({QStringLiteral("Presets")});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);

    tcLibraryBuilder(library).fill(library.rootPath(), m_tree, nullptr, true, true);
    // Only the first top-level item is expanded. An empty tree leaves first null, and nothing is
    // expanded.
    if (QTreeWidgetItem* first = m_tree->topLevelItem(0))
        first->setExpanded(true);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &tcPresetTakeDlg::slot_item_double_clicked);
}

void tcPresetTakeDlg::slot_item_double_clicked(QTreeWidgetItem* item)
{
    // A double click on a folder does nothing. Errors from a take are reported by takePreset, with
    // this dialog as their parent.
    if (isPresetFileItem(item))
        takePreset(this, itemPath(item));
}
