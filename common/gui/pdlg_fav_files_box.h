#pragma once

#include "common/gui/pdlg_list_box.h"

#include <QStringList>

// The library dialog's file list: the preset files of the folder selected in the folders tree,
// in the folder's order, several selectable at once, with the file commands (save, take, copy,
// paste, delete, rename, sort, and the view, difference and print of the View menu).
// GUI thread.
class tcPDlgFavFilesBox : public tcPDlgListBox {
    Q_OBJECT

public:
    explicit tcPDlgFavFilesBox(CPresetsDlg* dialog);

    void buildMenu(QMenuBar* bar) override;
    void updateActions() override;
    void copyTo(tcPresetClipboard& clipboard) override;
    void pasteFrom(const tcPresetClipboard& clipboard) override;
    void dropOn(const tcPresetClipboard& clipboard, QTreeWidgetItem* item) override;

    // Lists the folder's files under the folder's heading, the first one selected.
    void showFolder(const QString& folder);
    const QString& folder() const { return m_folder; }

public slots:
    void slot_save();
    void slot_take();
    void slot_delete();
    void slot_rename();
    void slot_sort_up();
    void slot_sort_dn();
    void slot_print();
    void slot_view();
    void slot_diff();

private:
    void rebuild();
    void sort(int step);
    void putInOrder(const QStringList& fileNames);
    QStringList selectedPaths() const;
    bool confirmDelete(const QList<QTreeWidgetItem*>& items);
    void renameItem(QTreeWidgetItem* item);

    QString m_folder;
    QMenu* m_fileMenu;
    QMenu* m_editMenu;
    QMenu* m_viewMenu;
    QAction* m_save;
    QAction* m_take;
    QAction* m_copy;
    QAction* m_paste;
    QAction* m_delete;
    QAction* m_rename;
    QAction* m_sortUp;
    QAction* m_sortDn;
    QAction* m_view;
    QAction* m_diff;
    QAction* m_print;
};
