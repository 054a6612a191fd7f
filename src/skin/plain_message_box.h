#pragma once

#include <QString>

class QWidget;

// The system's plain message box with one OK button, for the few failures that are reported
// outside the program's own skinned dialog (a skin's button section that does not build).
// The program shows a QMessageBox; tests record what would have been shown.
class PlainMessageBox {
public:
    virtual ~PlainMessageBox() = default;
    virtual void Show(QWidget* parent, const QString& title, const QString& text) = 0;
    // The same with the critical-error icon, for failures that end the program.
    virtual void ShowCritical(QWidget* parent, const QString& title, const QString& text)
    {
        Show(parent, title, text);
    }
};

class QtPlainMessageBox final : public PlainMessageBox {
public:
    void Show(QWidget* parent, const QString& title, const QString& text) override;
    void ShowCritical(QWidget* parent, const QString& title, const QString& text) override;
};
