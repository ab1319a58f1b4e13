#pragma once

#include <QWidget>

#include "Verbaris/Verbaris.h"

class QLabel;

// The language control: sits on a host window, 16 x 16, and re-texts it. Holds no state.
class iLanguage : public QWidget, public verbaris::_iLanguage
{
    Q_OBJECT

public:
    static constexpr int Size = 16;

    explicit iLanguage(QWidget* parent);
    ~iLanguage() override;

    // Applies the language file at PtLv to the window Frm. Faulty records are skipped.
    // False, with error filled in, when the file cannot be read.
    bool Load(QObject* Frm, const QString& PtLv, verbaris::ErrorInfo* error);
    // Writes the texts of Frm to PtLv; a failure is shown to the user and leaves what was at
    // PtLv before untouched.
    void Save(QObject* Frm, const QString& PtLv);

    verbaris::HRESULT Invoke(int32_t memberId, QObject* Frm, const QString& PtLv,
                             verbaris::ErrorInfo* error) override;
    QWidget* Control() override { return this; }
    void Release() override { delete this; }

    static int liveInstances();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_image1;
};

// The control's picture: a speech bubble with two letters, at 16 and 32 pixels.
QIcon VerbarisIcon();
