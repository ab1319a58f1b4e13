/*
 * Checks the about window, FrmAbout, both as the plain box and as the splash that closes itself:
 * its outline, gradient, links, keyboard focus, accessible names, colours and place on the screen.
 * The free helpers photograph the window and measure contrast or differences between pictures, and
 * the tests judge those numbers. A reference picture is taken before the first test, while the
 * style and palette are still those the program started with, and the colour scheme test compares
 * its own pictures with it. Tests that replace a desktop service rely on the cleanup after each
 * test to take their replacement away again.
 */
#include <QtTest>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include "AboutLayout.h"
#include "Contrast.h"
#include "FrmAbout.h"
#include "Gradient.h"
#include "RoundCorners.h"
#include "Services.h"

using namespace quindro;

// Lets the data tables carry this type through addColumn and QFETCH. It has to stand outside any
// namespace and before the first use of the type in a table.
Q_DECLARE_METATYPE(std::optional<Channels>)

namespace {

// A dark colour scheme as a desktop's theme tool sets one: light text on dark surfaces.
QPalette DarkPalette()
{
    // The constructor derives a whole palette from this one colour; the lines below then replace
    // single roles, each in the active, inactive and disabled groups alike.
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(238, 238, 236));
    dark.setColor(QPalette::Base, QColor(36, 36, 36));
    dark.setColor(QPalette::Text, QColor(238, 238, 236));
    dark.setColor(QPalette::Button, QColor(60, 60, 60));
    dark.setColor(QPalette::ButtonText, QColor(238, 238, 236));
    dark.setColor(QPalette::Light, QColor(90, 90, 90));
    dark.setColor(QPalette::Dark, QColor(25, 25, 25));
    return dark;
}

// Shown and given the keyboard, as the desktop does for a new window.
void ShowActive(FrmAbout& about)
{
    about.show();
    about.activateWindow();
    // QApplication::focusWidget() gives a widget only while a window of the program is active, so
    // the focus tests wait here before they look at it or send keys.
    QVERIFY(QTest::qWaitForWindowActive(&about));
}

// The window's pixels, as drawn now.
QImage Shot(FrmAbout& about)
{
    // grab() draws the window and its children off screen, so it works on a window never shown.
    // One fixed format without alpha lets pictures be compared pixel by pixel by colour alone.
    return about.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel in which two pictures differ; empty when none does.
QRect Differing(const QImage& a, const QImage& b)
{
    // Starts as a null rectangle, which a union ignores. Differences at (3, 4) and (10, 6) give
    // QRect(3, 4, 8, 3). The loops follow the size of a, so b must be at least as large.
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

// The pixel of the shot inside the rectangle that stands out most from the background the
// window painted there, and by how much: the core of a text's strokes against what lies behind.
struct Ink
{
    // A ratio of 1 means two equal colours, so an area where nothing was drawn keeps these values
    // and fails a check against 4.5.
    QRgb color = 0;
    double ratio = 1;
};
Ink StrongestInk(const QImage& shot, const QImage& background, QRect area)
{
    Ink best;
    // A label may reach past the window's edge, and a pixel may only be read inside the picture.
    // The right and bottom of a QRect are its last column and row, hence the <= in the loops.
    area &= shot.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const double ratio = contrast::Ratio(shot.pixel(x, y), background.pixel(x, y));
            // Among equally strong pixels the first one, row by row, is kept.
            if (ratio > best.ratio)
                best = {shot.pixel(x, y), ratio};
        }
    return best;
}

// The weakest contrast along a line of the shot against the background there.
double LineContrast(const QImage& shot, const QImage& background, int y, int x1, int x2)
{
    // Black on white, the highest contrast there is, so the first pixel can only keep or lower it.
    // A single faint pixel is enough to pull the result down.
    double worst = 21;
    for (int x = x1; x <= x2; ++x)
        worst = std::min(worst, contrast::Ratio(shot.pixel(x, y), background.pixel(x, y)));
    return worst;
}

} // namespace

// Each private slot without a special name is a test, run in the order written here; a slot ending
// in _data fills the table for the test of the same name, which then runs once for each row.
class TestAbout : public QObject
{
    Q_OBJECT

    QImage m_asDesigned; // the window under the default style and palette
    // The style and palette the program started with, which the colour scheme test puts back after
    // each row.
    QString m_style;
    QPalette m_palette;

private slots:
    void initTestCase()
    {
        // The name is kept and not the style object, because QApplication deletes the old style
        // when another one is set.
        m_style = QApplication::style()->name();
        m_palette = QApplication::palette();
        FrmAbout about(nullptr);
        // Taken without showing the window, just as the colour scheme test takes its pictures, so
        // that both come from a window in the same state.
        m_asDesigned = Shot(about);
    }

