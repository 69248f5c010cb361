#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QList>
#include <QSet>
#include <QString>

// Package bytes written out by the preset tests themselves: the header and entries as the
// package format lays them out, a reader of entry paths of their own, and a look at what an
// install left on disk.
namespace fixture {

inline const QByteArray PACKAGE_HEADER("\xBB\xBB\xAA\xAA\0\0\0\0\0\0\0\0\0\0\0\0", 16);

inline QByteArray le16(int value)
{
    return QByteArray(1, char(value & 0xFF)) + char((value >> 8) & 0xFF);
}

inline QByteArray le32(quint32 value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

inline QByteArray inverted(QByteArray bytes)
{
    for (char& byte : bytes)
        byte = char(~byte);
    return bytes;
}

// One entry: magic CD AB, path length, size, path, inverted data.
inline QByteArray entry(const QByteArray& path, const QByteArray& data)
{
    return QByteArray("\xCD\xAB", 2) + le16(int(path.size())) + le32(quint32(data.size())) + path + inverted(data);
}

// The entry paths of a package, in order.
inline QList<QByteArray> entryPaths(const QByteArray& package)
{
    QList<QByteArray> paths;
    qsizetype at = 16;
    while (at + 8 <= package.size()) {
        const int length = quint8(package[at + 2]) | (quint8(package[at + 3]) << 8);
        const quint32 size = quint8(package[at + 4]) | (quint8(package[at + 5]) << 8) | (quint8(package[at + 6]) << 16)
                           | (quint32(quint8(package[at + 7])) << 24);
        paths.append(package.mid(at + 8, length));
        at += 8 + length + qsizetype(size);
    }
    return paths;
}

// Every file, folder and link below folder (hidden ones too), relative to it.
inline QSet<QString> everythingBelow(const QString& folder)
{
    QSet<QString> found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.insert(QDir(folder).relativeFilePath(it.next()));
    return found;
}

} // namespace fixture
