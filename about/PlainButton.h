#pragma once

#include <QColor>
#include <QPushButton>

namespace quindro {

// A push button in a flat face colour with a one-pixel outline, its caption centred, darker
// while pressed. Painted by itself rather than through a style sheet, which would bring the
// style-sheet machinery into memory for one button.
class PlainButton : public QPushButton
{
    Q_OBJECT

public:
    PlainButton(const QString& caption, QColor face, QColor pressed, QColor outline,
                QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_face;
    QColor m_pressed;
    QColor m_outline;
};

} // namespace quindro
