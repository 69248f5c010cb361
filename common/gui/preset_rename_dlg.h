#pragma once

#include "common/gui/name_dlg.h"

// The rename dialog: asks for a new name of a preset (mode 0), a library file (mode 1) or a
// library folder (mode 2); the mode sets the title and the longest name. Any other mode is a
// plain "Rename" of at most 40 characters. Modal. GUI thread.
class CPresetRenameDlg : public tcNameDlg {
    Q_OBJECT

public:
    static constexpr int MODE_PRESET = 0;
    static constexpr int MODE_FILE = 1;
    static constexpr int MODE_FOLDER = 2;

    CPresetRenameDlg(int mode, const QString& initialName, QWidget* parent = nullptr);

    // Runs the dialog; the accepted name, or nothing when it was cancelled.
    static std::optional<QString> ask(QWidget* parent, int mode, const QString& initialName);
};
