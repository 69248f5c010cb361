#pragma once

// What the benchmarks share: the median of a series of timings, and the working folders
// they prepare (a file written whole, a skin folder copied in).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <vector>

namespace bench_support {

// The middle value of the series (the upper one of the two middles for an even count).
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Copies the files of a skin folder (one level) into a new folder.
inline void copySkinFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& info : QDir(from).entryInfoList(QDir::Files))
        QFile::copy(info.filePath(), QDir(to).filePath(info.fileName()));
}

} // namespace bench_support
