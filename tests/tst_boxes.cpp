// The game's boxes drawn inside its main window, as on Wayland, driven headless: where they open,
// what a click on the window beneath does, where the keys go, and that they look and answer as
// the same box does as a window of its own.
#include <QtTest>

#include <QAbstractButton>
#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>
#include <qpa/qwindowsysteminterface.h>

#include "BoxInWindow.h"
#include "DialogLanguage.h"
#include "GameDriver.h"
#include "OpenBox.h"

using namespace quindro;
using driver::Game;

namespace {

struct Keys
{
    QList<QKeyCombination> keys;
};

QList<QKeyCombination> KeysOf(const QString& text)
{
    QList<QKeyCombination> keys;
    for (const QString& name : text.split(", ", Qt::SkipEmptyParts)) {
        const QKeySequence sequence(name);
        keys << sequence[0];
    }
    return keys;
}

void Press(QWindow* window, const QList<QKeyCombination>& keys)
{
    for (const QKeyCombination key : keys)
        QTest::keyClick(window, key.key(), key.keyboardModifiers());
}

// The quit question as a window of its own, answered by the same keys: what it answers.
QMessageBox::StandardButton AnsweredOnItsOwn(const QList<QKeyCombination>& keys)
{
    services::ApplyDialogLanguage();
    QMessageBox box(QMessageBox::Critical, "Quindro", "Uscire dal Gioco?",
                    QMessageBox::Yes | QMessageBox::No);
    box.show();
    box.activateWindow();
    if (!QTest::qWaitForWindowActive(&box))
        return QMessageBox::NoButton;
    Press(box.windowHandle(), keys);
    QTest::qWait(200); // a mnemonic clicks after its press shows
    return box.clickedButton() ? box.standardButton(box.clickedButton()) : QMessageBox::NoButton;
}

// The frame a box inside the window is drawn in, in the window's coordinates.
QRect FrameOf(const QDialog& box)
{
    const QWidget* frame = services::FrameInsideWindow(box);
    return frame ? QRect(frame->mapTo(frame->window(), QPoint()), frame->size()) : QRect();
}

QPoint CentreOf(const QRect& r)
{
    return r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
}

// Runs the action from the game's pumping rather than from the script's own step, so that the
// box it opens runs its loop while the script's next steps go on.
void Later(Game& g, std::function<void()> action)
{
    QTimer::singleShot(0, g.w.get(), std::move(action));
}

// Ends a game still running: its next close request is answered Yes.
void EndGame(Game& g)
{
    if (g.ended)
        return;
    services::testing::SetMessageAnswerer(
        [](const services::MessageRequest&) { return services::Answer::Yes; });
    g.w->close();
}

} // namespace

class TestBoxes : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        services::testing::SetBoxesInsideWindow(true);
        services::testing::ResetDialogLanguage();
    }
    void cleanup()
    {
        services::testing::SetBoxesInsideWindow(std::nullopt);
        services::testing::SetUrlOpener({});
    }

    // The quit question opens over the middle of the window; a click on the table beneath leaves
    // it where it was and holding the keyboard, and the keys answer it as they answer the same
    // question on its own.
    void theQuestionKeepsTheKeysAfterAClickOnTheWindow_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("quits");
        QTest::newRow("Return") << "Return" << true;
        QTest::newRow("Escape") << "Esc" << false;
        QTest::newRow("Tab, Return") << "Tab, Return" << false;
        QTest::newRow("Tab, Tab, Return") << "Tab, Tab, Return" << true;
        QTest::newRow("Right, Return") << "Right, Return" << false;
        QTest::newRow("Left, Space") << "Left, Space" << false;
        QTest::newRow("the letter of No") << "N" << false;
        QTest::newRow("Alt and the letter of No") << "Alt+N" << false;
        QTest::newRow("Alt and the letter of Yes") << "Alt+S" << true;
    }
    void theQuestionKeepsTheKeysAfterAClickOnTheWindow()
    {
        QFETCH(QString, keys);
        QFETCH(bool, quits);
        const QList<QKeyCombination> pressed = KeysOf(keys);
        QCOMPARE(AnsweredOnItsOwn(pressed), quits ? QMessageBox::Yes : QMessageBox::No);

        Game g;
        QString text;
        QRect opened, afterClick;
        QPoint windowCentre;
        bool focusInside = false, heldACard = true, stillUp = false, keptRunning = false;
        QMessageBox::StandardButton answered = QMessageBox::NoButton;
        g.script.when([&] { return g.Circling(); },
                      [&] {
                          services::testing::SetMessageAnswerer({});
                          Later(g, [&] { g.w->close(); });
                      });
        g.script.when([&] { return OpenBox<QMessageBox>() != nullptr; },
                      [&] {
                          QMessageBox* box = OpenBox<QMessageBox>();
                          text = box->text();
                          opened = FrameOf(*box);
                          windowCentre = CentreOf(g.w->rect());
                          QVERIFY(box->window() == g.w.get());
                          QTest::mouseClick(g.handle(), Qt::LeftButton, {}, g.CardPoint(0));
                          QTest::mouseClick(g.handle(), Qt::LeftButton, {}, QPoint(5, 5));
                          heldACard = g.w->hold().DragActive;
                          afterClick = FrameOf(*box);
                          focusInside = box->isAncestorOf(QApplication::focusWidget());
                          Press(g.handle(), pressed);
                          QTest::qWait(200);
                          stillUp = box->isVisible();
                          if (box->clickedButton())
                              answered = box->standardButton(box->clickedButton());
                          if (stillUp)
                              box->button(QMessageBox::No)->click();
                      });
        g.script.when([&] { return !OpenBox<QMessageBox>(); },
                      [&] {
                          keptRunning = g.w->motion().EffectRun();
                          Later(g, [&] { EndGame(g); });
                      });
        g.w->Form_Load();

        QCOMPARE(text, QString("Uscire dal Gioco?"));
        QVERIFY(!opened.isEmpty());
        QVERIFY2((CentreOf(opened) - windowCentre).manhattanLength() <= 1,
                 qPrintable(QString("box at %1,%2 %3x%4")
                                .arg(opened.x())
                                .arg(opened.y())
                                .arg(opened.width())
                                .arg(opened.height())));
        QCOMPARE(afterClick, opened);
        QVERIFY(!heldACard);
        QVERIFY(focusInside);
        QVERIFY(!stillUp);
        QCOMPARE(answered, quits ? QMessageBox::Yes : QMessageBox::No);
        QCOMPARE(keptRunning, !quits);
        QVERIFY(g.ended);
    }
};

QTEST_MAIN(TestBoxes)
#include "tst_boxes.moc"
