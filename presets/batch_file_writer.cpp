#include "presets/batch_file_writer.h"

#include "presets/library_links.h"

#include <QDir>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions PERMISSIONS =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

} // namespace

tcBatchFileWriter::tcBatchFileWriter(const QString& folder, tcFlush flush) : m_folder(folder), m_flush(flush)
{
}

tcBatchFileWriter::~tcBatchFileWriter() = default;

bool tcBatchFileWriter::add(const QString& fileName, const QByteArray& bytes)
{
    // A hidden name, so that no view of the folder lists a file still being written.
    auto file = std::make_unique<QTemporaryFile>(QDir(m_folder).filePath(QStringLiteral(".k7_write_XXXXXX")));
    // A temporary file is private to its owner; a preset is readable like any file written.
    if (!file->open() || !file->setPermissions(PERMISSIONS) || file->write(bytes) != bytes.size() || !file->flush())
        return false;
    file->close();
    m_pending.push_back({fileName, std::move(file)});
    return true;
}

QStringList tcBatchFileWriter::commit()
{
    if (m_flush == tcFlush::ONCE)
        flushFileSystem();
    QStringList placed;
    for (tcPending& pending : m_pending) {
        const QString target = QDir(m_folder).filePath(pending.fileName);
        std::error_code error;
        if (!removeLinkAt(target))
            continue;
        std::filesystem::rename(pending.file->fileName().toStdString(), target.toStdString(), error);
        if (error)
            continue;
        pending.file->setAutoRemove(false);
        placed.append(pending.fileName);
    }
    m_pending.clear();
    return placed;
}

// The contents reach the disk before any name changes, so a rename never uncovers a file whose
// data is not there yet.
void tcBatchFileWriter::flushFileSystem() const
{
#ifdef __linux__
    const int folder = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::syncfs(folder);
        ::close(folder);
        return;
    }
#endif
    ::sync();
}
