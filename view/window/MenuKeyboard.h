#pragma once

#include <QObject>

class QMenuBar;
class QWidget;

namespace quindro {

// F10 opens the bar's first menu with its first item highlighted, as desktop programs do; the
// arrows, Return and Escape then work as in any open menu. Nothing opens while that menu is off.
class MenuKeyboard : public QObject
{
    Q_OBJECT

public:
    // Listens on window, which holds bar; both outlive this object, which window owns.
    MenuKeyboard(QMenuBar& bar, QWidget& window);

    void openFirstMenu();

private:
    QMenuBar& m_bar;
};

} // namespace quindro
