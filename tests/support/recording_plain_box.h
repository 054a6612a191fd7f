#pragma once

#include "skin/plain_message_box.h"

#include <QStringList>

// Records what the plain boxes would have shown, each as "title: text".
class RecordingPlainBox final : public PlainMessageBox {
public:
    void Show(QWidget*, const QString& title, const QString& text) override
    {
        shown.append(title + QStringLiteral(": ") + text);
    }
    QStringList shown;
};
