/*
 * Each box or dialog is first announced through Modals(), then either handled by a test seam or
 * run for real by RunModal, which chooses between running it inside the owner window and the
 * dialog's own exec(). Callers wait until there is an answer. The seams sit in one static object
 * that the setters at the end overwrite; an empty seam means the real behaviour.
 */
#include "Services.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>

#include "BoxInWindow.h"
#include "DialogLanguage.h"

// The modal boxes and dialogs, and the seams through which the tests answer them.
namespace quindro::services {

namespace {

struct DialogSeams
{
    std::function<Answer(const MessageRequest&)> answerer;
    std::function<int(QMessageBox&)> boxRunner;
    std::function<void(QDialog&)> modalRunner;
    // Empty asks the platform; a stored false overrides it just as true does.
    std::optional<bool> boxesInside;
};

DialogSeams& seams()
{
    static DialogSeams s;
    return s;
}

QMessageBox::Icon ToQt(Icon icon)
{
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

// The window a box opens over: the game's main window, the active one where there are several.
QWidget* BoxOwner()
{
    // While a dialog is the active window the cast fails, and the first visible main window found
    // serves instead.
    QWidget* active = QApplication::activeWindow();
    if (qobject_cast<QMainWindow*>(active))
        return active;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top) && top->isVisible())
            return top;
    return nullptr;
}

int RunModal(QDialog& dialog, QWidget* owner)
{
    // Without a visible owner there is nothing to open inside, so even on Wayland the dialog runs
    // through exec().
    if (owner && owner->isVisible() && BoxesInsideWindow())
        return RunInsideWindow(dialog, *owner);
    return dialog.exec();
}

} // namespace

ModalNotice& Modals()
{
    static ModalNotice notice;
    return notice;
}

Answer MessageBox(const QString& text, Icon icon, Buttons buttons)
{
    emit Modals().opening();
    // A box runner needs the real box, so the answerer counts only while no runner is set, and
    // then no QMessageBox is made.
    if (seams().answerer && !seams().boxRunner)
        return seams().answerer({text, icon, buttons});
    // The buttons take their texts when the box is made.
    ApplyDialogLanguage();
    QMessageBox box(ToQt(icon), QStringLiteral("Quindro"), text,
                    buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                              : QMessageBox::Ok);
    // Left to itself, Qt guesses the format and would render text that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    const int answer = seams().boxRunner ? seams().boxRunner(box) : RunModal(box, BoxOwner());
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    // Leaving the box by Escape, without choosing Yes, counts as No.
    return answer == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void ShowModal(QDialog& dialog)
{
    emit Modals().opening();
    if (seams().modalRunner)
        seams().modalRunner(dialog);
    else
        RunModal(dialog, dialog.parentWidget() ? dialog.parentWidget()->window() : BoxOwner());
}

bool BoxesInsideWindow()
{
    if (seams().boxesInside)
        return *seams().boxesInside;
    return QGuiApplication::platformName().startsWith("wayland");
}

namespace testing {
void SetMessageAnswerer(std::function<Answer(const MessageRequest&)> answerer)
{
    seams().answerer = std::move(answerer);
}
void SetMessageBoxRunner(std::function<int(QMessageBox&)> runner)
{
    seams().boxRunner = std::move(runner);
}
void SetModalRunner(std::function<void(QDialog&)> runner)
{
    seams().modalRunner = std::move(runner);
}
void SetBoxesInsideWindow(std::optional<bool> inside)
{
    seams().boxesInside = inside;
}
} // namespace testing

} // namespace quindro::services
