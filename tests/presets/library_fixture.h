#pragma once

// A preset library that a test makes in a temporary folder: the settings store
// "XR9QT.ini" beside the presets folder, and the library root "presets/favorites".

#include "presets/preset_library.h"
#include "settings/ini_file.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

struct tcTestLibrary {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<tcIniFile> store;
    QString root;
    std::unique_ptr<tcPresetLibrary> library;

    // Makes it afresh; false when the folders cannot be made.
    bool make()
    {
        library.reset();
        store.reset();
        dir = std::make_unique<QTemporaryDir>();
        if (!dir->isValid())
            return false;
        store = std::make_unique<tcIniFile>(dir->filePath("XR9QT.ini"));
        root = dir->filePath("presets/favorites");
        library = std::make_unique<tcPresetLibrary>(root, store.get());
        return QDir().mkpath(root);
    }
};
