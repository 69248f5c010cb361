/*
 * Loads a skin from a folder, or from a packed file unpacked into a temporary folder, into a shot
 * bench hosted on an off-screen widget. It then draws that skin into an image, either with sample
 * values or through the application's own bench with given parameter values. load must succeed
 * before render, which uses the bench and background unchecked. warnings gives an empty list
 * before load and otherwise checks every group's bindings against the skin's objects. A failing
 * step keeps its text for error() through fail.
 */
#include "tools/skinshot/skin_shot.h"

#include "app/xr9_bench.h"
#include "gqgui/gqgui_widget.h"
#include "gqgui/skin_log.h"
#include "gqgui/skin_pack.h"
#include "groups/binding_table.h"
#include "groups/group_main.h"
#include "groups/object_ids.h"
#include "model/device_globals.h"
#include "model/global_list.h"
#include "model/model_scope.h"
#include "model/param_map.h"
#include "tools/skinshot/preview_state.h"
#include "tools/skinshot/shot_bench.h"

#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// The image whose size sets the picture's size; load refuses a skin without it, which is why
// render can use it without a check.
constexpr const char* BACKGROUND = "BKGRND";

} // namespace

tcSkinShot::tcSkinShot() = default;
tcSkinShot::~tcSkinShot() = default;

bool tcSkinShot::load(const QString& skin)
{
    const QFileInfo info(skin);
    QString folder = skin;
    if (info.isFile()) {
        // Held in a member so the unpacked files stay on disk for as long as this object lives;
        // the benches in load and renderValues read from that folder.
        m_unpacked = std::make_unique<QTemporaryDir>();
        if (!m_unpacked->isValid())
            return fail(QStringLiteral("cannot create a temporary folder to unpack into"));
        QString text;
        if (unpackSkin(skin, m_unpacked->path(), &text) != 0)
            return fail(text);
        folder = m_unpacked->path();
    } else if (!info.isDir()) {
        return fail(QStringLiteral("\"%1\" is neither a skin folder nor a packed skin file").arg(skin));
    }
    // Set only once the skin folder is known, unpacked or given; renderValues builds its bench
    // from it.
    m_folder = folder;
    m_host = std::make_unique<tcGQGuiWidget>();
    m_bench = std::make_unique<tcShotBench>(m_host.get(), folder);
    if (m_bench->load() != 0)
        return fail(QStringLiteral("the skin file \"%1\" does not load").arg(m_bench->skinFile()));
    if (!m_bench->objects().find(QLatin1String(BACKGROUND), GUI_KIND_IMAGE))
        return fail(QStringLiteral("the skin has no \"%1\" image").arg(QLatin1String(BACKGROUND)));
    return true;
}

QStringList tcSkinShot::warnings() const
{
    QStringList lines;
    if (!m_bench)
        return lines;
    // Skin progress lines are dropped, so only real problems are reported.
    for (const QString& message : m_bench->messages()) {
        if (!isSkinProgressLine(message))
            lines.append(message);
    }
    // Every binding of every group is checked, whichever group is drawn. It must name an object,
    // and unless it takes SKIN_ANY_KIND, that object must be of the bound kind.
    for (const tcSkinGroup& group : SKIN_GROUPS) {
        for (const tcBindingEntry& binding : group.bindings) {
            const tcGuiObject* object = m_bench->objects().find(QLatin1String(binding.name));
            if (!object) {
                lines.append(QStringLiteral("no object \"%1\" for the %2 group").arg(QLatin1String(binding.name),
                                                                                     QLatin1String(group.name)));
            } else if (binding.kind != SKIN_ANY_KIND && object->kind() != binding.kind) {
                lines.append(QStringLiteral("\"%1\" is of kind %2; the %3 group needs kind %4")
                                 .arg(QLatin1String(binding.name))
                                 .arg(object->kind())
                                 .arg(QLatin1String(group.name))
                                 .arg(binding.kind));
            }
        }
    }
    return lines;
}

QImage tcSkinShot::render(int controlIndex)
{
    // Everything is hidden first, so only the main bindings and the chosen group's bindings
    // appear; names missing from the skin are skipped.
    for (const auto& object : m_bench->objects())
        object->hide();
    const std::span<const tcBindingEntry> shown[] = {MAIN_BINDINGS, skinGroupForControl(controlIndex).bindings};
    for (const auto& bindings : shown) {
        for (const tcBindingEntry& binding : bindings) {
            if (tcGuiObject* object = m_bench->objects().find(QLatin1String(binding.name))) {
                object->show(true);
                tcPreviewState::apply(*object, controlIndex);
            }
        }
    }
    const tcGuiObject* background = m_bench->objects().find(QLatin1String(BACKGROUND), GUI_KIND_IMAGE);
    QImage image(background->width(), background->height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    // Objects are painted in binding order, main bindings before the group's, and each
    // save/restore pair keeps one object's painter state from reaching the next.
    for (const auto& bindings : shown) {
        for (const tcBindingEntry& binding : bindings) {
            tcGuiObject* object = m_bench->objects().find(QLatin1String(binding.name));
            if (object && object->needsPaint(image.rect())) {
                painter.save();
                object->paint(painter);
                painter.restore();
            }
        }
    }
    return image;
}

QImage tcSkinShot::renderValues(const tcParamMap& values, int controlIndex, bool editing)
{
    // The application's own bench, over a live map that holds the values and a unit that
    // reports nothing (not in local mode).
    tcParamMap live;
    // The caller's map is copied, so painting never changes it.
    live.copyFrom(values);
    tcDeviceGlobals globals;
    globals.setBool(GLOBAL_IS_LOCAL, false, TO_GUI);
    // globals and live stay installed for as long as scope lives, which covers the bench's load
    // and paint below.
    const tcModelScope scope({.globals = &globals, .liveMap = &live});
    tcXR9Bench bench(m_host.get(), m_folder);
    QImage image;
    if (bench.load() != 0)
        return image;
    bench.selectControl(controlIndex);
    if (editing) {
        // Editing turns the main graph from its audio view to its controls view.
        bench.mainGroup()->setSwitch(OBJ_GRAPH_VIEW_AUDIO, false);
        bench.mainGroup()->setSwitch(OBJ_GRAPH_VIEW_CNTRLS, true);
    }
    image = QImage(bench.backgroundWidth(), bench.backgroundHeight(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    bench.paint(painter, image.rect());
    return image;
}

bool tcSkinShot::fail(const QString& text)
{
    m_error = text;
    return false;
}