    void cleanup()
    {
        // Runs after every test and every row, failed ones included. The openers capture lists
        // local to their test, so none may stay in place once that test has returned.
        services::testing::SetUrlOpener({});
        services::testing::SetMasksShapeWindows(std::nullopt);
    }

    void roundedOutlineCoversTheLastColumnAndRow()
    {
        // One pixel wider and higher than the window of 407 by 241, so that the window's last
        // column, 406, and last row, 240, still lie inside, as the points below check.
        const QRegion r = RoundedRegion(0, 0, 408, 242, 10, 10);
        QVERIFY(!r.contains(QPoint(0, 0)));
        QVERIFY(!r.contains(QPoint(407, 0)));
        QVERIFY(!r.contains(QPoint(0, 241)));
        QVERIFY(r.contains(QPoint(406, 120)));
        QVERIFY(r.contains(QPoint(200, 240)));
        QVERIFY(r.contains(QPoint(5, 0)));
        QVERIFY(r.contains(QPoint(0, 5)));
        // Together with (5, 0) and (2, 2) this pins the corner's arc: on the top row it begins
        // somewhere from column 2 to column 5.
        QVERIFY(!r.contains(QPoint(1, 0)));
        QVERIFY(r.contains(QPoint(2, 2)));
        QVERIFY(!r.contains(QPoint(408, 120)));
        QCOMPARE(r.boundingRect(), QRect(0, 0, 408, 242));
    }

    void windowAndButtonAreRounded()
    {
        FrmAbout about(nullptr);
        QCOMPARE(about.size(), QSize(407, 241));
        QCOMPARE(about.mask(), RoundedRegion(0, 0, 408, 242, 10, 10));
        QCOMPARE(about.Command1().mask(), RoundedRegion(0, 0, 74, 26, 10, 10));
        QCOMPARE(about.Command1().text(), QString("Continua"));
        QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
    }

