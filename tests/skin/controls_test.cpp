/*
 * Tests the skin controls (a picture box, a transparent label and a picture push button) by
 * painting them with grab() and checking pixels, and by sending mouse events through QTest and
 * counting signals with QSignalSpy. The picture box and button take a PictureProvider and ask it
 * for pictures by name; here that provider is a hash that lowercases each name before lookup. Each
 * test builds its own widgets with no parent window, so they are painted off screen.
 */
#include "fixtures.h"
#include "skin/controls/picture_provider.h"
#include "skin/controls/trans_label.h"
#include "skin/controls/trans_picture_box.h"
#include "skin/controls/zor_button.h"

#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Looks pictures up by lowercased name, so mixed-case names set on a control find the lowercase
// keys inserted by the tests; an unknown name yields a null QImage from QHash::value.
class Pictures final : public PictureProvider {
public:
    QImage NamedPicture(const QString& name) override { return pictures.value(name.toLower()); }
    QHash<QString, QImage> pictures;
};

TEST(Controls, PictureBoxShowsANamedPictureAndItsCaption)
{
    Pictures pictures;
    pictures.pictures.insert(QStringLiteral("dialogpicture"),
                             fixtures::Solid(40, 30, Qt::darkBlue));
    cTransPictureBox box(nullptr, &pictures);
    box.resize(60, 30);
    // The mixed-case name only finds the "dialogpicture" key because Pictures lowercases it.
    box.setPictureFile(QStringLiteral("DialogPicture"));
    EXPECT_EQ(box.picture().size(), QSize(40, 30));
    box.setForecolor(Qt::yellow);
    box.setAlign(2);
    box.setCaption(QStringLiteral("Hi"));
    const QImage shown = box.grab().toImage();
    // (5, 5) lies inside the 40 x 30 picture, so it shows the picture, not the caption.
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::darkBlue));
    bool yellowOnRight = false;
    // Searches the rightmost 15 columns of the 60-wide box for a yellowish pixel (red above 200,
    // blue below 80), which is where this test expects align 2 to place the caption.
    for (int x = 45; x < 60 && !yellowOnRight; ++x)
        for (int y = 0; y < 30; ++y)
            if (shown.pixelColor(x, y).red() > 200 && shown.pixelColor(x, y).blue() < 80)
                yellowOnRight = true;
    EXPECT_TRUE(yellowOnRight);
    // An unknown name leaves the box with a null picture, not the previous one.
    box.setPictureFile(QStringLiteral("missing"));
    EXPECT_TRUE(box.picture().isNull());
}

TEST(Controls, LabelTakesNumbersAndReportsPresses)
{
    TransLabel label;
    label.resize(80, 20);
    label.setCaption(2.5);
    EXPECT_EQ(label.caption(), QStringLiteral("2.5"));
    // A whole number is shown without a trailing ".0".
    label.setCaption(12.0);
    EXPECT_EQ(label.caption(), QStringLiteral("12"));
    label.setFontSize(20);
    EXPECT_DOUBLE_EQ(label.font().pointSizeF(), 20);
    QSignalSpy down(&label, &TransLabel::MouseDown);
    // The spy's arguments 0, 2 and 3 are checked below as the button, x and y of the press.
    QTest::mousePress(&label, Qt::LeftButton, Qt::ShiftModifier, QPoint(7, 9));
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(down.at(0).at(2).toInt(), 7);
    EXPECT_EQ(down.at(0).at(3).toInt(), 9);
}

TEST(Controls, PushButtonDrawsItsNamedPicturesAndClicks)
{
    Pictures pictures;
    pictures.pictures.insert(QStringLiteral("widebutton"), fixtures::Solid(60, 20, Qt::green));
    pictures.pictures.insert(QStringLiteral("widebuttonpressed"), fixtures::Solid(60, 20, Qt::red));
    ZorButton button(nullptr, &pictures);
    button.resize(60, 20);
    button.setPictureUp(QStringLiteral("WideButton"));
    button.setPictureDown(QStringLiteral("WideButtonPressed"));
    EXPECT_EQ(button.grab().toImage().pixelColor(2, 2), QColor(Qt::green));
    // Pressing swaps in the down picture, which is red where the up picture was green.
    button.setDown(true);
    EXPECT_EQ(button.grab().toImage().pixelColor(2, 2), QColor(Qt::red));
    button.setDown(false);
    // The spy is made only after setDown(false), so it counts just the click below.
    QSignalSpy click(&button, &ZorButton::Click);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(click.count(), 1);
}

// A skin's GIF button has its key colour in the corners around its rounded shape: the button
// leaves those pixels out, so what lies under it shows there, not a rectangle of the key colour.
TEST(Controls, PushButtonLeavesOutTheKeyColourOfAPictureWithoutAlpha)
{
    QWidget under;
    under.resize(80, 40);
    under.setAutoFillBackground(true);
    QPalette palette = under.palette();
    palette.setColor(QPalette::Window, Qt::darkMagenta);
    under.setPalette(palette);
    ZorButton button(&under);
    button.setGeometry(10, 10, 60, 20);
    const QImage picture = fixtures::ButtonPicture(60, 20, Qt::darkCyan);
    // Without an alpha channel, only the key colour can make the corners see-through.
    ASSERT_FALSE(picture.hasAlphaChannel());
    button.setUpPicture(picture);
    EXPECT_EQ(button.upPicture(), picture); // kept as given
    const QImage shown = under.grab().toImage();
    // The button's top-left pixel, which ButtonPicture set to the key colour.
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::darkMagenta)); // the button's corner
    EXPECT_EQ(shown.pixelColor(40, 20), QColor(Qt::darkCyan));    // its middle
}

} // namespace
