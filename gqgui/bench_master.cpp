/*
 * Builds a bench from the skin folder's skin.xml. load empties everything first, then runs the
 * skin loader over that file, using the custom opener when one is set, and fills m_tables with the
 * fonts and colours that fontByName and colorByName later return. Once the loader succeeds, it
 * gives every image a job from one shared preloader, finishes every object, and then parents each
 * one to the host widget.
 */
#include "gqgui/bench_master.h"

#include "gqgui/gqgui_widget.h"
#include "gqgui/gui_image.h"
#include "gqgui/skin_log.h"

#include <QDir>

tcBenchMaster::tcBenchMaster(tcGQGuiWidget* host, const QString& skinFolder)
    : tcBench(host), m_skinFile(QDir(skinFolder).filePath(QStringLiteral("skin.xml")))
{
}

// The objects go before the fonts they borrow.
tcBenchMaster::~tcBenchMaster()
{
    tcBench::clear();
}

void tcBenchMaster::clear()
{
    tcBench::clear();
    // Reset only after tcBench::clear, following the order the destructor keeps for objects and
    // what they borrow.
    m_preloader.reset();
    m_tables.clear();
    takeDefaultFonts();
}

tcSkinFont* tcBenchMaster::fontByName(const QString& name)
{
    return m_tables.font(name);
}

int tcBenchMaster::load()
{
    // Each load starts from nothing: earlier objects, the preloader and the tables are all dropped
    // first.
    clear();
    log("%s", SKIN_LOG_OPENING);
    tcSkinLoader loader(*this, m_tables);
    if (m_opener)
        loader.setOpener(m_opener);
    // On failure it returns -1 before any image gets a job and before any object is finished or
    // parented.
    if (!loader.load(m_skinFile)) {
        log("ERROR: Loading the skin file");
        return -1;
    }
    takeDefaultFonts();
    // Runs before finishLoading, so each image already holds its job when it is finished.
    startDecodingImages();
    for (const auto& object : objects())
        object->finishLoading();
    // A second pass, so an object is parented only after every object has finished loading.
    for (const auto& object : objects())
        object->setParentWidget(host());
    return 0;
}

const QRgb* tcBenchMaster::colorByName(const QString& name) const
{
    return m_tables.color(name);
}

void tcBenchMaster::startDecodingImages()
{
    // Gathered in object order, one file per image with duplicates kept, so files[i] belongs to
    // images[i].
    std::vector<tcGuiImage*> images;
    QStringList files;
    for (const auto& object : objects())
        if (auto* image = dynamic_cast<tcGuiImage*>(object.get())) {
            images.push_back(image);
            files << image->file();
        }
    m_preloader = std::make_unique<tcImagePreloader>(files);
    for (tcGuiImage* image : images)
        image->setJob(m_preloader->job(image->file()), m_preloader.get());
}