    void colorToChannels_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<std::optional<Channels>>("channels");
        // Channels hold 16 bits with the 8-bit value in the high byte: 240 becomes 240 * 256 =
        // 0xF000, and full intensity is 0xFF00, not 0xFFFF.
        QTest::newRow("pale blue")
            << quint32(Rgb(240, 250, 255))
            << std::optional<Channels>(Channels{240 * 256, 250 * 256, 255 * 256});
        // 16775930 is 0xFFFAFA: blue 0xFF in the highest of the three bytes, green 0xFA, and red
        // 0xFA in the lowest.
        QTest::newRow("stored value 16775930")
            << quint32(16775930)
            << std::optional<Channels>(Channels{250 * 256, 250 * 256, 255 * 256});
        QTest::newRow("black pads to six digits")
            << quint32(0) << std::optional<Channels>(Channels{0, 0, 0});
        QTest::newRow("pure red") << quint32(255)
                                  << std::optional<Channels>(Channels{0xFF00, 0, 0});
        // The same index for which RealColor gives -1 in systemColoursTranslate; here the failure
        // has to come out as an empty optional.
        QTest::newRow("unknown system colour fails")
            << quint32(SystemColor(0x7E)) << std::optional<Channels>{};
        // One more than 0xFFFFFF, the largest value three channels of 8 bits can hold.
        QTest::newRow("beyond 24 bits fails") << quint32(0x01000000) << std::optional<Channels>{};
    }
    void colorToChannels()
    {
        QFETCH(quint32, color);
        QFETCH(std::optional<Channels>, channels);
        // Two optionals are equal when both are empty or both hold equal channels, so one
        // comparison serves the failing rows too.
        QCOMPARE(ColorToChannels(color), channels);
    }

    void systemColoursTranslate()
    {
        // Read from the palette in use, so the expected value is right under whatever style the
        // suite runs with.
        const QColor base = QApplication::palette().color(QPalette::Base);
        // Both sides are int64_t because QCOMPARE wants one type, and because in 64 bits the -1
        // for a failure cannot be mistaken for a 32-bit colour.
        QCOMPARE(RealColor(SystemColor(0x05)), int64_t(Rgb(base.red(), base.green(), base.blue())));
        QCOMPARE(RealColor(SystemColor(0x7E)), int64_t(-1));
    }

    void gradientCorners()
    {
        FrmAbout about(nullptr);
        const QImage bg = about.background();
        QCOMPARE(bg.size(), QSize(407, 241));
        // 14 steps of 29 make 406, so both the first and the last column are among the points
        // tested.
        for (int x = 0; x < 407; x += 29)
            QCOMPARE(bg.pixel(x, 0), qRgb(255, 255, 255));
        // The two bottom corners differ only in red, 240 against 250, so swapped corners would be
        // noticed here.
        QCOMPARE(bg.pixel(0, 240), qRgb(240, 250, 255));
        QCOMPARE(bg.pixel(406, 240), qRgb(250, 250, 255));
        // Halfway down the left edge lies on triangle (0, 2, 3): half of the bottom-left colour.
        const QColor mid = bg.pixelColor(0, 120);
        // Red runs from 255 at the top to 240 at the bottom, so halfway it is 247.5; the tolerance
        // accepts rounding either way.
        QVERIFY(qAbs(mid.red() - 248) <= 1);
    }

    void gradientIsTwoLinearTriangles()
    {
        QImage img(100, 100, QImage::Format_RGB32);
        img.fill(Qt::black);
        // White and black in 16-bit channels. The corners are passed going round from the top
        // left: top right, bottom right, bottom left.
        const Channels w{0xFF00, 0xFF00, 0xFF00}, k{0, 0, 0};
        // Top-left and bottom-right white, the others black: along the diagonal it stays white.
        GradientQuad(img, 0, 0, 100, 100, {w, k, w, k});
        QCOMPARE(img.pixel(50, 50), qRgb(255, 255, 255));
        // White weighs 0.01 here and 0.01 * 255 = 2.55, rounded to 3. The distance is thus
        // measured over 100 pixels; over 99 the last column would be fully black.
        QCOMPARE(img.pixel(99, 0), qRgb(3, 3, 3));
        // Inside triangle (0, 1, 2) at (75, 25): weights 0.25, 0.5, 0.25 -> half white.
        QVERIFY(qAbs(img.pixelColor(75, 25).red() - 128) <= 1);
    }

    void splashClosesItselfOnce()
    {
        FrmAbout about(nullptr, true);
        // The constructor has already started the timer, before the window is shown.
        QVERIFY(about.tmrExit().isRunning());
        QCOMPARE(about.tmrExit().interval(), 2000);
        // The spy is attached after the timer started but before the event loop runs, so it misses
        // no tick.
        QSignalSpy ticks(&about.tmrExit(), &Timer::tick);
        QElapsedTimer clock;
        clock.start();
        about.show();
        QTRY_VERIFY_WITH_TIMEOUT(!about.isVisible(), 4000);
        // The clock was started a little after the timer and may therefore read less than 2000 ms
        // when the window closes; 100 ms are allowed for that.
        QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
        // Longer than one more interval, so a timer that repeated would have ticked a second time
        // by now.
        QTest::qWait(2200);
        QCOMPARE(ticks.count(), 1);
        QVERIFY(!about.tmrExit().isRunning());
    }

    void aboutBoxStaysUntilContinua()
    {
        FrmAbout about(nullptr);
        // This is what shows that the box will not close by itself: the wait below is far shorter
        // than the splash's two seconds.
        QVERIFY(!about.tmrExit().isRunning());
        about.show();
        QTest::qWait(50);
        QVERIFY(about.isVisible());
        QTest::mouseClick(&about.Command1(), Qt::LeftButton);
        QVERIFY(!about.isVisible());
    }

    void linksOpenThroughTheDesktop()
    {
        QList<QUrl> opened;
        services::testing::SetUrlOpener([&](const QUrl& url) { opened << url; });
        FrmAbout about(nullptr);
        about.show();
        // Changed after construction, so the address opened must come from the label's text at the
        // moment of the click.
        about.Label1().setText("someone@example.org");
        QTest::mouseClick(&about.Label1(), Qt::LeftButton);
        QTest::mouseClick(&about.Label4(), Qt::LeftButton);
        // A failed comparison leaves the test at once, so the two elements read below exist.
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0].toString(), QString("mailto:someone@example.org"));
        QCOMPARE(opened[1].scheme(), QString("https"));
        QVERIFY(opened[1].toString().contains(about.Label4().text()));
    }

    void theLinksTakeTheFocusInOrder()
    {
        FrmAbout about(nullptr);
        ShowActive(about);
        // As before the links could take it: the keyboard starts on Continua.
        QCOMPARE(QApplication::focusWidget(), &about.Command1());
        // Keys are sent to the window, not to a widget, so that Qt passes them to whichever widget
        // has the focus and moves the focus on Tab, as with a real keyboard.
        QWindow* window = about.windowHandle();
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &about.Label4());
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &about.Label1());
        // The third Tab goes from the last link back round to the button, and Backtab then takes
        // the same step in reverse.
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &about.Command1());
        QTest::keyClick(window, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), &about.Label1());
        QVERIFY(about.isVisible());
    }

    void aFocusedLinkOpensFromTheKeyboard_data()
    {
        // Tabs pressed from Continua, which has the focus at first: one reaches the web link, two
        // the e-mail link.
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("opened"); // empty: nothing, and the window closes
        QTest::newRow("Return on the web link")
            << 1 << int(Qt::Key_Return) << "https://fogliaverde.example/";
        QTest::newRow("Space on the web link")
            << 1 << int(Qt::Key_Space) << "https://fogliaverde.example/";
        QTest::newRow("Return on the e-mail link")
            << 2 << int(Qt::Key_Return) << "mailto:giochi@fogliaverde.example";
        QTest::newRow("the keypad's Enter on the e-mail link")
            << 2 << int(Qt::Key_Enter) << "mailto:giochi@fogliaverde.example";
        QTest::newRow("Return on Continua closes the window") << 0 << int(Qt::Key_Return) << "";
    }
    void aFocusedLinkOpensFromTheKeyboard()
    {
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(QString, opened);
        QStringList urls;
        services::testing::SetUrlOpener([&](const QUrl& url) { urls << url.toString(); });
        FrmAbout about(nullptr);
        ShowActive(about);
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(about.windowHandle(), Qt::Key_Tab);
        QTest::keyClick(about.windowHandle(), Qt::Key(key));
        // The whole list is compared, so a key that opened the link twice would fail as well.
        QCOMPARE(urls, opened.isEmpty() ? QStringList{} : QStringList{opened});
        // Opening a link leaves the window up; only the row with no address expects it to close.
        QCOMPARE(about.isVisible(), !opened.isEmpty());
    }

    void theFocusShowsOnlyWhenTheKeyboardBringsIt()
    {
        // Swallows the addresses, so that the clicks below start no browser or mail program.
        services::testing::SetUrlOpener([](const QUrl&) {});
        FrmAbout about(nullptr);
        ShowActive(about);
        // Taken with the focus already on Continua, so whatever the button shows for it belongs to
        // the reference.
        const QImage plain = Shot(about);
        // The mouse opens the links and leaves every pixel as it was.
        QTest::mouseClick(&about.Label4(), Qt::LeftButton);
        QTest::mouseClick(&about.Label1(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), &about.Command1());
        QCOMPARE(Differing(plain, Shot(about)), QRect());
        // Tab shows a frame round the link it reaches, and nothing elsewhere changes.
        for (LinkLabel* link : {&about.Label4(), &about.Label1()}) {
            // The first Tab leads from Continua to Label4 and the second to Label1, the order of
            // the loop.
            QTest::keyClick(about.windowHandle(), Qt::Key_Tab);
            const QRect changed = Differing(plain, Shot(about));
            QVERIFY2(!changed.isEmpty(), qPrintable(link->objectName()));
            // Each picture is compared with the one without frames, so at the second link this
            // also proves that the first link's frame is gone.
            QVERIFY2(link->geometry().contains(changed), qPrintable(link->objectName()));
        }
        QTest::keyClick(about.windowHandle(), Qt::Key_Tab);
        // With the focus back on the button the picture is the first one again: no frame is left
        // behind.
        QCOMPARE(Differing(plain, Shot(about)), QRect());
    }

    void thePicturesHaveNames_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("name");
        QTest::newRow("the logo") << "Image1"
                                  << "Logo di Fogliaverde Giochi";
        QTest::newRow("a fan of cards") << "Image2"
                                        << "Ventaglio di carte";
        QTest::newRow("a heart") << "Image3"
                                 << "Carta di cuori";
        QTest::newRow("a spade") << "Image4"
                                 << "Carta di picche";
        QTest::newRow("a diamond") << "Image5"
                                   << "Carta di quadri";
        QTest::newRow("a club") << "Image6"
                                << "Carta di fiori";
    }
    void thePicturesHaveNames()
    {
        QFETCH(QString, picture);
        QFETCH(QString, name);
        FrmAbout about(nullptr);
        // Found by object name; a null pointer, when no label has that name, ends the test before
        // it is used.
        auto* image = about.findChild<QLabel*>(picture);
        QVERIFY(image);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(image);
        QCOMPARE(iface->role(), QAccessible::Graphic);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

    void itIsReadTopToBottomTheButtonLast()
    {
        FrmAbout about(nullptr);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&about);
        QStringList read;
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            // The two directions must agree: the index looked up for a child is the one it was
            // fetched by.
            QCOMPARE(window->indexOfChild(child), i);
            read << child->text(QAccessible::Name);
        }
        // Compared as a whole, so a text added, missing or out of place fails, and so does a
        // picture that has lost its name.
        QCOMPARE(read, (QStringList{"Logo di Fogliaverde Giochi",
                                    "Carte che volano",
                                    "Solitari animati",
                                    "Gratis per tutti",
                                    "Carta di picche",
                                    "Dal nostro tavolo verde:",
                                    "Quindro",
                                    "Carta di cuori",
                                    "Novita:",
                                    "Mazzi nuovi",
                                    "Un solitario da giocare con calma, una mossa alla volta.",
                                    "Carta di quadri",
                                    "e poi",
                                    "Web:",
                                    "fogliaverde.example",
                                    "Ventaglio di carte",
                                    "E-Mail:",
                                    "giochi@fogliaverde.example",
                                    "Carta di fiori",
                                    "Continua"}));
    }

    void theLinksAreLinksThatTheirPressActionOpens()
    {
        QStringList urls;
        services::testing::SetUrlOpener([&](const QUrl& url) { urls << url.toString(); });
        FrmAbout about(nullptr);
        for (LinkLabel* link : {&about.Label4(), &about.Label1()}) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(link);
            QCOMPARE(iface->role(), QAccessible::Link);
            QCOMPARE(iface->text(QAccessible::Name), link->text());
            QVERIFY(iface->state().focusable);
            QAccessibleActionInterface* actions = iface->actionInterface();
            QVERIFY(actions);
            QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
            // The window is never shown here, so the action has to work without a focus or a
            // visible label, and the address must have been opened by the time it returns.
            actions->doAction(QAccessibleActionInterface::pressAction());
        }
        QCOMPARE(urls, (QStringList{"https://fogliaverde.example/",
                                    "mailto:giochi@fogliaverde.example"}));
    }

    // Texts in the design's own colours stay as designed, blue on the pale background; those the
    // design left to the desktop stay dark whatever the desktop's colour scheme, under every
    // style installed, light or dark.
    void readableUnderAnyColourScheme_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("splash");
        // The styles found on the machine decide the number of rows: three for each.
        for (const QString& style : QStyleFactory::keys()) {
            const QByteArray name = style.toUtf8();
            QTest::newRow(name + ", its own palette") << style << false << false;
            QTest::newRow(name + ", a dark palette") << style << true << false;
            QTest::newRow(name + ", a dark palette, the splash") << style << true << true;
        }
    }
    void readableUnderAnyColourScheme()
    {
        QFETCH(QString, style);
        QFETCH(bool, dark);
        QFETCH(bool, splash);
        // Style and palette are set before the window is built, so that its constructor too runs
        // under the scheme being tested.
        QApplication::setStyle(QStyleFactory::create(style));
        if (dark)
            QApplication::setPalette(DarkPalette());
        FrmAbout about(nullptr, splash);
        const QImage shot = Shot(about);
        const QImage background = about.background().convertToFormat(QImage::Format_RGB32);
        // Put back before the first check, because a failed check returns at once and would leave
        // this scheme to the tests that follow. The picture is already taken.
        QApplication::setStyle(QStyleFactory::create(m_style));
        QApplication::setPalette(m_palette);
        // The checks below read both pictures at the same coordinates, which takes equal sizes.
        QCOMPARE(shot.size(), background.size());

        for (QLabel* label : about.findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue; // a picture
            // The strongest pixel is measured because smoothed edges of letters blend into the
            // background and would count as weak however dark the text is.
            const Ink ink = StrongestInk(shot, background, label->geometry());
            const QByteArray what = label->objectName().toUtf8() + " \"" + label->text().toUtf8() +
                                    "\": " + QByteArray::number(ink.ratio, 'f', 2);
            if (label->text() == "Web:" || label->text() == "E-Mail:")
                // The designed grey, RGB(128, 128, 128), which stands at 3.8 : 1 on its
                // background: kept as designed under every scheme.
                QCOMPARE(ink.color, qRgb(128, 128, 128));
            else
                QVERIFY2(ink.ratio >= 4.5, what);
        }
        // The separators, where no picture lies over them.
        for (int y : {160, 216})
            QVERIFY2(LineContrast(shot, background, y, 100, 400) >= 4.5,
                     qPrintable(QString::number(y)));
        // "Continua" on the button's own face.
        const QRect button = about.Command1().geometry().adjusted(2, 2, -2, -2);
        // Two pixels inside the button's edge, clear of the caption: the face must keep this light
        // grey under a dark palette too, and the loop below measures against it.
        QCOMPARE(shot.pixel(button.topLeft()), qRgb(239, 239, 239));
        // The highest ratio found on the face counts as the caption's. The rectangle was drawn in
        // by two pixels so that the button's border cannot pass for text.
        double caption = 1;
        for (int y = button.top(); y <= button.bottom(); ++y)
            for (int x = button.left(); x <= button.right(); ++x)
                caption = std::max(caption, contrast::Ratio(shot.pixel(x, y), qRgb(239, 239, 239)));
        QVERIFY2(caption >= 4.5, qPrintable(QString::number(caption)));
        // Nothing of the desktop's scheme reaches the window: it is the default's, pixel for pixel.
        QVERIFY(shot == m_asDesigned);
    }

    // Where a mask steers the mouse alone (Wayland), the window paints its rounded shape itself:
    // clear around it, and inside it what the shaped window shows where masks cut windows.
    void paintsItsOwnShapeWhereMasksOnlySteerInput()
    {
        FrmAbout shaped(nullptr);
        QVERIFY(!shaped.testAttribute(Qt::WA_TranslucentBackground));
        // With alpha this time, since transparency is what this test is about.
        const QImage cut = shaped.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Must come before the second window is built: its attribute is checked right after
        // construction, without showing it.
        services::testing::SetMasksShapeWindows(false);
        FrmAbout painted(nullptr);
        QVERIFY(painted.testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(painted.mask(), RoundedRegion(0, 0, 408, 242, 10, 10)); // where input goes
        const QImage shot = painted.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shot.size(), QSize(407, 241));
        // The region reaches one pixel past the picture on the right and below; the loops stay
        // within the picture.
        const QRegion inside = painted.mask();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QPoint at(x, y);
                if (inside.contains(at)) {
                    // Alpha is either full or zero: no pixel along the edge may be half
                    // transparent.
                    QCOMPARE(qAlpha(shot.pixel(at)), 255);
                    QCOMPARE(shot.pixel(at), cut.pixel(at));
                } else {
                    QCOMPARE(qAlpha(shot.pixel(at)), 0);
                }
            }
        // The top-left corner's arc, whose outermost pixels lie outside (the outline reaches one
        // pixel past the window's right and bottom edges).
        QCOMPARE(qAlpha(shot.pixel(0, 0)), 0);
        // The same points as in the test of the outline: columns 0 and 1 of the top row are cut
        // off, column 5 is not.
        QCOMPARE(qAlpha(shot.pixel(1, 0)), 0);
        QCOMPARE(qAlpha(shot.pixel(5, 0)), 255);
    }

    // So that compositors which place dialogs over their owner can do so.
    void itsOwnerIsItsTransientParent()
    {
        QWidget owner;
        owner.show();
        // Declared after its owner and so destroyed before it; a parent destroyed first would try
        // to delete a child that lives on the stack.
        FrmAbout about(&owner);
        about.show();
        // A widget has a window handle only once its native window exists, which is why both are
        // shown first. Without this check two null pointers could pass as equal.
        QVERIFY(about.windowHandle());
        QCOMPARE(about.windowHandle()->transientParent(), owner.windowHandle());
    }

    // With Debian's fonts every text fits its place and every picture is whole, none running
    // into another (tst_hidpi measures the same at two device pixels per pixel).
    void theTextsAndPicturesFitTheirPlaces()
    {
        FrmAbout about(nullptr);
        // An empty list means that everything fits; otherwise its entries become the failure
        // message.
        const QStringList faults = aboutlayout::Faults(about);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    void centredOnItsOwner()
    {
        QWidget owner;
        owner.setGeometry(100, 100, 800, 600);
        FrmAbout about(&owner);
        // The owner spans columns 100 to 899 and rows 100 to 699, so its centre is (499, 399). A
        // window of 407 by 241 has that centre when its top-left corner is at (296, 279).
        QCOMPARE(about.geometry().center(), owner.geometry().center());
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
