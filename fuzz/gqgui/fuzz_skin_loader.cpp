// Loads fuzzed bytes as a skin into a bench, all served from memory. The first line of the
// bytes (up to a line feed) is the system id of the one included file the skin declares
// (the entity &inc;); without a line feed it is "inc.xml" and all the bytes are the skin.
// The bytes after the line up to the first zero byte are the skin file, and the bytes after
// that are every included file the loader asks for. The load finishes every object as the
// application's load does. The loader must never ask for a file outside the skin folder and
// the shared image folder: that aborts.

#include "gqgui/bench_master.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// A skin folder that is not on disk, where a skin folder stands: in "skins/", two levels
// below the shared folder.
const QString FOLDER = QStringLiteral("/fuzz/skins/skin");

QByteArray prolog(const QByteArray& systemId)
{
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE skin [\n<!ENTITY inc SYSTEM \"" + systemId + "\">\n]>\n";
}

bool isBelow(const QString& path, const QString& folder)
{
    return path.startsWith(folder + QLatin1Char('/'));
}

class tcFuzzBench : public tcBenchMaster
{
public:
    tcFuzzBench() : tcBenchMaster(nullptr, FOLDER) {}
    void fitWindow() override {}
    void log(const char*, ...) override {}
};

std::unique_ptr<QIODevice> memoryFile(const QByteArray& bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}
}

// Font look-ups leave fontconfig's caches behind at exit; they are the system's, not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_skin_loader";
    static char* argv[] = {name, nullptr};
    // Lives for the whole run: fonts and pixmaps need it.
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    Q_UNUSED(application);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray systemId = "inc.xml";
    const qsizetype lineEnd = input.indexOf('\n');
    if (lineEnd >= 0) {
        if (lineEnd > 0)
            systemId = input.left(lineEnd);
        input.remove(0, lineEnd + 1);
    }
    const qsizetype split = input.indexOf('\0');
    const QByteArray skin = prolog(systemId) + (split < 0 ? input : input.left(split));
    const QByteArray included = split < 0 ? QByteArray() : input.mid(split + 1);
    const QString skinFile = FOLDER + QStringLiteral("/skin.xml");
    const QString shared = tcSkinLoader::sharedFolder(FOLDER);
    tcFuzzBench bench;
    bench.setOpener([&](const QString& path) -> std::unique_ptr<QIODevice> {
        if (path == skinFile)
            return memoryFile(skin);
        if (!isBelow(path, FOLDER) && !isBelow(path, shared)) {
            std::fprintf(stderr, "asked for a file outside the skin's folders: %s\n", qPrintable(path));
            std::abort();
        }
        return memoryFile(included);
    });
    bench.load();
    return 0;
}
