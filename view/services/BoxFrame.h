#pragma once

#include <QEvent>
#include <QPointer>
#include <QWidget>

class QDialog;
class QKeyEvent;

namespace quindro::services {

// What the pointer does: taken by the shade over the window and by the box's frame, so that
// nothing beneath them hears of it.
bool IsPointerEvent(QEvent::Type type);

// What a box that takes the place of a window is dressed in: the style's own frame and title
// bar, as it draws a window inside a window. It keeps the keyboard inside the box: Tab and the
// arrows go round the box's own controls, and no key goes on to the window it lies in.
class BoxFrame : public QWidget
{
public:
    BoxFrame(QWidget& shade, QDialog& dialog, bool titled);

    QDialog& dialog() const { return m_dialog; }
    QMargins margins() const;

    // The widget that has the keyboard while the box is up: the last of its own that had it.
    QWidget* keyboardHolder() const;
    void noteFocus(QWidget* widget) { m_lastFocus = widget; }

    // Which control the keyboard starts on: the one the dialog chose, else its default button,
    // else the first that Tab reaches, as a window of its own would start.
    QWidget* firstHolder(QWidget* chosen) const;

    bool focusNextPrevChild(bool next) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    static bool Takes(const QWidget& w);
    int titleHeight() const;
    bool clickMnemonic(const QKeyEvent& key) const;

    QDialog& m_dialog;
    const bool m_titled;
    QPointer<QWidget> m_lastFocus;
};

} // namespace quindro::services
