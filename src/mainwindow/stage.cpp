#include "mainwindow/stage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The stage is a panel inside the main window, which is a window (not a plain area).
QAccessibleInterface* accessibleStage(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("Stage"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    if (className == QLatin1String("frmCogwell"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

Stage::Stage(const QImage& picture, QWidget* window) : QWidget(window), m_picture(picture)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(accessibleStage);
        return true;
    }();
    Q_UNUSED(accessibleInstalled)
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// QWidget reports the new name to assistive technology (a name-changed event).
void Stage::setScreenName(const QString& name)
{
    if (name != accessibleName())
        setAccessibleName(name);
}

void Stage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    painter.drawImage(event->rect(), m_picture, event->rect());
}

QImage SurroundPicture(const QImage& background, const QSize& size)
{
    QImage surround(size, QImage::Format_RGB32);
    surround.fill(Qt::black);
    if (background.isNull() || size.isEmpty())
        return surround;
    const QImage scaled =
        background.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPainter painter(&surround);
    painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2,
                      scaled);
    painter.fillRect(surround.rect(), QColor(0, 0, 0, 110));
    return surround;
}
