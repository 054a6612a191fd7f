#pragma once

#include <QSize>

// The screen the program runs on, as a seam: the program asks Qt's primary screen, tests set
// the size and density they need.
class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;
    // Size of the whole screen in pixels.
    virtual QSize size() const = 0;
    // Logical dots per inch, horizontal and vertical (96 on a display that needs no scaling).
    virtual double logicalDpiX() const = 0;
    virtual double logicalDpiY() const = 0;
};

// The primary screen as Qt reports it (a 1024 x 768, 96 dpi screen when there is none).
class QtScreenInfo final : public ScreenInfo {
public:
    QSize size() const override;
    double logicalDpiX() const override;
    double logicalDpiY() const override;
};

// A screen of fixed size and density.
class FixedScreenInfo final : public ScreenInfo {
public:
    explicit FixedScreenInfo(QSize size = {1280, 1024}, double dpiX = 96, double dpiY = 96)
        : m_size(size), m_dpiX(dpiX), m_dpiY(dpiY)
    {}
    QSize size() const override { return m_size; }
    double logicalDpiX() const override { return m_dpiX; }
    double logicalDpiY() const override { return m_dpiY; }

private:
    QSize m_size;
    double m_dpiX;
    double m_dpiY;
};
