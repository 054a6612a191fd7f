#pragma once

#include <QString>

class QWidget;

// Sets a window's big and small icons from the compiled-in icon resource of that name (the
// program's own icon is "AAA"). With alsoOwner the window's top-most owner gets them too, so
// the task switcher shows them. Returns false when the program holds no icon of that name.
bool SetWindowIcon(QWidget* window, const QString& name, bool alsoOwner);
