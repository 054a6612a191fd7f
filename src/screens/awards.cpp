#include "screens/awards.h"

#include "app/rounding.h"
#include "screens/backdrop.h"
#include "screens/screen_fonts.h"
#include "skin/controls/trans_picture_box.h"
#include "skin/cskin.h"
#include "skin/drawing.h"

#include <QPainter>
#include <algorithm>

AwardCounts SplitAwards(int awards)
{
    AwardCounts counts;
    if (awards <= 0)
        return counts;
    counts.crowns = awards / 27;
    counts.trophies = awards % 27 / 9;
    counts.medals = awards % 9 / 3;
    counts.stars = awards % 3;
    return counts;
}

QList<AwardPlacement> PlaceAwards(int awards, int numAcross, int offset, int top, QSize pictureSize,
                                  int bottom)
{
    const AwardCounts counts = SplitAwards(awards);
    const int perRow = std::max(1, numAcross);
    const int stepX = pictureSize.width() + 1;
    const int stepY = pictureSize.height() + 3;
    int x = offset;
    if (counts.total() < perRow)
        x = offset + RoundToInt((double(stepX) * perRow - double(stepX) * counts.total()) / 2);
    int y = top;
    int column = 0;
    QList<AwardPlacement> placements;
    const std::pair<Award, int> order[] = {{Award::Crown, counts.crowns},
                                           {Award::Trophy, counts.trophies},
                                           {Award::Medal, counts.medals},
                                           {Award::Star, counts.stars}};
    for (const auto& [award, count] : order) {
        for (int i = 0; i < count; ++i) {
            if (y >= bottom)
                return placements;
            placements.append({award, QPoint(x, y)});
            ++column;
            if (column < perRow) {
                x += stepX;
            } else {
                column = 0;
                x = offset;
                y += stepY;
            }
        }
    }
    return placements;
}

ctlAwards::ctlAwards(CSkin& skin, const Backdrop& backdrop, QWidget* parent)
    : QWidget(parent), m_skin(skin), m_backdrop(backdrop), m_caption(new cTransPictureBox(this))
{
    m_caption->setFont(ScreenFont(QStringLiteral("Tahoma"), 12, true));
    m_caption->setForecolor(QColor(238, 238, 255));
    m_caption->setAlign(1);
    // Room for the caption and three rows of pictures under the 250-pixel name tab.
    resize(250, kCaptionHeight + 5 + 3 * 23);
    m_caption->setGeometry(0, 0, width(), kCaptionHeight);
}

QImage ctlAwards::picture(Award award)
{
    static const char* const names[] = {"AwardCrown", "AwardTrophy", "AwardMedal", "AwardStar"};
    const QImage fromSkin = m_skin.Pic(QLatin1String(names[static_cast<int>(award)]));
    return fromSkin.isNull() ? AwardPicture(award) : fromSkin;
}

void ctlAwards::ShowAwards(const QString& caption, int awards, int numAcross, int offset)
{
    m_surface = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_surface.fill(Qt::transparent);
    QPainter painter(&m_surface);
    painter.drawImage(0, 0, m_backdrop.WindowSurface(geometry()));

    m_caption->setFont(FittedFont(ScreenFont(QStringLiteral("Tahoma"), 12, true), caption, width(),
                                  PixelsOfPoints(9)));
    m_caption->setCaption(caption);

    const QImage pictures[] = {picture(Award::Crown), picture(Award::Trophy), picture(Award::Medal),
                               picture(Award::Star)};
    QRegion opaque[4];
    for (int i = 0; i < 4; ++i)
        opaque[i] = OpaqueRegion(pictures[i], pictures[i].pixel(0, 0));
    const QList<AwardPlacement> placements =
        PlaceAwards(awards, numAcross, offset, kCaptionHeight + 5, pictures[0].size(), height());
    for (const AwardPlacement& placement : placements) {
        const int index = static_cast<int>(placement.award);
        TransparentBlt(painter, placement.at.x(), placement.at.y(), pictures[index], opaque[index]);
    }
    painter.end();
    update();
}

void ctlAwards::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_caption->setGeometry(0, 0, width(), kCaptionHeight);
}

void ctlAwards::paintEvent(QPaintEvent*)
{
    if (m_surface.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}
