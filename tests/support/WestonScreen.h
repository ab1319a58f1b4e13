#pragma once

#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

// The screen of the private compositor of tests/with_compositor.sh (weston, mutter or KWin): its
// 1280x1024 output lies at the X screen's top-left corner, so X's pointer (xdotool) and X's
// screenshots (import) are in the compositor's own coordinates, once weston knows where the pointer
// is (EnterAt). A Wayland client is not told where its windows are: the compositor places them, and
// the pointer finds them.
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

// Where a box is on the screen: a window of its own, or drawn inside its main window.
inline std::optional<QPoint> BoxCorner(QWidget& box)
{
    if (box.isWindow())
        return WhereIs(box);
    const std::optional<QPoint> window = WhereIs(*box.window());
    if (!window)
        return std::nullopt;
    return *window + box.mapTo(box.window(), QPoint());
}

// What the compositor shows, as a picture of the X screen.
inline QImage Screenshot()
{
    QTemporaryDir dir;
    // Uncompressed: a PNG of mutter's shaded background takes import three seconds to write.
    const QString file = dir.filePath("screen.ppm");
    if (QProcess::execute("import", {"-window", "root", file}) != 0)
        return {};
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// Keeps what the screen showed when a test failed, in the test's output folder
// (QUINDRO_TEST_OUTPUT, else the folder it runs in), named for the compositor and the test.
inline void KeepScreenOfAFailure()
{
    if (!QTest::currentTestFailed())
        return;
    QString folder = qEnvironmentVariable("QUINDRO_TEST_OUTPUT");
    if (folder.isEmpty())
        folder = QDir::currentPath();
    QDir().mkpath(folder);
    const QString name = QString("%1/%2-%3.png")
                             .arg(folder, qEnvironmentVariable("QUINDRO_COMPOSITOR", "wayland"),
                                  QTest::currentTestFunction());
    if (Screenshot().save(name))
        qInfo("the screen as the test failed: %s", qPrintable(name));
}

} // namespace weston
