#pragma once

#include "app/message_presenter.h"

#include <cstdio>

// The code of a question's first button: OK, or Yes for a yes/no question.
inline int FirstButton(int options)
{
    return (options & MsgBoxOption::OkCancel) || !(options & MsgBoxOption::YesNo)
               ? MsgBoxResult::Ok
               : MsgBoxResult::Yes;
}

// Answers every question at once with its first button (OK, or Yes for a yes/no question) and
// keeps nothing: for benchmarks, fuzz targets and helper processes, where nobody answers and
// nothing is checked. With printing on, each message goes to the standard error (a
// benchmark's start-up failure then says why).
class QuietPresenter final : public MessagePresenter {
public:
    explicit QuietPresenter(bool printing = false) : m_printing(printing) {}

    int MsgBox(const QString& message, int options, QWidget*, QString&, int, const QString&,
               const QString&) override
    {
        if (m_printing)
            std::fprintf(stderr, "%s\n", qPrintable(message));
        return FirstButton(options);
    }

private:
    bool m_printing;
};
