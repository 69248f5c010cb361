#pragma once

// Reaching the named parts of a dialog under test and working them
// the way a user does: by the object names the dialogs give their widgets.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace parts {

// The child of widget named name, or none.
template <typename T>
T* named(const QWidget* widget, const char* name)
{
    return widget->findChild<T*>(QString::fromLatin1(name));
}

// Whether widget holds a label showing text.
inline bool hasLabel(const QWidget* widget, const QString& text)
{
    const QList<QLabel*> labels = widget->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [&text](const QLabel* label) { return label->text() == text; });
}

// Replaces what the edit holds by typing text over all of it.
inline void retype(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Types text one character at a time, as key presses carrying each character (also
// characters that no key of the test keyboard names).
inline void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace parts
