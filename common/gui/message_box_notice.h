#pragma once

#include "presets/library_notice.h"

class QWidget;

// Modal information boxes with one OK button, parented to parent (which may be null or go
// away before the box is shown): how the application shows the library's messages.
tcLibraryNotice messageBoxNotice(QWidget* parent);
