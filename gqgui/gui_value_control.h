#pragma once

#include "gqgui/gui_object.h"

// What a knob and a slider share: a value held within the object's range, the callback
// that reports a value the user set, and the press that the drags follow. The control
// groups set and read either kind through it. GUI thread only.
class tcGuiValueControl : public tcGuiObject
{
public:
    // Reports a value set by the user: (context, parameterId, value).
    using ChangeFn = void (*)(void* context, int parameterId, int value);

    // The object as a value control (a knob or a slider); none for other kinds or none.
    static tcGuiValueControl* from(tcGuiObject* object);

    bool mousePress(int x, int y) override;
    void mouseRelease(int x, int y) override;
    bool acceptsWheel() const override;
    bool wantsHover() const override;

    void setCallback(ChangeFn change) { m_change = change; }
    // Both set without calling back; the value is kept inside the range.
    void setValue(int value);
    // A maximum below the minimum leaves an empty range at the minimum.
    void setRange(int minimum, int maximum);

    int value() const { return m_value; }
    bool isPressed() const { return m_pressed; }

protected:
    // The range starts as 0 to 255.
    tcGuiValueControl(const QString& id, tcBench* bench, int serial, int kind);
    // For clones: the copy is not pressed and reports to no one.
    tcGuiValueControl(const tcGuiValueControl& other);

    // Stores the value clamped to the range; true when it changed.
    bool store(int value);
    // Hands the value to the callback, when there is one.
    void report() const;

    // Brings what is drawn from the value (ring segments, thumb position) up to date after
    // the value or the range changed.
    virtual void followValue() = 0;
    // Repaints after setValue or setRange changed the value or the range; this base always does.
    virtual void showValue();
    // True when the look changes with a press, which then repaints; this base: always.
    virtual bool showsPress() const;

    int m_value = 0;
    bool m_pressed = false;

private:
    ChangeFn m_change = nullptr;
};
