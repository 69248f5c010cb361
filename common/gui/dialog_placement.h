#pragma once

class QWidget;

// Places dialog so that the centre of its rectangle lies on the centre of origin's, in screen coordinates; a
// dialog opened without an origin keeps the place the window system gives it.
void centreOver(QWidget* dialog, const QWidget* origin);
