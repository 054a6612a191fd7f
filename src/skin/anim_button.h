#pragma once

#include "skin/frame_set.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

// The picture button of every skinned button: shows one picture of its frame set (normal,
// hover, clicked, disabled), plays the animation frames when the pointer enters and leaves the
// opaque part of the picture, draws an optional caption over it and reports presses as
// StartClick at once and Click a quarter of a second later, each with its ButtonID.
//
// Pictures are centred horizontally, top at 0, never scaled. A pixel equal to the picture's
// top-left pixel counts as transparent: it neither draws (key-colour drawing) nor takes the
// pointer. With UseAlphaBlend the picture is blended with its own alpha instead; a picture
// without alpha makes the button fall back to key-colour drawing for the rest of its life.
//
// The hover animations are paced by a timer of the button's own, FrameDelay milliseconds after
// each frame (all at once when FrameDelay is 0), so the rest of the program runs on meanwhile.
// While a sequence plays the button acts on no pointer input: what the pointer did meanwhile
// (moves, leaving, presses) is acted on in order once the sequence ends, as when the frames held
// up the whole program. Presses during the click delay are ignored, and so is the pointer on a
// button that is not Enabled, whatever picture its Clicked mark shows.
//
// From the keyboard an Enabled button is reached with Tab and the arrow keys and pressed with
// Space or Enter as with the pointer. A ring in the palette's Highlight colour shows the focus
// when the keyboard put it there; a click does not take the focus, so that the keys of a game
// that is playing stay with the game.
class AnimButton : public QWidget {
    Q_OBJECT
public:
    enum class DrawState { Normal, Hover, Clicked, Disabled, AnimatingIn, AnimatingOut };

    static constexpr int kClickDelayMs = 250;

    explicit AnimButton(QWidget* parent = nullptr);

    // Takes the frame set; does not redraw.
    void SetPics(const FrameSet& frames);
    // Copies what container shows under this button (its own painting, without child widgets)
    // as the button's background, the first time only, and redraws.
    void GetBackground(QWidget* container);
    // The same from a picture of the container's surface (the button's place is read from it).
    void GetBackground(const QImage& containerSurface);
    bool HasBackground() const { return m_backgroundTaken; }
    void Draw();
    // Stops the click timer; the button is not used afterwards.
    void Terminate();

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    QString ButtonID() const { return m_buttonId; }
    void SetButtonID(const QString& id) { m_buttonId = id; }
    QString GroupName() const { return m_groupName; }
    void SetGroupName(const QString& group) { m_groupName = group; }
    bool Enabled() const { return m_enabled; }
    // The button's own Enabled (its picture and its answer to the pointer); the widget itself
    // stays enabled.
    void SetButtonEnabled(bool enabled);
    int FrameDelay() const { return m_frameDelay; }
    void SetFrameDelay(int milliseconds) { m_frameDelay = milliseconds; }
    QFont Font() const { return font(); }
    void SetFont(const QFont& captionFont) { setFont(captionFont); }
    QColor ForeColor() const { return m_foreColor; }
    void SetForeColor(const QColor& colour) { m_foreColor = colour; }
    bool ShowCaption() const { return m_showCaption; }
    void SetShowCaption(bool show) { m_showCaption = show; }
    bool Sticky() const { return m_sticky; }
    void SetSticky(bool sticky) { m_sticky = sticky; }
    bool Toggle() const { return m_toggle; }
    void SetToggle(bool toggle) { m_toggle = toggle; }
    bool Clicked() const { return m_clicked; }
    void SetClicked(bool clicked);
    // 0 left, 1 centre, 2 right.
    int Align() const { return m_align; }
    void SetAlign(int align) { m_align = align; }
    // One-line captions: 0 top, 4 middle, 8 bottom.
    int VAlign() const { return m_valign; }
    void SetVAlign(int valign) { m_valign = valign; }
    bool UseAlphaBlend() const { return m_useAlphaBlend; }
    void SetUseAlphaBlend(bool use) { m_useAlphaBlend = use; }
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wrap) { m_wordWrap = wrap; }
    int CaptionY() const { return m_captionY; }
    void SetCaptionY(int y) { m_captionY = y; }

    DrawState State() const { return m_state; }
    bool ClickPending() const { return m_clickPending; }
    // True while a hover animation plays.
    bool Animating() const { return m_sequence != Sequence::None; }
    int AnimFrameCount() const { return m_animFrameCount; }
    int PictureLeft() const { return m_pictureLeft; }
    // The frame-set position of the picture drawn last (0 before anything was drawn).
    int DrawnPicture() const { return m_drawnPicture; }
    // The composed look of the button as last drawn.
    const QImage& Surface() const { return m_surface; }

    // True when the point lies on an opaque pixel of the picture of the present state.
    bool HitTest(const QPoint& point) const;
    // Takes the keyboard focus with its ring shown (a dialog's default button).
    void TakeFocus();
    bool FocusRingShown() const { return m_focusRing && hasFocus(); }
    // Presses the button as a click on it would (for the keyboard and assistive technology).
    bool Press();
    // Assistive technology sees a radio button, checked or not, rather than a push button (one
    // of a group of choices that the pictures show some other way).
    void SetRadioChoice(bool checked);
    bool IsRadioChoice() const { return m_radio; }
    bool RadioChecked() const { return m_radioChecked; }

signals:
    void StartClick(const QString& button);
    void Click(const QString& button);
    void StartHover(const QString& button);
    void EndHover(const QString& button);
    // After every redraw, with the frame-set position drawn.
    void Drawn(int picture);
    // When a hover animation has played to its end (not when an owner's change cut it short).
    void AnimationDone();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Sequence { None, In, Out };
    // What the pointer did while a sequence played, acted on when it ends.
    struct PendingInput {
        enum class Kind { Move, Leave, Press } kind;
        QPoint position;
    };

    bool hasPictures() const { return m_frames.Count() >= 4; }
    int pictureOfState() const;
    void setStateAndDraw(DrawState state);
    void hoverIn();
    void hoverOut();
    void playFrames(Sequence sequence);
    void nextFrame();
    void finishSequence();
    void stopSequence();
    void queueInput(PendingInput::Kind kind, const QPoint& position = QPoint());
    void replayInput();
    void pointerMoved(const QPoint& position);
    void pointerLeft();
    bool pointerPressed(const QPoint& position);
    bool pressed();
    void clickDelayOver();
    void drawPicture(QPainter& painter, int position);
    void drawCaption(QPainter& painter);

    FrameSet m_frames;
    QVector<QRegion> m_opaque; // per picture, made on its first key-colour drawing
    QVector<bool> m_opaqueMade;
    int m_animFrameCount = 0;
    int m_currentFrame = 0;
    int m_pictureLeft = 0;
    int m_drawnPicture = 0;
    DrawState m_state = DrawState::Normal;
    bool m_clickPending = false;
    QTimer m_clickTimer;
    QTimer m_frameTimer;
    Sequence m_sequence = Sequence::None;
    QList<PendingInput> m_pendingInput;

    QImage m_background;
    bool m_backgroundTaken = false;
    QImage m_surface;

    QString m_caption;
    QString m_buttonId;
    QString m_groupName;
    bool m_enabled = true;
    int m_frameDelay = 10;
    QColor m_foreColor;
    bool m_showCaption = true;
    bool m_sticky = false;
    bool m_toggle = false;
    bool m_radio = false;
    bool m_radioChecked = false;
    bool m_clicked = false;
    int m_align = 1;
    int m_valign = 8;
    bool m_useAlphaBlend = false;
    bool m_wordWrap = false;
    int m_captionY = 0;
    bool m_focusRing = false;
};
