#pragma once

#include <QString>

class CResource;
class QWidget;

// The ids of the program's own messages: app/program_texts.h.
namespace ProgramText {
enum Id : int;
}

// Options words and return codes of the program's questions and notices.
namespace MsgBoxOption {
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int YesNo = 4;
inline constexpr int Answer = 32;
inline constexpr int Critical = 16;
inline constexpr int Warning = 48;
// The second button (No, Cancel) is the one Enter presses when the question opens.
inline constexpr int DefaultSecond = 256;
} // namespace MsgBoxOption

namespace MsgBoxResult {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace MsgBoxResult

// Shows questions, notices and error reports to the user. The program shows a modal dialog;
// tests answer from a script. Lower layers report through this and never open dialogs
// themselves.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;

    // Shows message with the buttons of options and returns the return code. With an answer
    // field (options 33), answer carries the proposed text in and the typed text out; disallowed
    // lists refused answers separated by ",". bigMessage is an optional large line.
    virtual int MsgBox(const QString& message, int options, QWidget* parent, QString& answer,
                       int fontSize, const QString& disallowed, const QString& bigMessage) = 0;

    // An error report: message, CR LF and the error's description, one OK button.
    void ShowError(const QString& message, const QString& errDesc, QWidget* parent = nullptr);
    // The same with a program text (ProgramText) as the message.
    void ShowError(ProgramText::Id message, const QString& errDesc, QWidget* parent = nullptr);

    // The string library the program's own messages are read from; none (the default, and
    // until start-up has opened the library): their English texts.
    void SetStrings(const CResource* strings) { m_strings = strings; }
    // A program text in the language of the library set, or in English (see program_texts.h).
    QString Text(ProgramText::Id id) const;

    // A short notice or question without an answer field, at the program's font size.
    int Ask(const QString& message, int options, QWidget* parent = nullptr);
    // Closes a dialog that is still open (its caller waits for it) with returnCode; nothing
    // when none is open.
    virtual void CancelOpenDialog(int returnCode) { (void)returnCode; }

private:
    const CResource* m_strings = nullptr;
};
