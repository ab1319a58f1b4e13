#pragma once

#include <QLabel>

namespace quindro {

// A link shown as underlined text. A click opens it, and so do Return and Space once Tab has
// brought the keyboard's focus to it; while it has that focus, a dotted frame shows round it.
// The mouse never gives it the focus, so with the mouse it looks and acts as a plain label. To
// assistive technology it is a link, which its press action opens.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    LinkLabel(const QString& caption, QWidget* parent);

signals:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quindro
