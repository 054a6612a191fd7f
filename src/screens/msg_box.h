#pragma once

#include "screens/draggable_dialog.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class AnimButton;
class CResource;
class CSkin;
class QLineEdit;
class ScreenInfo;
class TransLabel;
class colSound;

// The program's skinned message dialog: a message, an optional large line, an optional answer
// field and one or two animated buttons over the skin's dialog picture, 312 x 179 as designed.
//
// The options word picks the buttons (other bits, such as icon values, are ignored):
//   1        cmd1 OK (string 1) returns 1, cmd2 Cancel (string 2) returns 2; with 32 as well the
//            answer field is shown, and OK refuses an empty answer or one of the disallowed
//            answers (without regard to case) with "lowbeep" and keeps the dialog open
//   4        (without 1) cmd1 Yes (string 3) returns 6, cmd2 No (string 4) returns 7
//   neither  cmd2 alone, OK (string 1), returns 1
// A button plays "highbeep". Enter in the answer field acts as cmd1; Escape (or closing the
// window) acts as cmd2. The dialog is moved by dragging its background or its message.
class frmMsgBox : public DraggableDialog {
    Q_OBJECT
public:
    // screen decides the display-density scaling; none means the primary screen.
    frmMsgBox(CSkin& skin, colSound& sounds, const CResource& resources,
              const ScreenInfo* screen = nullptr);
    ~frmMsgBox() override;

    // Shows the dialog modally over parent (centred on its window; none: on the screen) and
    // returns the return code once it closes. Timers and other events go on meanwhile.
    // disallowed lists refused answers separated by ","; an empty bigMessage hides the large
    // line.
    int ShowMsgBox(QWidget* parent, const QString& message, int options, int fontSize,
                   const QString& answer, const QString& disallowed, const QString& bigMessage);
    // Closes the open dialog with retCode, without a sound.
    void CancelDialog(int retCode);

    int ReturnCode() const { return m_returnCode; }
    // The answer field's text without the spaces around it, as OK last took it.
    QString Answer() const { return m_answer; }

    // The controls, by their names.
    TransLabel* Label() const { return m_label; }
    TransLabel* bigLabel() const { return m_bigLabel; }
    TransLabel* lblDetail() const { return m_detailLabel; }
    QLineEdit* txtAnswer() const { return m_txtAnswer; }
    AnimButton* cmd1() const { return m_cmd1; }
    AnimButton* cmd2() const { return m_cmd2; }

    // The designed size.
    static constexpr int kWidth = 312;
    static constexpr int kHeight = 179;
    // The designed places: the buttons and texts stay inside the dialog picture's inner frame
    // (drawn 6.5 pixels in). With a large line the message's first paragraph stands above it and
    // the rest in lblDetail under it.
    static constexpr QRect kLabelPlace{9, 9, 294, 131};
    static constexpr QRect kDetailPlace{12, 86, 288, 54};
    static constexpr int kButtonTop = 144;

public slots:
    // Escape and the window's close button: the same as cmd2.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpButtons();
    void loadSkin();
    void firstButton();
    void secondButton();
    void closeWith(int returnCode);
    void playSound(const QString& name);
    void fitMessage(bool bigLine);

    CSkin& m_skin;
    colSound& m_sounds;
    const CResource& m_resources;

    TransLabel* m_label;
    TransLabel* m_bigLabel;
    TransLabel* m_detailLabel;
    QLineEdit* m_txtAnswer;
    AnimButton* m_cmd1;
    AnimButton* m_cmd2;

    QImage m_background;
    double m_fontScale = 1; // the display's density ratio: designed point sizes are divided by it
    int m_options = 0;
    int m_returnCode = 0;
    bool m_open = false; // shown and waiting for its answer
    QString m_answer;
    QStringList m_disallowed;
};
