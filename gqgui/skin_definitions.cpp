// Handlers of the definition elements of a skin: the four named tables, screens and images.

#include "gqgui/gui_image.h"
#include "gqgui/skin_elements.h"
#include "gqgui/skin_tables.h"
#include "gqgui/skin_values.h"

namespace {
// Ids arrive from the parser as UTF-8 and become table names here.
tcSkinName nameOf(const char* id)
{
    return tcSkinName(QString::fromUtf8(id));
}

QString textOf(const char* text)
{
    return QString::fromUtf8(text);
}

// The index of the table entry of the element's id, or -1 after reporting the table full.
template <typename T>
int tableEntry(tcSkinLoader& loader, tcSkinTable<T>& table, const char* id, const T& initial, const char* what)
{
    // A negative index is reported as a full table and handed back so the caller stops.
    const int index = table.findOrAdd(nameOf(id), initial);
    if (index < 0)
        loader.report("ERROR: Maximimum number of %s objects exceeded", what);
    return index;
}

// The factory given to the loader's object lookup, which calls it only when no object has this id
// yet.
std::unique_ptr<tcGuiObject> makeImage(const QString& id, tcBench* bench, int serial)
{
    return std::make_unique<tcGuiImage>(id, bench, serial);
}
}

// Reads no attributes; the SKIN context it returns is the parent kind against which child elements
// are looked up.
tcSkinTarget openSkin(tcSkinLoader&, const tcSkinTarget&, const char*, const tcSkinAttributes&)
{
    return tcSkinTarget{tcSkinContext::SKIN, nullptr, nullptr};
}

tcSkinTarget openColor(tcSkinLoader& loader, const tcSkinTarget&, const char* name, const tcSkinAttributes& a)
{
    // An element without an id was already logged by requireId and is skipped.
    const char* id = loader.requireId(name, a);
    if (!id)
        return {};
    auto& colors = loader.tables().colors;
    // A new entry starts as NEW_COLOR; an rgb, when present, is written over whatever the entry
    // holds.
    const int index = tableEntry(loader, colors, id, tcSkinTables::NEW_COLOR, "COLOR");
    if (index < 0)
        return {};
    if (const char* rgb = a.get("rgb"))
        colors.at(index) = loader.colorValue(rgb);
    return {};
}

tcSkinTarget openOffset(tcSkinLoader& loader, const tcSkinTarget&, const char* name, const tcSkinAttributes& a)
{
    const char* id = loader.requireId(name, a);
    if (!id)
        return {};
    auto& offsets = loader.tables().offsets;
    // A new offset is 0 until a value is given. intValue resolves offset names from the same table
    // and reports any not yet defined, so the order of definitions in the file matters.
    const int index = tableEntry(loader, offsets, id, 0, "OFFSET");
    if (index < 0)
        return {};
    if (const char* value = a.get("value"))
        offsets.at(index) = loader.intValue(value);
    return {};
}

tcSkinTarget openRegion(tcSkinLoader& loader, const tcSkinTarget&, const char* name, const tcSkinAttributes& a)
{
    const char* id = loader.requireId(name, a);
    if (!id)
        return {};
    auto& regions = loader.tables().regions;
    const int index = tableEntry(loader, regions, id, tcSkinRegion{}, "REGION");
    if (index < 0)
        return {};
    // Each of x, y, w and h is written only when present; absent ones keep what the entry already
    // holds.
    tcSkinRegion& region = regions.at(index);
    if (const char* v = a.get("x"))
        region.x = loader.intValue(v);
    if (const char* v = a.get("y"))
        region.y = loader.intValue(v);
    if (const char* v = a.get("w"))
        region.w = loader.intValue(v);
    if (const char* v = a.get("h"))
        region.h = loader.intValue(v);
    return {};
}

