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
#include "RoundCorners.h"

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
                          g.Later([&] { g.w->close(); });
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
                          g.End();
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

    // While the box is up, nothing of the window beneath answers a key: no menu opens, no
    // shortcut runs, the table's keys wait; once it has gone, the window's keys work again.
    void theWindowsKeysWaitWhileTheBoxIsUp()
    {
        Game g;
        QStringList menusWhileUp;
        bool frameWhileUp = true, upAfterKeys = false;
        QString menuAfter;
        g.WhileTheQuitQuestionIsUp([&](QMessageBox& box) {
            for (const char* key : {"F10", "Alt+P", "Alt+L", "H", "Down", "Ctrl+Z", "Ctrl+X"}) {
                Press(g.handle(), KeysOf(key));
                menusWhileUp << driver::OpenMenu();
            }
            frameWhileUp = g.w->keyboard().frameShown();
            upAfterKeys = box.isVisible();
            Press(g.handle(), KeysOf("Esc"));
            QTimer::singleShot(0, [&] {
                Press(g.handle(), KeysOf("F10"));
                menuAfter = driver::OpenMenu();
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
            });
        });
        QCOMPARE(menusWhileUp, QStringList(7, "none"));
        QVERIFY(!frameWhileUp);
        QVERIFY(upAfterKeys);
        QCOMPARE(menuAfter, QString("Partita > Nuova Partita"));
    }

    // Inside the window the box looks as it does on its own: none of the window's fonts and
    // colours reach it, and it has the same title.
    void theBoxLooksAsOnItsOwn()
    {
        services::ApplyDialogLanguage();
        QMessageBox alone(QMessageBox::Critical, "Quindro", "Uscire dal Gioco?",
                          QMessageBox::Yes | QMessageBox::No);
        alone.show();
        QVERIFY(QTest::qWaitForWindowExposed(&alone));
        const QImage expected = alone.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QAccessible::Role role = QAccessible::queryAccessibleInterface(&alone)->role();
        alone.hide();
        Game g;
        QImage shown;
        QString title;
        QAccessible::Role roleInside = QAccessible::NoRole;
        g.WhileTheQuitQuestionIsUp([&](QMessageBox& box) {
            const QRect at(box.mapTo(g.w.get(), QPoint()), box.size());
            shown = g.w->grab(at).toImage().convertToFormat(QImage::Format_RGB32);
            title = box.windowTitle();
            roleInside = QAccessible::queryAccessibleInterface(&box)->role();
            box.button(QMessageBox::No)->click();
        });
        QCOMPARE(shown.size(), expected.size());
        QVERIFY(shown == expected);
        QCOMPARE(title, QString("Quindro"));
        QCOMPARE(roleInside, role);
    }

    // A box over the box: the newer holds the keys, and once it is answered the first has them
    // again.
    void aSecondBoxOverTheFirst()
    {
        Game g;
        bool secondOnTop = false, firstAnsweredAfter = false;
        g.WhileTheQuitQuestionIsUp([&](QMessageBox& first) {
            QTimer::singleShot(0, [&] {
                QMessageBox* second = OpenBox<QMessageBox>();
                secondOnTop =
                    second && second != &first && second->isAncestorOf(QApplication::focusWidget());
                Press(g.handle(), KeysOf("Return"));
                QTimer::singleShot(0, [&] {
                    Press(g.handle(), KeysOf("Esc"));
                    firstAnsweredAfter = first.clickedButton() == first.button(QMessageBox::No);
                });
            });
            services::MessageBox("Complimenti hai Vinto!!!", services::Icon::Exclamation,
                                 services::Buttons::Ok);
        });
        QVERIFY(secondOnTop);
        QVERIFY(firstAnsweredAfter);
    }

    // Resized, the window keeps the box over its middle; the desktop's close request waits while
    // the box is up, as for a window that a modal box blocks.
    void theBoxFollowsTheWindowAndHoldsItsCloseRequest()
    {
        Game g;
        QPoint offCentre(99, 99);
        bool upAfterClose = false, askedAgain = true;
        g.WhileTheQuitQuestionIsUp([&](QMessageBox& box) {
            g.w->resize(1000, 700);
            QTest::qWait(50);
            offCentre = CentreOf(FrameOf(box)) - CentreOf(g.w->rect());
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                g.handle());
            upAfterClose = box.isVisible() && g.w->isVisible();
            askedAgain = OpenBox<QMessageBox>() != &box;
            box.button(QMessageBox::No)->click();
        });
        QVERIFY2(offCentre.manhattanLength() <= 1,
                 qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
        QVERIFY(upAfterClose);
        QVERIFY(!askedAgain);
    }

    // The splash opens inside the window, over its middle, round, and goes by itself after two
    // seconds.
    void theSplashInsideGoesByItself()
    {
        Game g;
        services::testing::SetModalRunner({});
        // Timers keep their time while the splash is up.
        services::testing::SetFramePacingMs(16);
        QRect at;
        QRegion mask;
        QElapsedTimer shown;
        qint64 lasted = 0;
        g.script.when([] { return OpenBox<FrmAbout>() != nullptr; },
                      [&] {
                          shown.start();
                          at = FrameOf(*OpenBox<FrmAbout>());
                          mask = OpenBox<FrmAbout>()->mask();
                      });
        g.script.when([] { return !OpenBox<FrmAbout>(); },
                      [&] {
                          lasted = shown.elapsed();
                          services::testing::SetFramePacingMs(0);
                          g.End();
                      });
        g.w->Form_Load();
        QCOMPARE(at.size(), QSize(FrmAbout::Width, FrmAbout::Height));
        QVERIFY((CentreOf(at) - CentreOf(g.w->rect())).manhattanLength() <= 1);
        QCOMPARE(mask, RoundedRegion(0, 0, 408, 242, 10, 10));
        QVERIFY2(lasted >= 1900 && lasted < 3000, qPrintable(QString::number(lasted)));
    }

    // The about window by the keyboard alone, after a click on the window beneath: it starts on
    // "Continua", Tab goes to the web link and the e-mail link, Return opens them, and Return on
    // "Continua" closes it.
    void theAboutWindowByKeyboard()
    {
        Game g;
        QStringList opened;
        services::testing::SetUrlOpener([&](const QUrl& url) { opened << url.toString(); });
        QStringList focus;
        bool closed = false;
        g.script.when([&] { return g.Circling(); },
                      [&] {
                          services::testing::SetModalRunner({});
                          g.Later([&] { g.w->mnuHelp_Click(0); });
                      });
        g.script.when([] { return OpenBox<FrmAbout>() != nullptr; },
                      [&] {
                          FrmAbout& about = *OpenBox<FrmAbout>();
                          auto focused = [&] {
                              QWidget* f = QApplication::focusWidget();
                              focus << (f ? f->objectName() : "nothing");
                          };
                          focused();
                          QTest::mouseClick(g.handle(), Qt::LeftButton, {}, QPoint(20, 200));
                          focused();
                          for (const char* key : {"Tab", "Return", "Tab", "Return", "Tab"}) {
                              Press(g.handle(), KeysOf(key));
                              focused();
                          }
                          Press(g.handle(), KeysOf("Return"));
                          closed = !about.isVisible();
                      });
        g.script.when([] { return !OpenBox<FrmAbout>(); }, [&] { g.End(); });
        g.w->Form_Load();
        QCOMPARE(focus, (QStringList{"Command1", "Command1", "Label4", "Label4", "Label1", "Label1",
                                     "Command1"}));
        QCOMPARE(opened, (QStringList{"https://fogliaverde.example/",
                                      "mailto:giochi@fogliaverde.example"}));
        QVERIFY(closed);
    }
};

QTEST_MAIN(TestBoxes)
#include "tst_boxes.moc"
