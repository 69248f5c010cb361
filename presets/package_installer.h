#pragma once

#include <QString>

#include <optional>

class QIODevice;
class tcPresetLibrary;

// Installs preset packages into the library: the entries unpacked into a hidden folder of the
// library root, which takes the package's free name once complete, and the folder registered
// as a package; and the automatic install of the packages left in the "autoload" folder at
// start-up. GUI thread (in the application), or any one thread of the command-line tool.
class tcPackageInstaller {
public:
    static constexpr const char* AUTOLOAD_FOLDER = "autoload";
    static constexpr int LAST_NUMBER = 9; // "Voices", "Voices (2)" ... "Voices (9)"

    explicit tcPackageInstaller(tcPresetLibrary& library) : m_library(library) {}

    // The package name is the file's base name (before its first dot). Returns 0, or -1 on the
    // first problem; a package without the magic shows "This is not an K7 preset package."
    // titled "Install Preset". A successful install is registered and the settings store
    // saved before this returns; a failed one leaves nothing in the library. Installs into one
    // library root take turns, also between processes.
    int install(const QString& packagePath);
    // The same for a package read from a device (from its current position).
    int install(const QString& packageName, QIODevice& package);

    // Why the last install failed, naming the entry at fault where one was ("entry 2
    // "Sub/x.k7": an earlier entry already took that name"); empty after a success.
    const QString& lastError() const { return m_error; }
    // The library folder the last successful install went to ("Voices (2)").
    const QString& installedName() const { return m_installed; }

    // The first of name, "name (2)" ... "name (9)" that is not registered and names nothing in
    // the library root; nothing when none is free or the registry cannot hold the name.
    std::optional<QString> freeName(const QString& packageName) const;

    // Creates presetsFolder/autoload when missing, installs every "*.pkg" in it (listing
    // order), shows "Unable to install preset package" titled "Error" for each failure and
    // deletes each package file whether or not its install succeeded; a package installed is
    // registered on disk before its file goes.
    void installAutoload(const QString& presetsFolder);

private:
    int fail(const QString& why);
    int unpack(QIODevice& package, const QString& packageName);

    tcPresetLibrary& m_library;
    QString m_error;
    QString m_installed;
};
