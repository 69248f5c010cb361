#pragma once

#include "common/gui/name_dlg.h"

// "New Folder": asks for the name of a library folder to create (at most 100 characters,
// library name rule). Modal. GUI thread.
class PresetsNewFolderDlg : public tcNameDlg {
    Q_OBJECT

public:
    explicit PresetsNewFolderDlg(QWidget* parent = nullptr);

    // Runs the dialog; the accepted name, or nothing when it was cancelled.
    static std::optional<QString> ask(QWidget* parent);
};
