#pragma once

// The measuring window of a circling, marked on standard output for `measure.py circling`:
// "start" once the circling has run for a while, then "stop FRAMES PIXELS" some seconds later,
// with the frames painted in between and the pixels they repainted. The program goes on circling
// until it is ended; the processor time is read from outside, the same way for every program.
#include <QEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string>

class MeasuringWindow : public QObject
{
public:
    // Counts the paints of `painted`, the view the circling moves its pictures on.
    MeasuringWindow(QWidget& painted, int settleMs, int seconds)
        : m_settleMs(settleMs), m_seconds(seconds)
    {
        painted.installEventFilter(this);
    }

    // The circling has begun.
    void begin()
    {
        QTimer::singleShot(m_settleMs, Qt::PreciseTimer, this, [this] {
            m_frames0 = m_frames;
            m_pixels0 = m_pixels;
            Say("start");
            QTimer::singleShot(m_seconds * 1000, Qt::PreciseTimer, this, [this] {
                Say(("stop " + std::to_string(m_frames - m_frames0) + " " +
                     std::to_string(m_pixels - m_pixels0))
                        .c_str());
            });
        });
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        ++m_frames;
        for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
            m_pixels += long(r.width()) * r.height();
        return false;
    }

private:
    static void Say(const char* line)
    {
        std::printf("%s\n", line);
        std::fflush(stdout);
    }

    int m_settleMs;
    int m_seconds;
    long m_frames = 0;
    long m_frames0 = 0;
    long m_pixels = 0;
    long m_pixels0 = 0;
};
