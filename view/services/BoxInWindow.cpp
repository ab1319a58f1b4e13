#include "BoxInWindow.h"

#include "BoxFrame.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLayout>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <vector>

namespace quindro::services {

namespace {

// Lies clear over the whole owner window and takes whatever the pointer does there.
class Shade : public QWidget
{
public:
    explicit Shade(QWidget& window) : QWidget(&window)
    {
        setObjectName("BoxShade");
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        // The box looks as on its own: nothing of the window's fonts and colours reaches it.
        setPalette(QApplication::palette());
        setFont(QApplication::font());
    }

    std::function<void()> pressed;

protected:
    bool event(QEvent* event) override
    {
        if (!IsPointerEvent(event->type()))
            return QWidget::event(event);
        const bool press = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonDblClick;
        if (press && pressed)
            pressed();
        event->accept();
        return true;
    }
};

// One box up inside a window, for as long as it runs.
class BoxInWindow : public QObject
{
public:
    BoxInWindow(QDialog& dialog, QWidget& owner);
    ~BoxInWindow() override;
    int run();
    BoxFrame& frame() { return *m_frame; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void focusChanged(QWidget* now);
    void takeKeyboard();
    bool onTop() const;

    QDialog& m_dialog;
    QWidget& m_window;
    QPointer<QWidget> m_oldParent;
    const Qt::WindowFlags m_oldFlags;
    QPointer<QWidget> m_focusBefore;
    QPointer<QWindow> m_handle;
    QPointer<QWidget> m_chosen; // where the dialog put the keyboard before it shows
    Shade* m_shade = nullptr;
    BoxFrame* m_frame = nullptr;
    bool m_pinnedMargins = false;
    QEventLoop m_loop;
};

// The boxes up now, the newest last: only the newest holds the keyboard.
std::vector<BoxInWindow*>& Up()
{
    static std::vector<BoxInWindow*> up;
    return up;
}

BoxInWindow::BoxInWindow(QDialog& dialog, QWidget& owner)
    : m_dialog(dialog), m_window(*owner.window()), m_oldParent(dialog.parentWidget()),
      m_oldFlags(dialog.windowFlags()), m_focusBefore(m_window.focusWidget()),
      m_handle(m_window.windowHandle()), m_chosen(dialog.focusWidget())
{
    m_shade = new Shade(m_window);
    m_shade->pressed = [this] { takeKeyboard(); };
    m_frame = new BoxFrame(*m_shade, dialog, !(m_oldFlags & Qt::FramelessWindowHint));
    // A style lays a window's controls out with wider margins than a child's: the window's stay.
    if (QLayout* layout = dialog.layout()) {
        layout->setContentsMargins(layout->contentsMargins());
        m_pinnedMargins = true;
    }
    dialog.setParent(m_frame, Qt::Widget);
    // Placed by hand, which keeps the dialog from placing itself on the screen as it shows.
    dialog.move(m_frame->margins().left(), m_frame->margins().top());
    m_window.installEventFilter(this);
    if (m_handle)
        m_handle->installEventFilter(this);
    dialog.installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusChanged(now); });
    Up().push_back(this);
}

BoxInWindow::~BoxInWindow()
{
    Up().erase(std::find(Up().begin(), Up().end(), this));
    m_window.removeEventFilter(this);
    if (m_handle)
        m_handle->removeEventFilter(this);
    m_dialog.removeEventFilter(this);
    m_dialog.hide();
    // The keyboard goes back where it was: to the box beneath, else to whatever had it before.
    if (!Up().empty())
        Up().back()->takeKeyboard();
    else if (m_focusBefore)
        m_focusBefore->setFocus(Qt::ActiveWindowFocusReason);
    // The window must not remember a control of the dialog as its own once the dialog leaves.
    if (QWidget* kept = m_window.focusWidget(); kept && m_shade->isAncestorOf(kept))
        kept->clearFocus();
    // The dialog goes back to being a window of its own before its frame goes.
    m_dialog.setParent(m_oldParent, m_oldFlags);
    if (m_pinnedMargins && m_dialog.layout())
        m_dialog.layout()->unsetContentsMargins();
    delete m_shade;
}

int BoxInWindow::run()
{
    m_shade->setGeometry(m_window.rect());
    m_shade->show();
    m_shade->raise();
    m_frame->show();
    // The frame has the keyboard as the dialog shows, so that nothing of the window is told it
    // has it; then the dialog's own first control takes it.
    m_frame->setFocus(Qt::OtherFocusReason);
    m_dialog.show();
    place();
    QWidget* first = m_frame->firstHolder(m_chosen);
    m_frame->noteFocus(first);
    first->setFocus(Qt::ActiveWindowFocusReason);
    m_loop.exec(QEventLoop::DialogExec);
    return m_dialog.result();
}

void BoxInWindow::place()
{
    const QMargins margins = m_frame->margins();
    const QSize size = m_dialog.size().grownBy(margins);
    QRect geometry(QPoint(), size);
    geometry.moveCenter(m_shade->rect().center());
    // A window smaller than the box shows its top-left corner, where its title and first
    // controls are.
    geometry.moveTopLeft({std::max(geometry.left(), 0), std::max(geometry.top(), 0)});
    m_frame->setGeometry(geometry);
}

bool BoxInWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_handle && event->type() == QEvent::Close) {
        // The desktop's close request waits, as for a window that a modal box blocks. Asked of
        // the window system's window: the window itself would take a second request during the
        // quit question for an answered one, and close without asking.
        event->ignore();
        return true;
    }
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::Resize:
            m_shade->setGeometry(m_window.rect());
            place();
            break;
        case QEvent::ChildAdded:
            // Whatever the window shows later lies under the box too.
            if (onTop())
                QMetaObject::invokeMethod(m_shade, &QWidget::raise, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    } else if (watched == &m_dialog) {
        if (event->type() == QEvent::HideToParent)
            m_loop.quit();
        else if (event->type() == QEvent::Resize)
            place();
    }
    return QObject::eventFilter(watched, event);
}

bool BoxInWindow::onTop() const
{
    return !Up().empty() && Up().back() == this;
}

void BoxInWindow::focusChanged(QWidget* now)
{
    if (!onTop() || !m_dialog.isVisible())
        return;
    if (now && m_frame->isAncestorOf(now)) {
        m_frame->noteFocus(now);
        return;
    }
    // The keyboard stays with the box while it is up: it comes back from the window beneath.
    if (now && now->window() == &m_window)
        QMetaObject::invokeMethod(this, &BoxInWindow::takeKeyboard, Qt::QueuedConnection);
}

void BoxInWindow::takeKeyboard()
{
    if (!m_dialog.isVisible())
        return;
    QWidget* holder = m_frame->keyboardHolder();
    if (!holder)
        holder = m_frame->firstHolder(nullptr);
    if (QApplication::focusWidget() != holder)
        holder->setFocus(Qt::OtherFocusReason);
}

} // namespace

int RunInsideWindow(QDialog& dialog, QWidget& owner)
{
    BoxInWindow box(dialog, owner);
    return box.run();
}

QWidget* FrameInsideWindow(const QDialog& dialog)
{
    for (BoxInWindow* box : Up())
        if (&box->frame().dialog() == &dialog)
            return &box->frame();
    return nullptr;
}

} // namespace quindro::services
