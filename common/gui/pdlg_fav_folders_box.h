#pragma once

#include "common/gui/library_icons.h"
#include "common/gui/pdlg_list_box.h"

#include <optional>

// The library dialog's folders tree: the library root ("favorites") and its folders, one
// selected at a time, with the folder commands (new folder, save, paste, delete, rename, install
// and build package). GUI thread.
class tcPDlgFavFoldersBox : public tcPDlgListBox {
    Q_OBJECT

public:
    explicit tcPDlgFavFoldersBox(CPresetsDlg* dialog);

    void buildMenu(QMenuBar* bar) override;
    void updateActions() override;
    void pasteFrom(const tcPresetClipboard& clipboard) override;
    void dropOn(const tcPresetClipboard& clipboard, QTreeWidgetItem* item) override;

    // Rebuilds the tree from the library (folders only) with the root selected and expanded.
    void refill();
    // The folder of the first selected item; nothing without a selection.
    std::optional<QString> selectedFolder() const;
    // Whether the single selected folder is protected (false without exactly one selection).
    bool selectedIsProtected() const;

public slots:
    void slot_new_folder();
    void slot_save();
    void slot_delete();
    void slot_rename();
    void slot_install_pkg();
    void slot_build_pkg();

protected:
    void dragMoveEvent(QDragMoveEvent* event) override;

private:
    QTreeWidgetItem* selectedItem() const;
    // The selected folder when it is not the root; else the message for none or for the root.
    const QTreeWidgetItem* selectedBelowRoot(const QString& title, const QString& noneText, const QString& rootText);
    void notice(const QString& title, const QString& text);
    bool confirmDelete(bool packageRoot);

    tcLibraryIcons m_icons;
    QMenu* m_fileMenu;
    QMenu* m_editMenu;
    QAction* m_newFolder;
    QAction* m_save;
    QAction* m_paste;
    QAction* m_delete;
    QAction* m_rename;
    QAction* m_installPkg;
    QAction* m_buildPkg;
};
