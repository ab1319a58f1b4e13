#pragma once

#include <QWidget>

#include "Failure.h"
#include "Verbaris/Verbaris.h"

class QLabel;

// The language control: sits on a host window, 16 x 16, hidden. Its two methods keep no state
// and need nothing of the control, so they serve whether or not the control is still there.
class iLanguage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Size = 16;

    explicit iLanguage(QWidget* parent);

    // Applies the language file at PtLv to the window Frm. Faulty records are skipped; error,
    // when given, tells how many were applied and the first skipped. False when the file cannot
    // be read, Frm offers no Controls, or a file holding text applies none of it.
    static bool Load(QObject* Frm, const QString& PtLv, verbaris::ErrorInfo* error);
    // Writes the texts of Frm to PtLv; a failure leaves what was at PtLv before untouched.
    // With error, a failure fills it and gives false; without, it is shown to the user (or
    // given to the failure reporter) and the call still gives true. Neither throws.
    static bool Save(QObject* Frm, const QString& PtLv, verbaris::ErrorInfo* error);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static void Fill(verbaris::ErrorInfo& error, const verbaris::Failure& failure);

    QLabel* m_image1;
};

// The control's picture: a speech bubble with two letters, at 16 and 32 pixels.
QIcon VerbarisIcon();
