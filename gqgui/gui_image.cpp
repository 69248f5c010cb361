/*
 * Holds one skin bitmap and draws it whole, scaled, or one section at a time. finishLoading sets
 * the size once: it takes the size from a decoding job's header and leaves the pixels to
 * picture(), or it decodes now from the job or the file. An image that ends up with no pixels gets
 * MISSING_SIZE on each side. Every draw goes through picture(), the one place a pending job is
 * taken, and setPicture applies the transparent colour as a mask.
 */
#include "gqgui/gui_image.h"

#include "gqgui/bench.h"

#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <utility>

tcGuiImage::tcGuiImage(const QString& id, tcBench* bench, int serial)
    : tcGuiObject(id, bench, serial, GUI_KIND_IMAGE)
{
    // The missing-image size stands until loading sets the real one.
    m_width = MISSING_SIZE;
    m_height = MISSING_SIZE;
    setBoundsFromGeometry();
    m_captionBox = m_bounds;
}

void tcGuiImage::finishLoading()
{
    // The guard lets loadedSectionSize call this any number of times.
    if (m_loaded)
        return;
    m_loaded = true;
    const QSize size = m_job ? m_job->size() : QSize();
    if (size.width() > 0 && size.height() > 0) {
        // The picture follows when first needed. Should it then fail to decode, the image
        // keeps its header's size and draws the placeholder.
        m_width = size.width();
        m_height = size.height();
    } else {
        if (m_job)
            setPicture(QPixmap::fromImage(takeJob()));
        // Only a plain file is read: a device or pipe named by a skin could be read without end.
        else if (!m_file.isEmpty() && QFileInfo(m_file).isFile())
            setPicture(QPixmap(m_file));
        // A failed or empty load leaves m_pixmap null, and the image takes the missing size.
        m_width = m_pixmap.isNull() ? MISSING_SIZE : m_pixmap.width();
        m_height = m_pixmap.isNull() ? MISSING_SIZE : m_pixmap.height();
    }
    setBoundsFromGeometry();
    m_captionBox = m_bounds;
}

QSize tcGuiImage::loadedSectionSize()
{
    finishLoading();
    // Example: a strip 100 pixels wide with 5 sections gives a section 20 wide.
    return QSize(sectionWidth(), m_height);
}

tcGuiImage* tcGuiImage::counterpart(const tcGuiImage* image, tcBench* bench)
{
    if (!image || !bench)
        return nullptr;
    return static_cast<tcGuiImage*>(bench->objects().find(image->id(), GUI_KIND_IMAGE));
}

const QPixmap& tcGuiImage::picture() const
{
    if (m_job)
        setPicture(QPixmap::fromImage(takeJob()));
    return m_pixmap;
}

QImage tcGuiImage::takeJob() const
{
    // m_job is cleared before decoding, so later calls to picture() find no job and use m_pixmap.
    const std::shared_ptr<tcImageJob> job = std::exchange(m_job, nullptr);
    return m_preloader ? m_preloader->take(*job) : job->take();
}

void tcGuiImage::setPicture(QPixmap pixmap) const
{
    // A zero-size pixmap is stored as null, so the isNull checks treat it as missing.
    m_pixmap = pixmap.width() > 0 && pixmap.height() > 0 ? std::move(pixmap) : QPixmap();
    if (m_hasTransparent && !m_pixmap.isNull())
        m_pixmap.setMask(m_pixmap.createMaskFromColor(QColor::fromRgb(m_transparent), Qt::MaskInColor));
}

bool tcGuiImage::acceptsPress() const
{
    return false;
}

void tcGuiImage::paint(QPainter& painter)
{
    drawAt(painter, m_x, m_y);
}

QString tcGuiImage::resolveFile(const QString& name, const QString& skinFolder)
{
    const QDir folder(skinFolder);
    const QString first = folder.filePath(name);
    if (QFileInfo::exists(first))
        return first;
    // cleanPath removes the "../.." so the shared path is a plain one.
    const QString shared = QDir::cleanPath(folder.filePath(QStringLiteral("../../skin_images/") + name));
    // When neither file exists the skin-folder path is returned, and its load fails as for any
    // missing file.
    return QFileInfo::exists(shared) ? shared : first;
}

void tcGuiImage::setSections(int sections)
{
    // At least one section also keeps sectionWidth from dividing by zero.
    m_sections = std::max(sections, 1);
}

void tcGuiImage::setTransparentColor(QRgb color)
{
    m_transparent = color;
    m_hasTransparent = true;
}

void tcGuiImage::drawAt(QPainter& painter, int x, int y) const
{
    // picture() is called first so that a pending job is decoded before m_pixmap is read.
    if (picture().isNull())
        drawPlaceholder(painter, x, y);
    else
        painter.drawPixmap(x, y, m_pixmap);
}

void tcGuiImage::drawScaled(QPainter& painter, const QRect& target) const
{
    if (picture().isNull())
        drawPlaceholder(painter, target.x(), target.y());
    else
        painter.drawPixmap(target, m_pixmap);
}

void tcGuiImage::drawSection(QPainter& painter, int x, int y, int section) const
{
    drawSectionPart(painter, x, y, section, QRect(0, 0, sectionWidth(), m_height));
}

void tcGuiImage::drawSectionPart(QPainter& painter, int x, int y, int section, const QRect& part) const
{
    if (!drawable(section)) {
        drawPlaceholder(painter, x, y);
        return;
    }
    // Never past the section's own edges into its neighbours.
    const QRect source = part.intersected(QRect(0, 0, sectionWidth(), m_height));
    // Example: sections 20 wide, section 2 and part (15, 0, 10, h) are cut to 5 wide and read from
    // x = 55.
    painter.drawPixmap(x, y, m_pixmap, section * sectionWidth() + source.x(), source.y(), source.width(),
                       source.height());
}

void tcGuiImage::drawPlaceholder(QPainter& painter, int x, int y)
{
    // With the cosmetic pen, an outline from x to x + 15 covers all 16 pixels.
    const int last = PLACEHOLDER_SIZE - 1;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(x, y, PLACEHOLDER_SIZE, PLACEHOLDER_SIZE, Qt::white);
    painter.setPen(QPen(Qt::red, 0));
    painter.drawRect(x, y, last, last);
    painter.drawLine(x, y, x + last, y + last);
    painter.drawLine(x, y + last, x + last, y);
    painter.restore();
}

bool tcGuiImage::drawable(int section) const
{
    // A missing picture or a section outside 0 to sections - 1 draws the placeholder.
    return !picture().isNull() && section >= 0 && section < m_sections;
}
