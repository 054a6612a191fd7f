#include "skin/window_icon.h"

#include "skin/logging.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace {
constexpr int kBigIcon = 32;
constexpr int kSmallIcon = 16;
} // namespace

// The icons live in a static library, so their resources are registered on first use
// (outside any namespace, as the registration function is a global symbol).
static void initResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(skin_icons);
        return true;
    }();
    Q_UNUSED(done);
}

bool SetWindowIcon(QWidget* window, const QString& name, bool alsoOwner)
{
    initResources();
    if (!window)
        return false;
    const QImage picture(QStringLiteral(":/trellis/icons/%1.xpm").arg(name));
    if (picture.isNull()) {
        qCWarning(lcSkin) << "no icon resource" << name;
        return false;
    }
    QIcon icon;
    for (const int size : {kBigIcon, kSmallIcon})
        icon.addPixmap(QPixmap::fromImage(
            picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    window->setWindowIcon(icon);
    if (alsoOwner) {
        QWidget* owner = window;
        while (owner->parentWidget())
            owner = owner->parentWidget();
        owner->window()->setWindowIcon(icon);
    }
    return true;
}
