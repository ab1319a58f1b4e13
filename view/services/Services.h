#pragma once

#include <functional>
#include <optional>

#include <QFont>
#include <QObject>
#include <QString>

class QDialog;
class QMessageBox;
class QWidget;
class QUrl;

// What the windows ask of the desktop, with the seams the tests turn: the elapsed-seconds clock,
// the answers of message boxes, modal windows, the frame pacing, ending the program and links.
namespace quindro::services {

enum class Icon
{
    Critical,
    Information,
    Exclamation
};
enum class Buttons
{
    Ok,
    YesNo
};
enum class Answer
{
    Ok,
    Yes,
    No
};

struct MessageRequest
{
    QString text;
    Icon icon;
    Buttons buttons;
};

// Says when a modal box or window is about to take the input from every other window: whatever
// the mouse was doing there ends first.
class ModalNotice : public QObject
{
    Q_OBJECT

signals:
    void opening();
};
ModalNotice& Modals();

// A modal box titled with the application's title, over the main window; returns when it is
// answered. Its standard
// buttons speak the dialog language (DialogLanguage.h).
Answer MessageBox(const QString& text, Icon icon, Buttons buttons);

// Runs pending input, timers and window events once, then returns.
void PumpEvents();
// The pump of an animation loop that draws in the widget's window: pumps, then waits for the next
// display frame (FramePacingMs) without spinning, and where the compositor paces frames
// (CompositorFrame.h) until it asks for the window's next, which it does not while nobody can see
// the window. Events keep being served while it waits.
void PumpFrame(const QWidget& drawnIn);

// Serves events for up to ms milliseconds without spinning, then returns; unpaced, one pass.
void WaitForEvents(int ms);
// Whether any of the widget's window can be seen: shown, not minimised, not covered whole.
bool IsOnScreen(const QWidget& widget);

// Shows a dialog modally over its parent's window, or the main window where it has no parent;
// returns when it has closed. Timers keep ticking.
void ShowModal(QDialog& dialog);

// Ends the program at once from inside any nested loop, with status 0. Nothing after it runs,
// unless a test has put its own ending in place, which returns.
void EndProgram();

// Hands a link to the desktop; the result is ignored.
void OpenUrl(const QUrl& url);

// Seconds since midnight, for seeding.
float SecondsSinceMidnight();
// Seconds since the program started, with sub-second resolution.
double ElapsedSeconds();

// The folder of the program file, without a trailing separator.
QString ProgramFolder();

// The family where it is installed, else the stand-in named for it (Tahoma, Courier New and
// Verdana have Debian's DejaVu and Liberation fonts): the font Qt would resolve for the family,
// without asking fontconfig what a missing name stands for.
QString InstalledFamily(const QString& family);

// Points as on the usual 96 dpi screen, so layouts do not depend on the display's density.
QFont Font(const QString& family, double points, bool bold = false, bool italic = false,
           bool underline = false);

// Whether the window system cuts a top-level window to its mask. Wayland's compositors take the
// mask for where input goes only: a shaped window there paints itself transparent outside it.
bool MasksShapeWindows();

// Whether the modal boxes and windows open inside the window they belong to (BoxInWindow.h)
// rather than as windows of their own: on Wayland, where a client can neither place a window over
// its owner nor, under every compositor, keep it above the owner and holding the keyboard once
// the owner is clicked. Elsewhere they are windows of their own, as the desktop places them.
bool BoxesInsideWindow();

// Device pixels per pixel on the screen the windows open on: pictures drawn at run time are made
// at this resolution so that they stay sharp on high-density screens.
qreal DevicePixelRatio();

// The shortest timer interval and animation frame, in ms: paced to the primary screen's refresh
// rate (FramePace.h). 0 lets everything run flat out.
double FramePacingMs();

namespace testing {
void SetFramePacingMs(std::optional<double> ms); // a fixed pace; nullopt follows the screen again
void SetScreenRefreshRate(std::optional<double> hz); // nullopt: the real screen's rate
void SetElapsedClock(std::function<double()> clock); // empty restores the real clock
void SetTimeOfDay(std::optional<float> seconds);     // the seed's seconds; nullopt: the real ones
void SetMessageAnswerer(std::function<Answer(const MessageRequest&)> answerer);
// Runs the real box in place of its event loop and returns the standard button chosen; ahead
// of the answerer while set.
void SetMessageBoxRunner(std::function<int(QMessageBox&)> runner);
void SetModalRunner(std::function<void(QDialog&)> runner);
void SetEndProgram(std::function<void()> end);
void SetUrlOpener(std::function<void(const QUrl&)> opener);
void SetProgramFolder(const QString& folder);          // empty restores the real one
void SetMasksShapeWindows(std::optional<bool> shape);  // nullopt: as the platform does
void SetBoxesInsideWindow(std::optional<bool> inside); // nullopt: as the platform needs
} // namespace testing

} // namespace quindro::services
