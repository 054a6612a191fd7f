#include "skin/controls/accessible_captions.h"

#include "skin/controls/trans_label.h"
#include "skin/controls/trans_picture_box.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

template <typename Control> class AccessibleCaption final : public QAccessibleWidget {
public:
    explicit AccessibleCaption(Control* control)
        : QAccessibleWidget(control, QAccessible::StaticText)
    {}
    QAccessible::Role role() const override
    {
        const auto* control = static_cast<const Control*>(widget());
        return control->caption().isEmpty() ? QAccessible::Graphic : QAccessible::StaticText;
    }
    QString text(QAccessible::Text kind) const override
    {
        const auto* control = static_cast<const Control*>(widget());
        if (kind == QAccessible::Name && control->accessibleName().isEmpty())
            return control->caption();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleCaption(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("TransLabel"))
        return new AccessibleCaption<TransLabel>(static_cast<TransLabel*>(object));
    if (className == QLatin1String("cTransPictureBox"))
        return new AccessibleCaption<cTransPictureBox>(static_cast<cTransPictureBox*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleCaptions()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleCaption);
        return true;
    }();
    Q_UNUSED(installed)
}

void ReportCaptionChanged(QWidget* control)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