tcSkinTarget openFont(tcSkinLoader& loader, const tcSkinTarget&, const char* name, const tcSkinAttributes& a)
{
    const char* id = loader.requireId(name, a);
    if (!id)
        return {};
    const tcSkinName fontName = nameOf(id);
    // The font is looked up first and added only when missing; a null from addFont is reported as
    // the table being full.
    tcSkinFont* font = loader.tables().font(fontName);
    if (!font)
        font = loader.tables().addFont(fontName);
    if (!font) {
        loader.report("ERROR: Maximimum number of FONT objects exceeded");
        return {};
    }
    if (const char* v = a.get("face"))
        font->setFace(textOf(v));
    // Size, angle and space go through skinDecimal, which is given no offsets table, unlike
    // intValue.
    if (const char* v = a.get("size"))
        font->setSize(skinDecimal(v));
    if (const char* v = a.get("bold"))
        font->setBold(skinFlagN(v));
    if (const char* v = a.get("italic"))
        font->setItalic(skinFlagN(v));
    if (const char* v = a.get("angle"))
        font->setAngle(skinDecimal(v));
    if (const char* v = a.get("space"))
        font->setSpace(skinDecimal(v));
    return {};
}

tcSkinTarget openScreen(tcSkinLoader& loader, const tcSkinTarget&, const char* name, const tcSkinAttributes& a)
{
    const char* id = loader.requireId(name, a);
    if (!id)
        return {};
    // screen() hands back a reference, so there is no full-table case to handle here.
    tcSkinScreen& screen = loader.tables().screen(nameOf(id));
    if (const char* v = a.get("visible"))
        screen.visible = skinFlagN(v);
    if (const char* v = a.get("image"))
        screen.image = textOf(v);
    if (const char* v = a.get("meta"))
        screen.meta = textOf(v);
    if (const char* v = a.get("title"))
        screen.title = textOf(v);
    if (const char* v = a.get("number"))
        screen.number = loader.intValue(v);
    if (const char* v = a.get("x"))
        screen.x = loader.intValue(v);
    if (const char* v = a.get("y"))
        screen.y = loader.intValue(v);
    // The screen becomes the parent target, so the object elements nested in it reach it through
    // parent.screen.
    return tcSkinTarget{tcSkinContext::SCREEN, nullptr, &screen};
}

tcSkinTarget openScreenObj(tcSkinLoader& loader, const tcSkinTarget& parent, const char* name,
                           const tcSkinAttributes& a)
{
    const char* id = loader.requireId(name, a);
    if (!id)
        return {};
    // Relies on the parent target being a screen's, with its screen pointer set.
    tcSkinScreenObj& object = parent.screen->object(nameOf(id));
    if (const char* v = a.get("objref"))
        object.objref = textOf(v);
    if (const char* v = a.get("meta"))
        object.meta = textOf(v);
    if (const char* v = a.get("xoffset"))
        object.xoffset = loader.intValue(v);
    if (const char* v = a.get("yoffset"))
        object.yoffset = loader.intValue(v);
    return {};
}

tcSkinTarget openImage(tcSkinLoader& loader, const tcSkinTarget&, const char* name, const tcSkinAttributes& a)
{
    const char* id = loader.requireId(name, a);
    if (!id)
        return {};
    // loader.object refuses an id used by another kind of object and creates the image only on
    // first sight. An image already created by imageValue, or by an earlier IMAGE element, is
    // filled in here.
    auto* image = static_cast<tcGuiImage*>(loader.object(name, id, GUI_KIND_IMAGE, makeImage));
    if (!image)
        return {};
    if (const char* v = a.get("file")) {
        // Bitmaps come from the skin's folders alone, as included files do.
        const QString file = loader.includedFile(tcGuiImage::resolveFile(textOf(v), loader.folder()));
        if (file.isEmpty())
            loader.report("ERROR: Image file \"%s\" is outside the skin's folders at line %d of the skin file.", v,
                          loader.line());
        // The image is given the empty path on refusal, never the name the skin wrote.
        image->setFile(file);
    }
    if (const char* v = a.get("sections"))
        image->setSections(loader.objectValue(v));
    if (const char* v = a.get("trans"))
        image->setTransparentColor(loader.colorValue(v));
    // The image becomes the parent target for any elements nested in it.
    return tcSkinTarget{tcSkinContext::IMAGE, image, nullptr};
}
