#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTemporaryFile;

// Writes many files into one folder so that each is replaced whole, at the cost of one flush
// of the disk instead of one per file: every file is first written to a temporary file of the
// folder, the folder's file system is flushed once, then each temporary file takes its name
// (a symbolic link of that name is replaced, never written through). After a crash each file
// is either the old one or the new one. GUI thread (or any one thread).
class tcBatchFileWriter {
public:
    // Whether commit waits for the data to reach the disk before the names change: presets do;
    // a file that only holds display order, which the library rebuilds when it is lost, need not.
    enum class tcFlush { ONCE, NONE };

    explicit tcBatchFileWriter(const QString& folder, tcFlush flush = tcFlush::ONCE);
    ~tcBatchFileWriter(); // removes the temporary files of a batch never committed
    tcBatchFileWriter(const tcBatchFileWriter&) = delete;
    tcBatchFileWriter& operator=(const tcBatchFileWriter&) = delete;

    // Writes the bytes for the file name (no folders); false when the temporary file cannot be
    // written, and the file is then left out of the batch.
    bool add(const QString& fileName, const QByteArray& bytes);

    // Flushes, then gives each written file its name. Returns the names that were put in place.
    QStringList commit();

private:
    struct tcPending {
        QString fileName;
        std::unique_ptr<QTemporaryFile> file;
    };

    void flushFileSystem() const;

    QString m_folder;
    tcFlush m_flush;
    std::vector<tcPending> m_pending;
};
