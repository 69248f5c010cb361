#pragma once

#include "common/gui/name_dlg.h"

// "Save as Preset in Favorites": asks for the name under which the live settings are saved into
// a library folder. OK keeps the dialog open with a message while the name breaks the save
// name rule. Modal, fixed size. GUI thread.
class tcPresetSaveDlg : public tcNameDlg {
    Q_OBJECT

public:
    explicit tcPresetSaveDlg(QWidget* parent = nullptr);
};
