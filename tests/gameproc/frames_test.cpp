// The shared frame memory: what the runner draws in a slot is what the host shows, the
// host's checks refuse numbers outside the slots, and the memory cannot be shrunk under it.

#include "gameproc/frames.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace gameproc;

TEST(SharedFrames, TheHostSeesWhatTheRunnerDrewWithoutWritingToIt)
{
    QString error;
    std::unique_ptr<SharedFrames> host = SharedFrames::create(&error);
    ASSERT_TRUE(host) << error.toStdString();
    std::unique_ptr<SharedFrames> runner = SharedFrames::attach(::dup(host->fd()), &error);
    ASSERT_TRUE(runner) << error.toStdString();

    const QSize size(40, 30);
    QImage canvas = runner->canvas(1, size);
    canvas.fill(Qt::blue);
    QPainter(&canvas).fillRect(QRect(5, 6, 10, 4), Qt::red);
    const QImage shown = host->view(1, size);
    EXPECT_EQ(shown.size(), size);
    EXPECT_EQ(shown.pixel(6, 7), QColor(Qt::red).rgba());
    EXPECT_EQ(shown.pixel(30, 20), QColor(Qt::blue).rgba());
    EXPECT_TRUE(host->view(2, size).isNull());
    EXPECT_TRUE(host->view(0, QSize(SharedFrames::kMaxWidth + 1, 1)).isNull());

    // Drawing on the host's picture detaches it: the mapping is never written.
    QImage drawn = shown;
    drawn.fill(Qt::green);
    EXPECT_EQ(host->view(1, size).pixel(30, 20), QColor(Qt::blue).rgba());

    EXPECT_NE(::ftruncate(runner->fd(), 4096), 0); // sealed
}

TEST(SharedFrames, FrameNumbersOutsideTheSlotsAreRefused)
{
    const QSize ok(100, 100);
    EXPECT_TRUE(SharedFrames::fits(0, ok, QRect(0, 0, 100, 100)));
    EXPECT_FALSE(SharedFrames::fits(2, ok, QRect(0, 0, 1, 1)));
    EXPECT_FALSE(SharedFrames::fits(-1, ok, QRect(0, 0, 1, 1)));
    EXPECT_FALSE(SharedFrames::fits(0, QSize(SharedFrames::kMaxWidth + 1, 1), QRect(0, 0, 1, 1)));
    EXPECT_FALSE(SharedFrames::fits(0, QSize(0, 10), QRect()));
    EXPECT_FALSE(SharedFrames::fits(0, ok, QRect(50, 50, 51, 10)));
    EXPECT_FALSE(SharedFrames::fits(0, ok, QRect(-1, 0, 5, 5)));
}
