#pragma once

#include <QDialog>
#include <QImage>

#include "LinkLabel.h"
#include "Timer.h"

class QLabel;
class QPushButton;

namespace quindro {

// The about box, borderless and rounded; also the start-up splash, which closes itself.
class FrmAbout : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Width = 407;
    static constexpr int Height = 241;

    // Centred on its owner. Built and loaded at once; show it with services::ShowModal. As the
    // start-up's splash (SplashMode) it closes itself after two seconds.
    explicit FrmAbout(QWidget* owner, bool SplashMode = false);

    void Command1_Click();
    void tmrExit_Timer();
    void Label4_Click();
    void Label1_Click();

    Timer& tmrExit() { return m_tmrExit; }
    QPushButton& Command1() { return *m_command1; }
    LinkLabel& Label1() { return *m_label1; }
    LinkLabel& Label4() { return *m_label4; }
    const QImage& background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load(bool SplashMode);
    void BuildControls();
    void CentreOnOwner(QWidget* owner);

    Timer m_tmrExit;
    QImage m_background;
    QPushButton* m_command1 = nullptr;
    LinkLabel* m_label1 = nullptr;
    LinkLabel* m_label4 = nullptr;
};

// Hands a link to the desktop's default handler; nothing is reported.
void JumpURL(const QString& URL);

} // namespace quindro
