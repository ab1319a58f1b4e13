#pragma once

#include <QtTest>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

// The screen of the private weston of tests/with_weston.sh: weston's 1280x1024 output lies at the
// X screen's top-left corner, so X's pointer (xdotool) and X's screenshots (import) are in the
// compositor's own coordinates, once weston knows where the pointer is (EnterAt). A Wayland client
// is not told where its windows are: the compositor places them, and the pointer finds them.
namespace weston {

inline bool Xdotool(const QStringList& arguments)
{
    return QProcess::execute("xdotool", arguments) == 0;
}

// Moves the pointer. Weston follows X's pointer by its moves: after EnterAt, every point of
// its output is reached exactly.
inline bool PointerAt(QPoint screen)
{
    return Xdotool({"mousemove", QString::number(screen.x()), QString::number(screen.y())});
}

// The pointer out of weston's window and in again at the point, where weston takes it to be.
inline bool EnterAt(QPoint screen)
{
    return Xdotool({"mousemove", "1290", "1034"}) && PointerAt(screen);
}

// Where the window last saw the pointer, in its own coordinates as the compositor gave them: read
// on the window itself, before Qt hands the event to a widget through the place it supposes the
// window to be at.
class PointerSeen : public QObject
{
public:
    explicit PointerSeen(QWindow& window) { window.installEventFilter(this); }
    std::optional<QPoint> local;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            local = static_cast<QSinglePointEvent*>(event)->position().toPoint();
        return false;
    }
};

// The window's top-left corner on the screen: the pointer enters weston's output at the points
// of a grid finer than the window until the window sees it come in, and where it saw it tells.
inline std::optional<QPoint> WhereIs(QWidget& window)
{
    if (!window.windowHandle())
        return std::nullopt;
    PointerSeen seen(*window.windowHandle());
    auto seenAt = [&](QPoint at) {
        seen.local.reset();
        EnterAt(at);
        return QTest::qWaitFor([&] { return seen.local.has_value(); }, 80);
    };
    const int across = std::clamp(window.width() - 2, 20, 300);
    const int down = std::clamp(window.height() - 2, 20, 300);
    for (int y = down / 2; y < 1024; y += down)
        for (int x = across / 2; x < 1280; x += across) {
            const QPoint at(x, y);
            if (seenAt(at))
                return at - *seen.local;
        }
    return std::nullopt;
}

// What the compositor shows, as a picture of the X screen.
inline QImage Screenshot()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("screen.png");
    if (QProcess::execute("import", {"-window", "root", file}) != 0)
        return {};
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

} // namespace weston
