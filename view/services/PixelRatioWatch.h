#pragma once

#include <QObject>

class QWidget;

namespace quindro::services {

// Tells when the device pixel ratio of a window changes: it moved to a screen of another
// density, or its screen's scale changed. The pictures drawn for the old ratio are then drawn
// again; Qt scales them to the new one meanwhile, blurred. Told once the window system's
// handling of the change is over, never from inside a paint.
class PixelRatioWatch : public QObject
{
    Q_OBJECT

public:
    // Watches the top-level widget's window; drawn is the ratio its pictures were made at.
    PixelRatioWatch(QWidget& window, qreal drawn);

    qreal drawn() const { return m_drawn; }

signals:
    void changed(qreal dpr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void check();

    QWidget& m_window;
    qreal m_drawn;
    bool m_checkPending = false;
};

} // namespace quindro::services
