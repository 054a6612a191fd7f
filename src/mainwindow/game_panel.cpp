#include "mainwindow/game_panel.h"

#include "app/resources.h"
#include "skin/cskin.h"

namespace {

struct PanelButton {
    int caption; // string id
    const char* id;
};

struct PanelLayout {
    QList<PanelButton> buttons;
    bool defined = false;
};

PanelLayout layoutFor(ScreenMode mode, ScreenMode previousMode)
{
    if (IsReadyMode(mode))
        return {{{2005, "play game"}, {2006, "instructions"}}, true};
    if (IsPlayingMode(mode))
        return {{{309, "pause"}, {310, "abandon"}, {2006, "instructions"}}, true};
    if (mode == ScreenMode::Paused)
        return {{{311, "continue"}, {310, "abandon"}, {2006, "instructions"}}, true};
    if (mode == ScreenMode::InstructionsMode && IsReadyMode(previousMode))
        return {{{319, "Close Instructions"}}, true};
    if (mode == ScreenMode::InstructionsMode && IsPlayingMode(previousMode))
        return {{{311, "continue"}}, true};
    return {};
}

} // namespace

GamePanel::GamePanel(QWidget* window, const CResource& strings)
    : QObject(window), m_window(window), m_strings(strings)
{
    element(0)->hide();
}

void GamePanel::SetSkin(CSkin& skin)
{
    LoadFrameSet(m_frames, skin.Folder(), QStringLiteral("Button244"), &skin.Pictures());
    m_left = skin.MenuLeft();
    m_top = skin.MenuTop();
}

void GamePanel::MakePanel(ScreenMode mode, ScreenMode previousMode, const QImage& surface)
{
    const PanelLayout layout = layoutFor(mode, previousMode);
    if (!layout.defined)
        return;
    for (int i = 0; i < layout.buttons.size(); ++i)
        PlaceMenuButton(i, m_strings.GetString(layout.buttons[i].caption),
                        QString::fromLatin1(layout.buttons[i].id), surface);
    HideMenuButtonsFrom(static_cast<int>(layout.buttons.size()));
}

void GamePanel::PlaceMenuButton(int index, const QString& caption, const QString& buttonId,
                                const QImage& surface)
{
    AnimButton* button = element(index);
    button->SetPics(m_frames);
    button->SetCaption(caption);
    button->SetButtonID(buttonId);
    button->setGeometry(m_left, m_top + index * kSpacing, kWidth, kHeight);
    button->GetBackground(surface); // taken once in the button's life
    button->SetButtonEnabled(true);
    button->Draw();
    ShowMenuButtons(true);
}

void GamePanel::HideMenuButtonsFrom(int first)
{
    const int last = Count() - 1;
    for (int i = qMax(first, 0); i <= last; ++i) {
        AnimButton* button = m_buttons.value(i);
        if (!button)
            continue;
        button->Terminate();
        // Hidden at once: a modal dialog opened next (an error) would keep a button deleted
        // later on the screen until it closed.
        button->hide();
        if (i > 0)
            button->deleteLater();
    }
    if (first < Count())
        m_buttons.resize(qMax(first, 1));
}

void GamePanel::ShowMenuButtons(bool visible)
{
    for (AnimButton* button : std::as_const(m_buttons)) {
        if (button)
            button->setVisible(visible);
    }
}

// The button of that index, made from element 0's design when it does not exist yet.
AnimButton* GamePanel::element(int index)
{
    while (m_buttons.size() <= index) {
        const int n = static_cast<int>(m_buttons.size());
        auto* button = new AnimButton(m_window);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(12);
        font.setBold(true);
        button->SetFont(font);
        button->SetForeColor(Qt::white);
        button->SetAlign(1);
        button->SetVAlign(4);
        button->SetUseAlphaBlend(true);
        button->SetFrameDelay(0);
        button->SetSticky(false);
        button->SetToggle(false);
        button->hide();
        connect(button, &AnimButton::StartClick, this,
                [this, n](const QString& id) { emit StartClick(n, id); });
        connect(button, &AnimButton::Click, this,
                [this, n](const QString& id) { emit Click(n, id); });
        m_buttons.append(button);
    }
    return m_buttons[index];
}
