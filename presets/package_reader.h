#pragma once

#include <QSet>
#include <QString>

#include <optional>

class QIODevice;

// Unpacks the entries of a preset package into a folder. Every entry is checked before it is
// written: a path that would leave the folder, an over-long path, a short read, a wrong magic
// or a name that an earlier entry already took fails the unpacking, and nothing is ever written
// outside the folder or over a file that is already there. Any one thread.
class tcPackageReader {
public:
    enum class tcResult {
        OK,
        NOT_A_PACKAGE, // fewer than 16 bytes, or not the package magic
        BAD_ENTRY,     // a short or malformed entry, a taken name, or a file that cannot be written
    };

    struct tcOutcome {
        tcResult result = tcResult::OK;
        QString problem; // which entry failed and why ("entry 2 "Sub/x.k7": ..."); empty for OK
    };

    // Reads the package from its current position to its end into folderPath, which should be
    // a new, empty folder: each file is created there under its own name, never over an
    // existing one. After a failure the folder holds what was unpacked before it, the failing
    // file possibly incomplete; the caller removes the folder.
    static tcOutcome extract(QIODevice& package, const QString& folderPath);

private:
    tcPackageReader(QIODevice& package, const QString& folderPath);

    // The problem with the next entry, or an empty text when it was unpacked.
    QString extractEntry();
    QString makeFolderOf(const QString& filePath);
    QString copyData(quint32 size, const QString& filePath);
    QString problem(const QString& why) const;

    QIODevice& m_package;
    QString m_folder;                // clean absolute path
    QSet<QString> m_existingFolders; // folders made (or found) so far
    int m_entryNumber = 0;           // of the entry being read, from 1
    std::optional<QString> m_entryPath; // its path as the package gives it, once read
};
