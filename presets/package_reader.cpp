#include "presets/package_reader.h"

#include "presets/package_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// An entry path as a message shows it: control characters (a package may hold any byte)
// become "?" so that the message stays one line.
QString printablePath(const QByteArray& path)
{
    QString text = QFile::decodeName(path);
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'?';
    }
    return text;
}

} // namespace

tcPackageReader::tcPackageReader(QIODevice& package, const QString& folderPath)
    : m_package(package), m_folder(QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath())), m_existingFolders{m_folder}
{
}

tcPackageReader::tcOutcome tcPackageReader::extract(QIODevice& package, const QString& folderPath)
{
    if (!tcPackageFormat::isHeader(package.read(tcPackageFormat::HEADER_SIZE)))
        return {tcResult::NOT_A_PACKAGE, QStringLiteral("not a K7 preset package")};
    tcPackageReader reader(package, folderPath);
    while (!package.atEnd()) {
        const QString problem = reader.extractEntry();
        if (!problem.isEmpty())
            return {tcResult::BAD_ENTRY, problem};
    }
    return {};
}

QString tcPackageReader::problem(const QString& why) const
{
    const QString entry = QStringLiteral("entry %1").arg(m_entryNumber);
    return (m_entryPath ? QStringLiteral("%1 \"%2\"").arg(entry, *m_entryPath) : entry) + QStringLiteral(": ") + why;
}

QString tcPackageReader::extractEntry()
{
    ++m_entryNumber;
    m_entryPath.reset();
    const auto header = tcPackageFormat::readEntryHeader(m_package.read(tcPackageFormat::ENTRY_HEADER_SIZE));
    if (!header)
        return problem(QStringLiteral("the package ends inside the entry header"));
    if (header->magic != tcPackageFormat::ENTRY_MAGIC)
        return problem(QStringLiteral("not an entry (magic 0x%1)")
                           .arg(QString::number(header->magic, 16).toUpper().rightJustified(4, u'0')));
    if (header->pathLength > tcPackageFormat::PATH_MAX_LENGTH)
        return problem(QStringLiteral("its path of %1 bytes is longer than 1,023 bytes").arg(header->pathLength));
    const QByteArray path = m_package.read(header->pathLength);
    m_entryPath = printablePath(path);
    if (path.size() < header->pathLength)
        return problem(QStringLiteral("the package ends inside the path"));
    const std::optional<QString> relative = tcPackageFormat::safeEntryPath(path);
    // The entry check already keeps the path inside; the second test guards the folder
    // against any path the first might let through.
    const QString filePath = relative ? QDir::cleanPath(m_folder + u'/' + *relative) : QString();
    if (!relative || !filePath.startsWith(m_folder + u'/'))
        return problem(QStringLiteral("not a relative path inside the package's folder"));
    const QString folderProblem = makeFolderOf(filePath);
    if (!folderProblem.isEmpty())
        return folderProblem;
    return copyData(header->size, filePath);
}

QString tcPackageReader::makeFolderOf(const QString& filePath)
{
    const QString folder = QFileInfo(filePath).path();
    if (m_existingFolders.contains(folder))
        return {};
    if (!QDir().mkpath(folder)) {
        // Nothing but the entries before this one lies in the folder: what blocks the way is one
        // of them, unless the disk refuses.
        for (QString at = folder; at.size() > m_folder.size(); at = QFileInfo(at).path()) {
            if (QFileInfo(at).isFile())
                return problem(QStringLiteral("its folder \"%1\" is a file of an earlier entry")
                                   .arg(QDir(m_folder).relativeFilePath(at)));
        }
        return problem(QStringLiteral("its folder cannot be created"));
    }
    m_existingFolders.insert(folder);
    return {};
}

// Each file is created anew under its own name (never a temporary name another entry could
// have), so an entry cannot replace what an earlier one unpacked. The data is not flushed
// to the disk file by file (thousands of presets would take seconds): the installer syncs
// once, before the package counts as installed.
QString tcPackageReader::copyData(quint32 size, const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        const QFileInfo info(filePath);
        if (info.exists() || info.isSymLink())
            return problem(QStringLiteral("an earlier entry already took that name"));
        return problem(QStringLiteral("the file cannot be created (%1)").arg(file.errorString()));
    }
    // A package that ends before the entry's size fails the install: the file would be
    // incomplete, and taking it as success would register a damaged package.
    qint64 left = size;
    while (left > 0) {
        QByteArray block = m_package.read(qMin(left, tcPackageFormat::BLOCK_SIZE));
        if (block.isEmpty())
            return problem(
                QStringLiteral("the package ends after %1 of the entry's %2 data bytes").arg(size - left).arg(size));
        tcPackageFormat::invert(block);
        if (file.write(block) != block.size())
            return problem(QStringLiteral("the file cannot be written (%1)").arg(file.errorString()));
        left -= block.size();
    }
    return {};
}
