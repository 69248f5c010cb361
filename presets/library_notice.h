#pragma once

#include <QString>

#include <functional>

// How the library and the package installer show a message (title, text): the application
// passes information boxes, the command-line tool prints, tests record. Called on the thread
// that runs the library operation (the GUI thread in the application).
using tcLibraryNotice = std::function<void(const QString& title, const QString& text)>;
