#pragma once

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;
class tcPresetLibrary;

// "Take Preset": the library's folders and presets in one tree; a double click on a preset
// takes it into the unit, and the dialog stays open so that several presets can be tried in
// turn. Modeless, destroyed when closed; the main window keeps at most one. GUI thread.
class tcPresetTakeDlg : public QDialog {
    Q_OBJECT

public:
    tcPresetTakeDlg(const tcPresetLibrary& library, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }

private slots:
    void slot_item_double_clicked(QTreeWidgetItem* item);

private:
    QTreeWidget* m_tree;
};
