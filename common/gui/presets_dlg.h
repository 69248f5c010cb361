#pragma once

#include "presets/preset_clipboard.h"
#include "presets/preset_library.h"

#include <QDialog>

class QMenuBar;
class QSplitter;
class QTreeWidgetItem;
class tcPDlgFavFilesBox;
class tcPDlgFavFoldersBox;
class tcPDlgListBox;

// "Preset Library": the library's folders tree above the files of the selected folder, in a
// splitter, with a menu bar that shows the menus of the list that last took the focus. Owns the
// copy and drag clipboards, which it clears when it closes. Modal. GUI thread.
class CPresetsDlg : public QDialog {
    Q_OBJECT

public:
    // library: the library to show and change; presetsFolder: the folder that holds the library
    // root, from which the file list's heading is taken.
    CPresetsDlg(tcPresetLibrary library, const QString& presetsFolder, QWidget* parent = nullptr);
    ~CPresetsDlg() override;

    tcPresetLibrary& library() { return m_library; }
    const QString& presetsFolder() const { return m_presetsFolder; }
    tcPresetClipboard& copyClipboard() { return m_copyClipboard; }
    tcPresetClipboard& dragClipboard() { return m_dragClipboard; }
    tcPDlgFavFoldersBox* foldersBox() const { return m_folders; }
    tcPDlgFavFilesBox* filesBox() const { return m_files; }
    QMenuBar* menuBar() const { return m_menuBar; }
    tcPDlgListBox* menuOwner() const { return m_menuOwner; }

    // Both lists enable and disable their commands anew.
    void updateCommands();

    // The file list's heading for a folder: its path below the presets folder, the last 25
    // characters after "..." when longer, with backslashes between folder names.
    static QString heading(const QString& presetsFolder, const QString& folder);

public slots:
    void slot_take_my_menu(tcPDlgListBox* list);
    void slot_fav_folder_item_changed(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void slot_fav_file_selection_changed();

    void done(int result) override;

private:
    tcPresetLibrary m_library;
    QString m_presetsFolder;
    tcPresetClipboard m_copyClipboard;
    tcPresetClipboard m_dragClipboard;
    QMenuBar* m_menuBar;
    QSplitter* m_splitter;
    tcPDlgFavFoldersBox* m_folders;
    tcPDlgFavFilesBox* m_files;
    tcPDlgListBox* m_menuOwner = nullptr;
};
